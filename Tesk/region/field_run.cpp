#include "region/field_run.h"

#include "files/field_file_reading.h"
#include "files/read_from_file.h"
#include "plots/plot.h"
#include "plots/result_plot_frame.h"
#include "results/region_names.h"
#include "results/result_window_look.h"
#include "results/result_wnd.h"
#include "wizard/messages.h"
#include "wizard/quantity.h"
#include "wizard/run_step.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QDir>


namespace field_run {

using namespace tesk::msg;

std::unique_ptr<Grid> run(QWidget *window, Plane plane)
{
    // The tab pressed decides the set, whatever the plane flags say.
    const Region region = regionOf(wizard, plane);
    if (run_step::run(window, {WorkFolder::Calc, region, std::nullopt}) != run_step::Outcome::Started)
        return nullptr;
    return std::make_unique<Grid>(gridOf(region));
}

void showResult(QWidget *window, Plane plane, Grid *grid, int comboIndex,
                const QStringList &focusTexts)
{
    const QString gone = run_step::folderGoneText(WorkFolder::Calc);
    if (!gone.isEmpty()) {
        showError(window, gone);
        return;
    }
    // Before the marker is looked for: a calculator that ends after this has
    // left its marker by then.
    const QString note = run_step::endNote(WorkFolder::Calc);
    if (!isDone(WorkFolder::Calc) || !grid) {
        showError(window, run_step::notDoneText(kFieldNotDone, note));
        return;
    }
    const QString file = QDir::toNativeSeparators(wizard.file_to_calc);
    FieldFileCheck check;
    VDOUB3 z = read_from_file(wizard.file_to_calc, wizard.Nx_G, wizard.Ny_G, &check);
    if (!check.opened) {
        showError(window, run_step::unopenedText(wizard.file_to_calc, kFieldMissing, kFieldDamaged));
        return;
    }
    // The run did happen; a file that does not hold its nodes with moduli (finite
    // numbers, none below 0) would only give a plot that cannot be read.
    if (!check.matched || !run_step::coordinatesSound(WorkFolder::Calc, z, field_file::kTextTolerance) ||
        !field_file::valuesAreModuli(z)) {
        showError(window, kFieldDamaged.arg(file));
        return;
    }
    // Sound moduli can still give numbers too large to show in the quantity asked
    // for (an intensity squares them).
    const FieldQuantity quantity = fieldQuantityOf(comboIndex);
    toPlotted(z, quantity);
    if (!plottable(z, gridOfResult(z, wizard.Nx_G, wizard.Ny_G))) {
        showError(window, kFieldTooLarge.arg(file));
        return;
    }
    setFieldQuantity(quantity);

    auto *result = new Result_wnd(nullptr, grid);
    result->setRegion(regionOf(wizard, plane));
    placeResultWindow(result);
    result->Axes_Title(wizard.file_to_calc, focusTexts.value(0).toDouble(), focusTexts.value(1).toDouble(),
                       focusTexts.value(2).toDouble());
    result->show();
}

} // namespace field_run
