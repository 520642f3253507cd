#pragma once
// Steps every result plot takes the same way while it is built: plotted
// coordinates in cm, the grid rebuilt from the plotted nodes, the largest value,
// the axis titles of the plane, the plot's closing steps.

#include "files/grid.h"

class QwtColorMap;
class QwtPlot;
class QwtPlotSpectrogram;
class QwtPlotZoomer;

// Multiplies every coordinate ([0] and [1]) by 100: the field files hold metres.
void scaleCoordinatesToCm(VDOUB3 &z);

// The grid of the plotted nodes: Xmin, Ymin of node (0,0), Xmax, Ymax of the
// last node, dX, dY from node (0,0) to its diagonal neighbour (1,1); nx and ny
// stored as given. With fewer than two nodes along an axis that axis's step is 0
// (the lookup then gives 0 everywhere); with no nodes every field is 0.
Grid gridOfResult(const VDOUB3 &z, int nx, int ny);

// The largest plotted value (0 for an empty result).
double maximumOfResult(const VDOUB3 &z);

// Whether a plot can show the plotted result `z` (coordinates in cm, values in
// the shown quantity) over its grid `g` (gridOfResult): every value a finite
// number, and none beyond what the raster lookup can weigh on that grid. A value
// that is not finite would leave a canvas of one colour and a colour bar without
// numbers.
bool plottable(const VDOUB3 &z, const Grid &g);

// Bottom and left axis titles from the plane flags of `wizard`: "z, см" and
// "r, см" on the axial plane, "x, см" and "y, см" on the transverse plane, which
// wins when both flags are set; no titles with neither.
void setPlaneAxisTitles(QwtPlot *plot);

// The colour bar on the right axis: `map` (which the axis takes) spread over the
// value range of the spectrogram's data, the axis scaled to that range and shown.
void showColourBar(QwtPlot *plot, const QwtPlotSpectrogram *spectrogram, QwtColorMap *map);

// The closing steps after the zoomer has been made on the replotted plot: its
// mouse patterns and pens, and a left axis never narrower than "100.00".
void finishResultPlot(QwtPlot *plot, QwtPlotZoomer *zoomer);
