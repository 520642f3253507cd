#pragma once
// Containment of one axis-parallel rectangle in another, borders included.

// True when [xmin, xmax] x [ymin, ymax] lies inside [Xmin, Xmax] x [Ymin, Ymax].
// Tests xmin >= Xmin, ymin >= Ymin, Xmax >= xmax, Ymax >= ymax in this order; a
// comparison with a NaN fails.
bool RectIn(double Xmin, double Xmax, double Ymin, double Ymax, double xmin, double xmax, double ymin,
            double ymax);
