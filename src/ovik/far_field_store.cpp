#include "ovik/far_field_store.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "ovik/analytic_calc.h"
#include "ovik/analytic_kernel.h"
#include "ovik/grid_nodes.h"
#include "ovik/simd.h"

namespace ovik {

namespace {

// Unsteered far field of element e at the nodes (x[i], y[i], z[i]), i < n: the
// piston model of the analytic field without the steering factor, with the same
// handling of a node at the element's centre (no contribution).
void pistonFarField(const AnalyticTerms &t, size_t e, const double *x, const double *y, const double *z, int n,
                    double *re, double *im) {
    for (int i = 0; i < n; ++i) {
        const double dx = x[i] - t.Cx[e], dy = y[i] - t.Cy[e], dz = z[i] - t.Cz[e];
        const double r2 = dx * dx + dy * dy + dz * dz;
        if (!(r2 > 0)) {
            re[i] = im[i] = 0;
            continue;
        }
        const double zp = t.Nx[e] * dx + t.Ny[e] * dy + t.Nz[e] * dz;
        const double sin2 = 1 - zp * zp / r2;
        const double r = std::sqrt(r2);
        const double amp = t.AmplitudeFactor / r * pistonDirectivity(t.DirectivityFactor * (sin2 > 0 ? sin2 : 0));
        const double kr = t.WaveNumber * r;
        re[i] = amp * std::sin(kr);
        im[i] = -amp * std::cos(kr);
    }
}

// Lanes of a group of the store (the steering sum's, whatever the instruction set).
constexpr int kLanes = kStoreLanes;

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Uninitialised memory for the store, on huge pages when it is large enough to
// gain from them; throws std::bad_alloc when there is none.
double *allocateStore(std::size_t bytes) {
    const std::size_t align = bytes >= kHugePage ? kHugePage : 64;
    const std::size_t rounded = (std::max<std::size_t>(bytes, 1) + align - 1) / align * align;
    void *p = std::aligned_alloc(align, rounded);
    if (!p)
        throw std::bad_alloc();
    if (bytes >= kHugePage)
        madvise(p, rounded, MADV_HUGEPAGE); // a hint: without it the pages are just smaller
    return static_cast<double *>(p);
}

// Nodes of a full item, and lane groups of its block (the extra lanes hold zeros).
int64_t itemNodes(const Field &grid) { return analyticRowsPerItem(grid) * std::max<int64_t>(grid.Nx, 0); }
std::size_t laneGroups(const Field &grid) { return std::size_t((itemNodes(grid) + kLanes - 1) / kLanes); }
std::size_t itemCount(const Field &grid) {
    const int64_t rows = int64_t(std::max(grid.Ny, 0)) * std::max(grid.Nz, 0), per = analyticRowsPerItem(grid);
    return std::size_t((rows + per - 1) / per);
}

} // namespace

std::size_t ElementFarFields::bytesNeeded(const Field &grid, const Array &array) {
    return laneGroups(grid) * kLanes * itemCount(grid) * array.Elements.size() * 2 * sizeof(double);
}

ElementFarFields::ElementFarFields(const Field &grid, const Array &array, double speedOfSound)
    : m_grid(grid), m_terms(makeAnalyticTerms(array, speedOfSound)),
      m_elements(static_cast<int>(array.Elements.size())), m_rowsPerItem(analyticRowsPerItem(grid)),
      m_itemSize(laneGroups(grid) * kLanes * 2 * array.Elements.size()),
      m_store(allocateStore(bytesNeeded(grid, array))), m_steerRe(m_elements), m_steerIm(m_elements) {}

void ElementFarFields::Release::operator()(double *p) const { std::free(p); }

const double *ElementFarFields::itemBlock(int64_t firstRow) const {
    return m_store.get() + std::size_t(firstRow / m_rowsPerItem) * m_itemSize;
}

double *ElementFarFields::itemBlock(int64_t firstRow) {
    return m_store.get() + std::size_t(firstRow / m_rowsPerItem) * m_itemSize;
}

void ElementFarFields::fillRows(int64_t firstRow, int64_t rowCount) {
    const int64_t nx = m_grid.Nx;
    const int n = int(rowCount * nx);
    const int groups = (n + kLanes - 1) / kLanes;
    double *block = itemBlock(firstRow);
    NodeCoordinates nodes;
    nodes.fill(m_grid, firstRow * nx, rowCount * nx);
    std::vector<double> re(std::size_t(groups) * kLanes, 0.0), im(std::size_t(groups) * kLanes, 0.0);
    for (int e = 0; e < m_elements; ++e) {
        pistonFarField(m_terms, std::size_t(e), nodes.X.data(), nodes.Y.data(), nodes.Z.data(), n, re.data(),
                       im.data());
        for (int g = 0; g < groups; ++g) {
            double *lanes = block + (std::size_t(g) * m_elements + e) * 2 * kLanes;
            std::copy_n(re.data() + g * kLanes, kLanes, lanes);
            std::copy_n(im.data() + g * kLanes, kLanes, lanes + kLanes);
        }
    }
}

void ElementFarFields::setSteering(const Array &array) {
    for (int e = 0; e < m_elements; ++e) {
        const double phase = m_terms.WaveNumber * array.Elements[e].PhaseShift;
        m_steerRe[e] = std::cos(phase);
        m_steerIm[e] = -std::sin(phase);
    }
}

void ElementFarFields::sumRows(int64_t firstRow, int64_t rowCount, std::complex<double> *out) const {
    const int n = int(rowCount * m_grid.Nx);
    simd().steerAndSum(itemBlock(firstRow), m_elements, n, (n + kLanes - 1) / kLanes, m_steerRe.data(),
                       m_steerIm.data(), reinterpret_cast<double *>(out));
}

} // namespace ovik
