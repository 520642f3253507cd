#include "ovik/field.h"

#include "ovik/log.h"
#include "ovik/messages.h"

#include <cmath>
#include <limits>

namespace ovik {

namespace {

constexpr double kMicro = 1e6;

bool fitsInt32(double v) {
    return std::isfinite(v) && v > double(std::numeric_limits<int32_t>::min()) - 1.0 &&
           v < double(std::numeric_limits<int32_t>::max()) + 1.0;
}

} // namespace

bool axisOnLattice(int32_t n, double min, double d) {
    if (n < 0) return false;
    if (n == 0) return true;
    if (!fitsInt32(min * kMicro)) return false;
    if (n == 1) return true;
    if (!fitsInt32(d * kMicro)) return false;
    int64_t last = int64_t(int32_t(min * kMicro)) + int64_t(n - 1) * int64_t(int32_t(d * kMicro));
    return last >= std::numeric_limits<int32_t>::min() && last <= std::numeric_limits<int32_t>::max();
}

namespace {

// Node coordinates: whole micrometres. The first node and the step are 32-bit
// micrometres, every node lies on the 32-bit lattice (axisOnLattice), but the
// product of an index and the step may not: it is taken in 64 bits.
std::vector<double> axisNodes(int32_t n, double min, double d) {
    std::vector<double> nodes(static_cast<size_t>(n));
    if (n == 0) return nodes;
    const int64_t start = int32_t(min * kMicro);
    const int64_t step = n > 1 ? int32_t(d * kMicro) : 0;
    for (int32_t i = 0; i < n; ++i) nodes[size_t(i)] = double(start + int64_t(i) * step) / kMicro;
    return nodes;
}

} // namespace

bool Field::GridIsBuildable() const {
    if (!axisOnLattice(Nx, MinX, Dx) || !axisOnLattice(Ny, MinY, Dy) || !axisOnLattice(Nz, MinZ, Dz)) return false;
    unsigned __int128 total = (unsigned __int128)(uint32_t)Nx * (uint32_t)Ny * (uint32_t)Nz;
    return total <= (unsigned __int128)(std::numeric_limits<std::ptrdiff_t>::max() / sizeof(std::complex<double>));
}

uint64_t Field::GridBytes() const {
    return uint64_t(Nx) * uint64_t(Ny) * uint64_t(Nz) * sizeof(std::complex<double>) +
           (uint64_t(Nx) + uint64_t(Ny) + uint64_t(Nz)) * sizeof(double);
}

void Field::PrepareGrid() {
    X = axisNodes(Nx, MinX, Dx);
    Y = axisNodes(Ny, MinY, Dy);
    Z = axisNodes(Nz, MinZ, Dz);
    Value.assign(size_t(Nx) * size_t(Ny) * size_t(Nz), std::complex<double>(0, 0));
    report(msg::kGridSize, {std::to_string(int64_t(Nx) * Ny * Nz)});
}

double Field::Abs(int i, int j, int k) const { return std::abs(Value[index(i, j, k)]); }

double Field::MaxValue() {
    // The largest modulus does not depend on the visiting order: walk the
    // storage. A modulus that is not a number never wins.
    double m = 0;
    for (const auto &v : Value) {
        double a = std::abs(v);
        if (a >= m) m = a;
    }
    MainMaxValue = m;
    return m;
}

double Field::NormalisingFactor() {
    // An all-zero field stays all zero rather than turning into NaN.
    const double m = MaxValue();
    return m != 0 ? 1 / m : 1;
}

std::array<int32_t, 3> Field::IndexesOfMaxValue() const {
    double m = 0;
    std::array<int32_t, 3> at{0, 0, 0};
    for (int i = 0; i < Nx; ++i)
        for (int j = 0; j < Ny; ++j)
            for (int k = 0; k < Nz; ++k) {
                double a = Abs(i, j, k);
                if (a >= m) {
                    m = a;
                    at = {i, j, k};
                }
            }
    return at;
}

} // namespace ovik
