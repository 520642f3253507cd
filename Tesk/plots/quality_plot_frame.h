#pragma once
// What the two quality plots and the shows that open them add to the common
// result-plot steps: values in the shown quantity and a colour range that stays
// sound when the calculator wrote values that are not numbers.

#include "files/grid.h"
#include "wizard/quantity.h"

namespace quality_plot {

// The stored pressure ratios in quantity `q`: squared for intensity (intensity
// ratios from pressure ratios), as they are otherwise.
void toShownQuantity(VDOUB3 &z, QualityQuantity q);

// The upper end of the colour range: the largest finite value. Values that are
// not numbers (the calculator writes them where a main maximum is 0) or infinite
// are skipped; with no finite positive value the range is [0, 1], so the colour
// scale never divides by 0.
double plotMaximum(const VDOUB3 &z);

// Whether the result holds a finite value / a finite value above 0.
bool hasFiniteValue(const VDOUB3 &z);
bool hasFinitePositiveValue(const VDOUB3 &z);

} // namespace quality_plot
