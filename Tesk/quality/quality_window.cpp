/*
 * Shared steps of both quality windows: a run stores the form's field column, starts the
 * estimation and, once the calculator has started, keeps its grid, marks that kind ready and
 * re-offers the shows; each edit refreshes the view and resets the buttons.
 */
#include "quality/quality_window.h"

#include "quality/estimation_run.h"
#include "region/plane_scene3d.h"
#include "region/region_form.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCloseEvent>

QualityWindow::QualityWindow(QWidget *parent) : QWidget(parent) {}

void QualityWindow::closeEvent(QCloseEvent *event)
{
    wizardPageCloseEvent(this, event);
}

void QualityWindow::startRun(WorkFolder folder, QualityRecord &record)
{
    storeFieldColumn();
    if (auto grid = estimation_run::run(this, folder, fieldRegion(), shiftRegion(), record)) {
        G = std::move(grid);
        (folder == WorkFolder::MainMax ? main_is_ready : side_is_ready) = true;
        offerShows(showButtons(), main_is_ready, side_is_ready);
    }
}

void QualityWindow::askBack()
{
    emit stepAsked(PageStep::Back, 0);
}

void QualityWindow::editDone(PlaneScene3D *view, bool fieldComplete, QPushButton *runMain, QPushButton *runSide)
{
    if (!fieldComplete && !wizard.is_scan)
        view->RescaleToOne();
    view->updateGL();
    const QualityShowButtons shows = showButtons();
    region_form::applyReadiness(fieldComplete && wizard.is_scan, {runMain, runSide},
                                {shows.main, shows.side, shows.both}, region_form::Results::DisableAlways);
}
