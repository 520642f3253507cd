#include "plots/spectrogram_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

PlaneRasterData::~PlaneRasterData() = default;

void PlaneRasterData::setExtent(double xmin, double xmax, double ymin, double ymax, double max)
{
    setInterval(Qt::XAxis, QwtInterval(xmin, xmax, QwtInterval::IncludeBorders));
    setInterval(Qt::YAxis, QwtInterval(ymin, ymax, QwtInterval::ExcludeBorders));
    setInterval(Qt::ZAxis, QwtInterval(0, max, QwtInterval::IncludeBorders));
}

void PlaneRasterData::SetData(VDOUB3 z, Grid *g, double max)
{
    Z = std::move(z);
    G = g;
    Max = max;
    // value() reads Z[p][m][n] for p < 3, m < rows, n < cols only: take the
    // shape every plane and row really has.
    m_rows = Z.size() >= 3 ? std::min({Z[0].size(), Z[1].size(), Z[2].size()}) : 0;
    m_cols = m_rows ? Z[0][0].size() : 0;
    for (const VDOUB2 &plane : Z)
        for (size_t i = 0; i < m_rows && i < plane.size(); ++i)
            m_cols = std::min(m_cols, plane[i].size());
}

double PlaneRasterData::value(double x, double y) const
{
    if (!G)
        return 0;
    const double xmin = G->Xmin, ymin = G->Ymin;
    // Written so that a NaN coordinate fails the test too.
    if (!(x >= xmin && x < G->Xmax && y >= ymin && y < G->Ymax))
        return 0;
    const double fm = std::trunc((x - xmin) / G->dX);
    const double fn = std::trunc((y - ymin) / G->dY);
    // A zero or odd step gives an infinite or undefined index: no cell.
    if (!std::isfinite(fm) || !std::isfinite(fn) || fm < 0 || fn < 0)
        return 0;
    if (!(fm + 1 < double(m_rows) && fn + 1 < double(m_cols)))
        return 0;
    const size_t m = size_t(fm), n = size_t(fn);

    const VDOUB2 &X = Z[0], &Y = Z[1], &V = Z[2];
    const double x1 = X[m][n], y1 = Y[m][n];
    const double x2 = X[m + 1][n + 1], y2 = Y[m + 1][n + 1];
    const double q11 = V[m][n], q21 = V[m + 1][n], q12 = V[m][n + 1], q22 = V[m + 1][n + 1];
    return q11 / (x2 - x1) / (y2 - y1) * (x2 - x) * (y2 - y)
         + q21 / (x2 - x1) / (y2 - y1) * (x - x1) * (y2 - y)
         + q12 / (x2 - x1) / (y2 - y1) * (x2 - x) * (y - y1)
         + q22 / (x2 - x1) / (y2 - y1) * (x - x1) * (y - y1);
}

double largestLookupValue(const Grid &g)
{
    double bound = std::numeric_limits<double>::max() / 4;
    // A zero step gives no cell, and so no lookup to overflow.
    for (const double step : {g.dX, g.dY})
        if (step > 0 && step < 1)
            bound *= step;
    return bound;
}

SpectrogramData::SpectrogramData(Grid *G, double max)
{
    setExtent(G->Xmin, G->Xmax, G->Ymin, G->Ymax, max);
}
SpectrogramData::~SpectrogramData() = default;

SpectrogramData_main_max::SpectrogramData_main_max(Grid *G, double max)
{
    setExtent(G->Xmin, G->Xmax, G->Ymin, G->Ymax, max);
}
SpectrogramData_main_max::~SpectrogramData_main_max() = default;

namespace {
// The part of the plane that both grids cover.
void commonExtent(const Grid *a, const Grid *b, double ext[4])
{
    ext[0] = std::max(a->Xmin, b->Xmin);
    ext[1] = std::min(a->Xmax, b->Xmax);
    ext[2] = std::max(a->Ymin, b->Ymin);
    ext[3] = std::min(a->Ymax, b->Ymax);
}
} // namespace

SpectrogramData_Main::SpectrogramData_Main(Grid *G_main, Grid *G_side, double maxim)
{
    double e[4];
    commonExtent(G_main, G_side, e);
    setExtent(e[0], e[1], e[2], e[3], maxim);
}
SpectrogramData_Main::~SpectrogramData_Main() = default;

SpectrogramData_Side::SpectrogramData_Side(Grid *G_main, Grid *G_side, double maxim)
{
    double e[4];
    commonExtent(G_main, G_side, e);
    setExtent(e[0], e[1], e[2], e[3], maxim);
}
SpectrogramData_Side::~SpectrogramData_Side() = default;
