/*
 * Holds the building steps that the result plots share. Coordinates are scaled to cm first,
 * because the grid, the plottable check and the axes all read the converted nodes. Axis titles and
 * the colour bar are set on the plot before its replot. finishResultPlot runs last, on the zoomer
 * made after the replot.
 */
#include "plots/result_plot_frame.h"

#include "plots/spectrogram_data.h"
#include "plots/zoomer.h"
#include "wizard/plane.h"

#include <QFontMetrics>
#include <qwt_plot.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <algorithm>
#include <cmath>

void scaleCoordinatesToCm(VDOUB3 &z)
{
    // Only planes 0 and 1 change, so the values stay as they are: 0.035 m becomes 3.5 cm.
    for (size_t p = 0; p < 2 && p < z.size(); ++p)
        for (VDOUB &row : z[p])
            for (double &v : row)
                v *= 100;
}

Grid gridOfResult(const VDOUB3 &z, int nx, int ny)
{
    Grid g(0, 0, 0, 0, 0, 0, 0, 0);
    g.Nx = nx;
    g.Ny = ny;
    // Only row 0 of X and Y is checked here; with an empty result the grid keeps 0 everywhere
    // except Nx and Ny.
    if (z.size() < 2 || z[0].empty() || z[1].empty() || z[0][0].empty() || z[1][0].empty())
        return g;
    const VDOUB2 &X = z[0], &Y = z[1];
    // The last node is taken from the last row that both X and Y have.
    const size_t rows = std::min(X.size(), Y.size());
    const size_t lastX = X[rows - 1].size(), lastY = Y[rows - 1].size();
    g.Xmin = X[0][0];
    g.Ymin = Y[0][0];
    if (lastX > 0)
        g.Xmax = X[rows - 1][lastX - 1];
    if (lastY > 0)
        g.Ymax = Y[rows - 1][lastY - 1];
    if (rows > 1 && X[1].size() > 1 && Y[1].size() > 1) {
        // The diagonal difference gives a step on each axis, whichever index runs along it:
        // X[0][0]=0 and X[1][1]=0.5 give dX = 0.5.
        g.dX = std::fabs(X[0][0] - X[1][1]);
        g.dY = std::fabs(Y[0][0] - Y[1][1]);
    }
    return g;
}

double maximumOfResult(const VDOUB3 &z)
{
    if (z.size() < 3)
        return 0;
    // Empty rows are skipped, and a result with no values gives 0.
    VDOUB largest; // the largest value of every row
    for (const VDOUB &row : z[2])
        if (!row.empty())
            largest.push_back(*std::max_element(row.begin(), row.end()));
    return largest.empty() ? 0 : *std::max_element(largest.begin(), largest.end());
}

bool plottable(const VDOUB3 &z, const Grid &g)
{
    if (z.size() < 3)
        return false;
    // The bound shrinks with small steps: dX = 0.5 and dY = 0.1 give a quarter of the largest
    // double times 0.05.
    const double bound = largestLookupValue(g);
    for (const VDOUB &row : z[2])
        for (const double v : row)
            // Written so that a NaN fails as well.
            if (!(std::abs(v) <= bound))
                return false;
    return true;
}

void setPlaneAxisTitles(QwtPlot *plot)
{
    // With no plane flagged, the axes keep whatever titles they already had.
    if (const std::optional<Plane> plane = flaggedPlane()) {
        plot->setAxisTitle(QwtPlot::xBottom, *planeTraits(*plane).titles[0]);
        plot->setAxisTitle(QwtPlot::yLeft, *planeTraits(*plane).titles[1]);
    }
}

void showColourBar(QwtPlot *plot, const QwtPlotSpectrogram *spectrogram, QwtColorMap *map)
{
    // This is the range that setExtent gave the data, [0, max].
    const QwtInterval zInterval = spectrogram->data()->interval(Qt::ZAxis);
    QwtScaleWidget *rightAxis = plot->axisWidget(QwtPlot::yRight);
    rightAxis->setColorBarEnabled(true);
    rightAxis->setColorMap(zInterval, map);
    plot->setAxisScale(QwtPlot::yRight, zInterval.minValue(), zInterval.maxValue());
    plot->enableAxis(QwtPlot::yRight);
}

void finishResultPlot(QwtPlot *plot, QwtPlotZoomer *zoomer)
{
    configureResultZoomer(zoomer);
    QwtScaleWidget *left = plot->axisWidget(QwtPlot::yLeft);
    // The left axis is at least as wide as "100.00" in its own font, so its tick labels always fit
    // that text.
    plot->axisScaleDraw(QwtPlot::yLeft)
        ->setMinimumExtent(QFontMetrics(left->font()).horizontalAdvance(QStringLiteral("100.00")));
}
