/*
 * Converts the value plane to the shown quantity and finds the largest finite value, which all
 * three queries share through one scan. Any result with fewer than three planes is left unchanged
 * or counts as having no value.
 */
#include "plots/quality_plot_frame.h"

#include <cmath>

namespace quality_plot {

void toShownQuantity(VDOUB3 &z, QualityQuantity q)
{
    // Only plane [2] is squared: 0.5 becomes 0.25, and NaN stays NaN.
    if (q != QualityQuantity::Intensity || z.size() < 3)
        return;
    for (VDOUB &row : z[2])
        for (double &v : row)
            v *= v;
}

namespace {

// The largest finite value, or NaN when there is none.
double largestFinite(const VDOUB3 &z)
{
    double best = NAN;
    if (z.size() < 3)
        return best;
    for (const VDOUB &row : z[2])
        for (const double v : row)
            if (std::isfinite(v) && (std::isnan(best) || v > best))
                best = v;
    return best;
}

} // namespace

double plotMaximum(const VDOUB3 &z)
{
    const double m = largestFinite(z);
    // All values NaN, or a largest value of -0.2, gives 1.0.
    return m > 0 ? m : 1.0;
}

bool hasFiniteValue(const VDOUB3 &z)
{
    return !std::isnan(largestFinite(z));
}

bool hasFinitePositiveValue(const VDOUB3 &z)
{
    return largestFinite(z) > 0;
}

} // namespace quality_plot
