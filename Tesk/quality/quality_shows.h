#pragma once
// The show buttons of the two quality windows: the single main-maximum and
// side-maximum results and both combined. Each checks that its estimation has
// finished and left a sound result, writes into WizardState what the result
// window's plot reads, opens a new result window, fills it and shows it. A show
// that stops at a check says why in an "Ошибка!" box, changes no field and opens
// no window: a work folder that is gone, by name; an estimation without its done
// marker as not made (with what its calculator last wrote into its log, once
// that has ended); a result file that is missing, or does not hold the run's
// nodes where the calculator placed them with moduli (finite, none below 0) as
// damaged, or whose values the plot cannot show in the chosen quantity as too
// large, by name. The file checked is the one the plot reads: the result of the
// plane the plane flags name.

#include "files/grid.h"
#include "results/region_names.h"

#include <QList>

class QPushButton;
class QWidget;
class Result_Wnd_qual;
class Result_Main_and_Side_wnd;

// What a quality window hands to its shows.
struct QualityShowRequest {
    QWidget *window = nullptr; // the quality window: parent of the boxes
    Grid *G = nullptr;         // grid of the last run, passed on to the single window
    int quantityIndex = 0;     // the quantity combo: 0 pressure, 1 intensity
    QList<double> mainLevels;  // doubleSpinBox, _2, _3
    QList<double> sideLevels;  // doubleSpinBox_4, _5, _6
    // The regions the window recorded of its runs, on its plane.
    QualityRegions regions;
};

// The fields of a request both quality forms hold alike: the quantity combo
// (comboBox) and the levels (doubleSpinBox to doubleSpinBox_6); the window adds
// its grid and its runs' regions.
template <class Form>
QualityShowRequest formShowRequest(QWidget *window, const Form &ui, Grid *G, const QualityRegions &regions)
{
    QualityShowRequest r;
    r.window = window;
    r.G = G;
    r.quantityIndex = ui.comboBox->currentIndex();
    r.mainLevels = {ui.doubleSpinBox->value(), ui.doubleSpinBox_2->value(), ui.doubleSpinBox_3->value()};
    r.sideLevels = {ui.doubleSpinBox_4->value(), ui.doubleSpinBox_5->value(), ui.doubleSpinBox_6->value()};
    r.regions = regions;
    return r;
}

// A quality window's show buttons; which member is which is the window's own.
struct QualityShowButtons {
    QPushButton *main;
    QPushButton *side;
    QPushButton *both;
};
// Each single result is on offer once its kind of run has started the
// calculator, the combined one once both have.
void offerShows(const QualityShowButtons &buttons, bool mainReady, bool sideReady);

// The shown window, or nullptr when the show was refused.
Result_Wnd_qual *showMainResult(const QualityShowRequest &request);
Result_Wnd_qual *showSideResult(const QualityShowRequest &request);
Result_Main_and_Side_wnd *showCombinedResult(const QualityShowRequest &request);

// True when the rectangles [zmin1, zmax1] x [rmin1, rmax1] and [zmin2, zmax2] x
// [rmin2, rmax2] overlap in an area; touching along an edge or at a corner is not enough.
bool RectIntersection(double zmin1, double zmax1, double rmin1, double rmax1, double zmin2, double zmax2,
                      double rmin2, double rmax2);

// Row and position of the largest finite value of [2]; among equal values the
// smallest row wins, then the smallest position. False when there is no finite value.
bool findMainMaximum(const VDOUB3 &z, int &ix_max, int &iy_max);
