#pragma once
// What the result windows share: their DPI-scaled size, their icon, and the
// region lists of their "Параметры" boxes.

#include "wizard/region.h"

#include <QSize>
#include <QString>

class QWidget;

// Size of a result window for a base size at 96 dpi: each side scaled by
// dpiX / 96 and truncated; a doubled width (axial results) is doubled before it
// is truncated. Not clamped to the screen.
QSize resultWindowSize(double dpiX, const QSize &base, bool doubledWidth);

// Window icon logo_png.png, the size above at the window's own horizontal
// physical resolution (position unchanged) and the single-width scaled base as
// the minimum size.
void applyResultWindowLook(QWidget *window, const QSize &base, bool doubledWidth);

// Where a new result window opens beside the wizard: at (100 + r1, 100 + r2)
// with r1 and r2 pseudo-random whole numbers from 0 to 9, its size unchanged.
void placeResultWindow(QWidget *window);

// The nine lines of a region, lengths in cm (stored metres x 100), joined by
// "<br />". Axial plane: z min, angle, counts, steps, z max, r min and max.
QString axialRegionText(double zminpr, double phipr, int Nzpr, int Nrpr, double drpr, double dzpr);
// Transverse plane: z0, x and y ranges, counts, steps.
QString transverseRegionText(double zop, double Nxp, double Nyp, double dxp, double dyp);

// The "Параметры" box of a result window: the list of its region, by the
// region's plane. The quality results end the transverse list with a full stop.
void showRegionParameters(QWidget *window, const Region &region, bool transverseFullStop);
