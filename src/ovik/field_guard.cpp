#include "ovik/field_guard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ovik/analytic_kernel_coeffs.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/run_error.h"
#include "ovik/textform.h"
#include "ovik/wave.h"

namespace ovik {

namespace {

constexpr uint64_t kExponentBits = 0x7FF0000000000000ULL;

// Whether any of the n doubles is an infinity or not a number (all exponent bits
// set): integer tests only, so the loop runs in the vector lanes.
bool anyNonFinite(const double *v, size_t n) {
    uint64_t found = 0;
    for (size_t i = 0; i < n; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &v[i], sizeof bits);
        found |= uint64_t((bits & kExponentBits) == kExponentBits);
    }
    return found != 0;
}

bool onAnElementCentre(const Array &array, double x, double y, double z) {
    for (const Element &e : array.Elements) {
        const double dx = x - e.Center.X, dy = y - e.Center.Y, dz = z - e.Center.Z;
        // The analytic kernels' own test of a node at the centre.
        if (!(dx * dx + dy * dy + dz * dz >= kernelcoeffs::kCentreR2)) return true;
    }
    return false;
}

} // namespace

int64_t firstNonFiniteNode(const Field &field, const Array &array) {
    const size_t nodes = field.Value.size();
    const size_t nx = size_t(std::max(field.Nx, 1)), ny = size_t(std::max(field.Ny, 1));
    const double *values = reinterpret_cast<const double *>(field.Value.data());
    constexpr size_t kBlock = 1024; // nodes tested at once before any is looked at alone
    for (size_t start = 0; start < nodes; start += kBlock) {
        const size_t n = std::min(kBlock, nodes - start);
        if (!anyNonFinite(values + 2 * start, 2 * n)) continue;
        for (size_t node = start; node < start + n; ++node) {
            if (!anyNonFinite(values + 2 * node, 2)) continue;
            const size_t i = node % nx, j = node / nx % ny, k = node / nx / ny;
            if (!onAnElementCentre(array, field.X[i], field.Y[j], field.Z[k])) return int64_t(node);
        }
    }
    return -1;
}

void RequireFiniteField(const Field &field, const Array &array, const Medium &medium, const FieldFocus &focus) {
    const int64_t node = firstNonFiniteNode(field, array);
    if (node < 0) return;
    const size_t nx = size_t(field.Nx), ny = size_t(field.Ny);
    const size_t i = size_t(node) % nx, j = size_t(node) / nx % ny, k = size_t(node) / nx / ny;
    const std::complex<double> v = field.Value[size_t(node)];
    auto number = [](double x) { return shortestNumber(x); };
    const std::string where[] = {std::to_string(i),  std::to_string(j),  std::to_string(k),  number(field.X[i]),
                                 number(field.Y[j]), number(field.Z[k]), number(v.real()), number(v.imag())};
    // One channel's text: the node, then what it was computed from.
    auto text = [&](auto channel) {
        std::string from = fill(channel(msg::kFieldInputs),
                                {number(array.Aperture), number(array.CurvatureRadius), number(array.ElementRadius),
                                 number(array.Frequency), number(medium.SpeedOfSound),
                                 number(waveNumber(array.Frequency, medium.SpeedOfSound)),
                                 std::to_string(array.Elements.size())});
        if (focus.kind == FieldFocus::Kind::Point)
            from += fill(channel(msg::kFieldFocus), {number(focus.at.X), number(focus.at.Y), number(focus.at.Z)});
        else if (focus.kind == FieldFocus::Kind::EachNode)
            from += channel(msg::kFieldFocusAtNode);
        return fill(channel(msg::kFieldNotFinite),
                    {where[0], where[1], where[2], where[3], where[4], where[5], where[6], where[7], from});
    };
    throw RunError(kExitBadInput, text([](const msg::Message &m) { return m.en; }),
                   text([](const msg::Message &m) { return m.ru; }));
}

} // namespace ovik
