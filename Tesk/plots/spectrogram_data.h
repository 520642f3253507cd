#pragma once
// Raster data of the result plots: what the spectrogram asks for every pixel of
// its image, for its contour grid and for the value tracker. All four kinds look
// values up the same way (bilinear between the four nodes of the grid cell that
// holds the point) and differ only in the extent they report.
//
// Made and filled once while the plot is built, then only read: the spectrogram
// renders its image on several threads at once, all calling value().

#include "files/grid.h"

#include <qwt_raster_data.h>

// The shared lookup and the data behind it.
class PlaneRasterData : public QwtRasterData {
public:
    ~PlaneRasterData() override;

    // The plane result as plotted, the grid of that result and its largest value.
    void SetData(VDOUB3 z, Grid *g, double max);
    VDOUB3 GetZ() const { return Z; }

    // Bilinear value at the plot point (x, y); 0 outside the grid, in the last row
    // or column of nodes, for a coordinate that is not a number and whenever the
    // cell index is not a finite number in range (a zero step, too few nodes).
    double value(double x, double y) const override;

protected:
    PlaneRasterData() = default;
    // The extent the spectrogram draws over and the value range [0, max].
    void setExtent(double xmin, double xmax, double ymin, double ymax, double max);

private:
    VDOUB3 Z;
    Grid *G = nullptr;
    double Max = 0;
    size_t m_rows = 0; // rows and columns present in all three planes
    size_t m_cols = 0;
};

// The largest value the lookup can weigh on the grid `g` and still give a finite
// number: it divides a node's value by the cell's width and by its height before
// it multiplies by the point's distances, so on cells narrower or lower than 1
// the bound lies below the largest double (a quarter of it again, for the
// rounding of four weighed terms and of cells a little smaller than the step).
double largestLookupValue(const Grid &g);

// Field plot: the extent of its own grid.
class SpectrogramData : public PlaneRasterData {
public:
    SpectrogramData(Grid *G, double max);
    ~SpectrogramData() override;
};

// Single quality plot: the same as SpectrogramData.
class SpectrogramData_main_max : public PlaneRasterData {
public:
    SpectrogramData_main_max(Grid *G, double max);
    ~SpectrogramData_main_max() override;
};

// Combined quality plot, main-maximum result: the common part of both grids.
class SpectrogramData_Main : public PlaneRasterData {
public:
    SpectrogramData_Main(Grid *G_main, Grid *G_side, double maxim);
    ~SpectrogramData_Main() override;
};

// Combined quality plot, side-maximum result: the common part of both grids.
class SpectrogramData_Side : public PlaneRasterData {
public:
    SpectrogramData_Side(Grid *G_main, Grid *G_side, double maxim);
    ~SpectrogramData_Side() override;
};
