#include "ovik/field_analyzer.h"

#include <cmath>
#include <limits>

#include "ovik/textform.h"

namespace ovik {

namespace {

// The steepest scan plane whose distance the slope formula gives as it is.
constexpr double kLargestSlope = 0x1p500;

} // namespace

int nearestNodeIndex(const std::vector<double> &nodes, int n, double coord) {
    const int count = std::min<int>(n, static_cast<int>(nodes.size()));
    double best = 1.0;
    int index = 0;
    for (int i = 0; i < count; ++i) {
        const double d = std::fabs(coord - nodes[i]);
        if (d <= best) {
            best = d;
            index = i;
            if (d == 0)
                break;
        }
    }
    return index;
}

double calcDistToScanPlane(double x_focus, double y_focus, double x_side_max, double y_side_max) {
    if (x_focus == 0)
        return std::fabs(x_side_max);
    // The plane's slope m = y / x in the slope formula |m x_s - y_s| / sqrt(m^2 + 1),
    // bit for bit, wherever m^2 and m x_s are finite doubles with room to spare
    // (node coordinates stay within 2^12 m): every focus but one whose x is some
    // 150 orders of magnitude smaller than its y. A quotient m that underflows
    // costs nothing there: the plane is then y = 0 to within 2^-1022.
    const double m = y_focus / x_focus;
    if (std::fabs(m) <= kLargestSlope)
        return std::fabs(m * x_side_max - y_side_max) / std::sqrt(m * m + 1);
    // A plane that steep (m may even be infinite, x being tiny): the same distance
    // through the inverse slope k = x / y, below 2^-500 in size, whose square
    // and product cannot overflow: |x_s - k y_s| / sqrt(k^2 + 1).
    const double k = x_focus / y_focus;
    return std::fabs(x_side_max - k * y_side_max) / std::sqrt(k * k + 1);
}

namespace {

// Coordinate of a node, NaN for an axis without nodes (an empty grid has no node
// to report, and the row must still be written).
double nodeCoord(const std::vector<double> &nodes, int n, int index) {
    if (index < 0 || index >= n || index >= static_cast<int>(nodes.size()))
        return std::numeric_limits<double>::quiet_NaN();
    return nodes[index];
}

} // namespace

std::array<double, kSideMaxColumnCount> sideMaxRowValues(const SideMaxRow &row) {
    return {row.focusX, row.focusY, row.focusZ, row.sideX, row.sideY, row.sideZ,
            row.mainMax, row.sideMax, row.distance, row.ratio};
}

OutFile CreateTxtForSideMaxInfo() {
    // A running record: each row is on disk once written, so a scan or series
    // that is cut short keeps the rows of the positions it finished.
    OutFile f = createTxtFileInOutDir("side_maxes", OutFile::Kind::Record);
    std::string header;
    for (const char *column : kSideMaxColumns) {
        if (!header.empty())
            header += '\t';
        header += column;
    }
    f.write(header + "\r\n");
    return f;
}

void AddSideMaxInfo(OutFile &infoFile, double x_f, double y_f, double z_f, double x_s, double y_s,
                    double z_s, double amp_f, double amp_s, double dist, double ratio) {
    const double values[] = {x_f, y_f, z_f, x_s, y_s, z_s, amp_f, amp_s, dist, ratio};
    static_assert(std::size(values) == kSideMaxColumnCount);
    std::string row;
    for (double v : values) {
        if (!row.empty())
            row += '\t';
        row += formatFixed(v);
    }
    row += "\r\n";
    // One write: the row reaches the file whole or not at all.
    infoFile.write(row);
}

void AddSideMaxInfo(OutFile &infoFile, const SideMaxRow &row) {
    AddSideMaxInfo(infoFile, row.focusX, row.focusY, row.focusZ, row.sideX, row.sideY, row.sideZ, row.mainMax,
                   row.sideMax, row.distance, row.ratio);
}

std::array<int32_t, 3> Field::findFieldPointByCoord(double x, double y, double z) const {
    return {nearestNodeIndex(X, Nx, x), nearestNodeIndex(Y, Ny, y), nearestNodeIndex(Z, Nz, z)};
}

SideMaxRow Field::AnalyseSideMax(double x_f, double y_f, double z_f) {
    const auto focus = findFieldPointByCoord(x_f, y_f, z_f);
    FocusI = focus[0];
    FocusJ = focus[1];
    FocusK = focus[2];

    const auto mainMax = IndexesOfMaxValue();
    MainMaxI = mainMax[0];
    MainMaxJ = mainMax[1];
    MainMaxK = mainMax[2];

    const int spotXMin = findFieldPointByCoord(x_f - kSpotHalfX, y_f, z_f)[0];
    const int spotXMax = findFieldPointByCoord(x_f + kSpotHalfX, y_f, z_f)[0];
    const int spotYMin = findFieldPointByCoord(x_f, y_f - kSpotHalfY, z_f)[1];
    const int spotYMax = findFieldPointByCoord(x_f, y_f + kSpotHalfY, z_f)[1];
    const int spotZMin = findFieldPointByCoord(x_f, y_f, z_f - kSpotHalfZ)[2];
    const int spotZMax = findFieldPointByCoord(x_f, y_f, z_f + kSpotHalfZ)[2];

    SideMaxValue = 0;
    for (int i = 0; i < Nx; ++i) {
        const bool inX = spotXMin <= i && i <= spotXMax;
        for (int j = 0; j < Ny; ++j) {
            const bool inXY = inX && spotYMin <= j && j <= spotYMax;
            for (int k = 0; k < Nz; ++k) {
                if (inXY && spotZMin <= k && k <= spotZMax)
                    continue;
                const double a = Abs(i, j, k);
                if (a > SideMaxValue) {
                    SideMaxValue = a;
                    SideMaxI = i;
                    SideMaxJ = j;
                    SideMaxK = k;
                }
            }
        }
    }

    const double xs = nodeCoord(X, Nx, SideMaxI);
    const double ys = nodeCoord(Y, Ny, SideMaxJ);
    const double zs = nodeCoord(Z, Nz, SideMaxK);
    const double dist = calcDistToScanPlane(x_f, y_f, xs, ys);
    const bool hasNodes = Nx > 0 && Ny > 0 && Nz > 0;
    const double main = hasNodes ? Abs(MainMaxI, MainMaxJ, MainMaxK) : 0.0;
    return {x_f, y_f, z_f, xs, ys, zs, main, SideMaxValue, dist, SideMaxValue / main};
}

double Field::MainSideMaxRationAndDistanceNEW(OutFile &infoFile, double x_f, double y_f, double z_f) {
    const SideMaxRow row = AnalyseSideMax(x_f, y_f, z_f);
    AddSideMaxInfo(infoFile, row);
    return row.ratio;
}

} // namespace ovik
