#pragma once
// The field calculation of the region window: its run (write the input set into
// calc, check the region, start the calculator there) and its result request
// (find the finished result, open a result window). The window's slots pass the
// tab's plane and widgets' values; everything else comes from `wizard`.

#include "files/field_file_reading.h"
#include "wizard/input_set.h"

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
// sound result file (the run's nodes, where the calculator placed them, and
// finite numbers throughout), sets the quantity and opens a new result window of
// `grid` beside the wizard (the window keeps a copy of the grid, so one run's grid
// serves every window of that run and may go before them). Otherwise an
// "Ошибка!" box: without the marker that the calculation was not made, with what
// the calculator last wrote into its log when it has ended; with a damaged result
// file that it is damaged, by name.
// focusTexts: the tab's focus fields x, y, z as typed (cm).
void showResult(QWidget *window, Plane plane, Grid *grid, int comboIndex,
                const QStringList &focusTexts);

// The steps every calculator run shares (the estimation runs use them too).
// True, after an "Ошибка!" box, while our calculator still works in `folder`.
bool refusedWhileBusy(QWidget *window, const QString &folder);
// Removes the named files of `folder` that exist; the message for the user when
// one of them stays, else empty.
QString removeFiles(const QString &folder, const QStringList &names);
// The request's sentence for a missing done marker, with the calculator's own
// note (calculator::endNote, taken before the marker was looked for) when it has one.
QString notDoneText(const QString &sentence, const QString &note);

// The calculation grid (grid_calc.txt) of the run last started in a work folder,
// kept for the check of its result.
void recordStartedGrid(const QString &folder, const input_set::GridLines &grid);
// The axes of the result of the run last started in `folder`, as the calculator
// read them from its grid file (the numbers as written): horizontal the plot's
// first axis (x, or z on the axial plane), vertical the second (y, or r). False
// when no run has been started there.
bool startedResultAxes(const QString &folder, field_file::GridAxis &horizontal,
                       field_file::GridAxis &vertical);
// Whether the coordinates of a plane result read from the result file of
// `folder` are those of the nodes the calculator placed for the run last started
// there, within `tolerance` (field_file::kTextTolerance or kBinaryTolerance);
// without a started run, whether they are all finite.
bool coordinatesSound(const QString &folder, const VDOUB3 &z, double tolerance);
// The modal wait message shown once a calculator has started.
void showWaitNotice(QWidget *window);

} // namespace field_run
