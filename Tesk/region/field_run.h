#pragma once
// The field calculation of the region window: its run (the run step in calc
// over the tab's region) and its result request (find the finished result,
// open a result window). The window's slots pass the tab's plane and widgets'
// values; the region comes from `wizard`.

#include "files/grid.h"
#include "wizard/plane.h"

#include <QStringList>

#include <memory>

class QWidget;

namespace field_run {

// The run of one tab over its plane's region in `wizard` (run_step::run in
// calc). Returns the grid of the started run, for the caller to keep while it
// offers that run's result; or null when the run was refused or did not start:
// then the grid, the counts and the buttons stay as they were.
std::unique_ptr<Grid> run(QWidget *window, Plane plane);

// The result request of one tab: with the done marker of a finished run and a
// sound result file (the run's nodes, where the calculator placed them, and
// moduli throughout: finite, none below 0) whose values the plot can show in the
// chosen quantity, sets the quantity and opens a new result window of `grid`
// beside the wizard (the window keeps a copy of the grid, so one run's grid
// serves every window of that run and may go before them). Otherwise an
// "Ошибка!" box: without the work folder that it is gone, by name; without the
// marker that the calculation was not made, with what the calculator last wrote
// into its log when it has ended; without the result file that it is missing, a
// damaged one that it is damaged, values too large for the quantity that they
// are; each by name.
// focusTexts: the tab's focus fields x, y, z as typed (cm).
void showResult(QWidget *window, Plane plane, Grid *grid, int comboIndex,
                const QStringList &focusTexts);

} // namespace field_run
