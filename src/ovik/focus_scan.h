#pragma once
// The focus scans of the quality estimations and the focus series: they steer the
// array, sequence the field computations, print and write; the side-maximum scan
// keeps its element far fields in far_field_store.h.

#include <cstddef>
#include <string>
#include <vector>

#include "ovik/array.h"
#include "ovik/far_field_store.h"
#include "ovik/field.h"
#include "ovik/outdir.h"

namespace ovik {

// The side-maximum scan with an explicit memory budget for the element far fields
// (AnalytScanFocusForSideMaxes passes kFarFieldStoreBudget; 0 forces the direct sum).
// Each field and each ratio is guarded: a field that is not finite, or one zero
// everywhere (its ratio 0 / 0), stops the scan with RunError (exit code 1).
void scanFocusForSideMaxes(Field &focusGrid, int procNum, Field &field, Array &array, const Medium &medium,
                           std::size_t storeBudget);

// One step of a focus series: the folder number, the series-grid node (j, k) whose
// Y[j] and Z[k] steer the focus, and the percentage reported after the step.
struct SeriesStep {
    int number;
    int j, k;
    int percent;
};

// Steps of multY, multZ and multYZ over a series grid, in visiting order. multYZ
// runs a serpentine: each pair of z rows is visited with y ascending, then y
// descending; an odd last z row is visited ascending only.
std::vector<SeriesStep> seriesSteps(const std::string &mode, const Field &seriesGrid);

// Refuses (InputError, naming `file`) a series grid that gives the mode no step.
void RequireSeriesSteps(const std::string &mode, const Field &seriesGrid, const std::string &file);

// Runs a focus series on the calculation grid: a numbered step folder per focus
// below the output folder current at the call, the side-max table in that folder,
// a binary field file per step. Each step's field and ratio are guarded as the
// side scan's are: a field that is not finite, or one zero everywhere, stops
// the series there with RunError (exit code 1), before its row and its file,
// the steps before it kept. Each step folder is locked while its step is
// computed and written (AddDirToOutDir): a step folder another run works in
// stops the series there with OutputError (kExitBusy), the steps before it kept.
// OutDir is left at the last step folder, still locked. Returns the open
// side-max table, which the caller closes when the run ends.
OutFile RunFocusSeries(const std::string &mode, Field &calcField, const Field &seriesGrid, int procNum, Array &array,
                    const Medium &medium);

} // namespace ovik
