/*
 * Turns one run step's outcome into the grid that a quality window keeps.
 */
#include "quality/estimation_run.h"

#include "wizard/run_step.h"

namespace estimation_run {

std::unique_ptr<Grid> run(QWidget *window, WorkFolder folder, const Region &field, const Region &shift,
                          QualityRecord &record)
{
    const run_step::Outcome outcome = run_step::run(window, {folder, shift, field});
    // Refused returns before recording; every other outcome records the regions, and only Started
    // builds a grid from shift.
    if (outcome == run_step::Outcome::Refused)
        return nullptr;
    record.record(folder, field, shift);
    if (outcome != run_step::Outcome::Started)
        return nullptr;
    return std::make_unique<Grid>(gridOf(shift));
}

} // namespace estimation_run
