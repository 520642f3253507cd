#pragma once
// The estimation runs of the quality windows: the main-maximum run in main_max
// and the side-maxima run in side_max, on either plane, as one run step with
// the focus positions as the calculation grid and the field-calculation region
// as the scanning grid.

#include "files/grid.h"
#include "results/region_names.h"

#include <memory>

class QWidget;

namespace estimation_run {

// The run of the estimation in `folder` from a quality window. `field` is the
// field-calculation region (already stored in `wizard` by the window), `shift`
// the focus-shift region. A run that got past its checks records both in
// `record`, for the shows (a refused attempt changes nothing a later show
// lists); the grid of the focus positions is returned once the calculator has
// started, for the window to keep while it offers the run's result.
std::unique_ptr<Grid> run(QWidget *window, WorkFolder folder, const Region &field, const Region &shift,
                          QualityRecord &record);

} // namespace estimation_run
