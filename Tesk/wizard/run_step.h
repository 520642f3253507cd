#pragma once
// One run of the calculator in a work folder, the same for the field calculation
// in calc and the estimations in main_max and side_max: refuse while our
// calculator of an earlier run still works there, write the input set, check
// the regions, remove the done marker and the old results, start the folder's
// script, show the wait notice. The run never waits for the calculator; its
// result is requested later, when the done marker is there.

#include "files/grid.h"
#include "wizard/region.h"
#include "wizard/work_folders.h"

#include <QString>

#include <optional>

class QWidget;

namespace run_step {

struct Request {
    WorkFolder folder;
    // Where the calculator computes (grid_calc.txt): the region of a field
    // calculation, the focus positions of an estimation.
    Region calculated;
    // An estimation's field-calculation region (grid_scan.txt), over which the
    // field of every focus position is computed; none for a field calculation.
    std::optional<Region> scanned;
};

enum class Outcome {
    Refused,    // busy, input set not written, or a region check failed: the attempt counts for nothing
    NotStarted, // past the checks, but the old results could not go or the start failed
    Started,
};

// The run, with its boxes on `window`. Once the input set is written `wizard`
// names the run's result file; once the calculator has started it holds the node
// counts of the run's grid, gridOf(request.calculated). Every refusal or failure
// is told in an "Ошибка!" box.
Outcome run(QWidget *window, const Request &request);

// The calculation grid of the run last started in a folder, kept for the check
// of its result (tests set it for results they write themselves).
void recordStarted(WorkFolder folder, const Region &calculated);
// Whether the coordinates of a plane result read from the folder's result are
// those of the nodes the calculator placed for the run last started there
// (its grid file's numbers as written), within `tolerance`
// (field_file::kTextTolerance or kBinaryTolerance); without a started run,
// whether they are all finite.
bool coordinatesSound(WorkFolder folder, const VDOUB3 &z, double tolerance);

// A result request's message when the folder is gone (removed behind the
// wizard's back): it names the folder; else empty. Asked before anything else,
// so that a run that finished is not told as one that did not.
QString folderGoneText(WorkFolder folder);
// A result request's message for a result file the reader could not open:
// `missing` when there is no file at `path`, else `damaged`; either with the path.
QString unopenedText(const QString &path, const QString &missing, const QString &damaged);

// The request's sentence for a missing done marker, with the calculator's own
// note (calculator::endNote, taken before the marker was looked for) when it has one.
QString notDoneText(const QString &sentence, const QString &note);
// That note for a folder.
QString endNote(WorkFolder folder);

} // namespace run_step
