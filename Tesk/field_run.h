#pragma once
// The field calculation of the region window: its run (write the input set into
// calc, check the region, start the calculator there) and its result request
// (find the finished result, open a result window). The window's slots pass the
// tab's plane and widgets' values; everything else comes from `wizard`.

#include <QString>
#include <QStringList>

#include <memory>

class Grid;
class QWidget;

namespace field_run {

enum class Plane { Transverse, Axial };

// The quantity of the next result window, by the index of a tab's combo box:
// 0 dimensionless pressure, 1 pressure, 2 intensity, 3 dimensionless intensity.
// Sets exactly one of wizard's four quantity flags.
void setQuantity(int comboIndex);

// The run of one tab. Refuses (an "Ошибка!" box, nothing started) while our
// calculator of an earlier run still works in calc; writes the tab's input set;
// checks the tab's region; removes the done marker and the old results; starts
// the calculator; shows the wait message. Returns the grid of the started run,
// for the caller to keep while it offers that run's result, with Nx_G and Ny_G
// set; or null when the run was refused: then the grid, the counts and the
// buttons stay as they were.
std::unique_ptr<Grid> run(QWidget *window, Plane plane);

// The result request of one tab: with the done marker of a finished run and a
// result file that holds the run's nodes, sets the quantity and opens a new
// result window of `grid` beside the wizard (the window keeps a copy of the
// grid, so one run's grid serves every window of that run and may go before
// them); otherwise an "Ошибка!" box.
// focusTexts: the tab's focus fields x, y, z as typed (cm).
void showResult(QWidget *window, Plane plane, Grid *grid, int comboIndex,
                const QStringList &focusTexts);

// The steps every calculator run shares (the estimation runs use them too).
// True, after an "Ошибка!" box, while our calculator still works in `folder`.
bool refusedWhileBusy(QWidget *window, const QString &folder);
// Removes the named files of `folder` that exist; the message for the user when
// one of them stays, else empty.
QString removeFiles(const QString &folder, const QStringList &names);
// The modal wait message shown once a calculator has started.
void showWaitNotice(QWidget *window);

} // namespace field_run
