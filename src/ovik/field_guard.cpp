#include "ovik/field_guard.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ovik/field_analyzer.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/run_error.h"
#include "ovik/textform.h"
#include "ovik/wave.h"

namespace ovik {

namespace {

constexpr uint64_t kExponentBits = 0x7FF0000000000000ULL;
// Below this exponent a part is smaller than 2^1023, so the modulus of two such
// parts is below 2^1023.5 and finite; at or above it (an infinity, not a
// number, or a part near the largest double) the node is looked at alone.
constexpr uint64_t kLargeExponent = 0x7FE0000000000000ULL;

// Whether any of the n doubles is at least 2^1023 in size or not a finite
// number: integer tests only, so the loop runs in the vector lanes.
bool anyLarge(const double *v, size_t n) {
    uint64_t found = 0;
    for (size_t i = 0; i < n; ++i) {
        uint64_t bits;
        std::memcpy(&bits, &v[i], sizeof bits);
        found |= uint64_t((bits & kExponentBits) >= kLargeExponent);
    }
    return found != 0;
}

bool nodeIsFinite(std::complex<double> v) {
    return std::isfinite(v.real()) && std::isfinite(v.imag()) && std::isfinite(std::abs(v));
}

std::string number(double x) { return shortestNumber(x); }

// What a field was computed from, in one channel's words (`channel` picks the
// English or the Russian text of a message).
template <class Channel>
std::string inputsText(Channel channel, const Array &array, const Medium &medium) {
    return fill(channel(msg::kFieldInputs),
                {number(array.Aperture), number(array.CurvatureRadius), number(array.ElementRadius),
                 number(array.Frequency), number(medium.SpeedOfSound),
                 number(waveNumber(array.Frequency, medium.SpeedOfSound)), std::to_string(array.Elements.size())});
}

// Throws the refusal, its text built for each channel by `text`.
template <class Text>
[[noreturn]] void refuse(Text text) {
    throw RunError(kExitBadInput, text([](const msg::Message &m) { return m.en; }),
                   text([](const msg::Message &m) { return m.ru; }));
}

} // namespace

// No node is excepted, not even one on an element's centre: no model makes an
// element's own term non-finite there (the analytic kernels leave that element
// out at its centre, the numeric model sums over surface patches with no centre
// node, the exact solution has no elements), so a value that is not finite at
// such a node comes from the other elements' overflow and is as wrong as any.
int64_t firstNonFiniteNode(const Field &field) {
    const size_t nodes = field.Value.size();
    const double *values = reinterpret_cast<const double *>(field.Value.data());
    constexpr size_t kBlock = 1024; // nodes tested at once before any is looked at alone
    for (size_t start = 0; start < nodes; start += kBlock) {
        const size_t n = std::min(kBlock, nodes - start);
        if (!anyLarge(values + 2 * start, 2 * n)) continue;
        for (size_t node = start; node < start + n; ++node)
            if (!nodeIsFinite(field.Value[node])) return int64_t(node);
    }
    return -1;
}

int64_t firstNonFiniteScaledNode(const Field &field, double factor) {
    for (size_t node = 0; node < field.Value.size(); ++node)
        if (!std::isfinite(std::abs(field.Value[node]) * factor)) return int64_t(node);
    return -1;
}

void RequireFiniteField(Field &field, const Array &array, const Medium &medium, const FieldFocus &focus,
                        bool normalised) {
    int64_t node = firstNonFiniteNode(field);
    double factor = 1;
    const msg::Message *what = nullptr;
    if (node >= 0) {
        const std::complex<double> v = field.Value[size_t(node)];
        what = std::isfinite(v.real()) && std::isfinite(v.imag()) ? &msg::kModulusNotFinite : &msg::kFieldNotFinite;
    } else if (normalised) {
        factor = field.NormalisingFactor();
        node = firstNonFiniteScaledNode(field, factor);
        what = &msg::kNormalisedNotFinite;
    }
    if (node < 0) return;
    const size_t nx = size_t(field.Nx), ny = size_t(field.Ny);
    const size_t i = size_t(node) % nx, j = size_t(node) / nx % ny, k = size_t(node) / nx / ny;
    const std::complex<double> v = field.Value[size_t(node)];
    // The value as the message shows it: its parts, or its modulus and the
    // largest modulus it is divided by.
    const std::string value[] = {number(v.real()), number(v.imag()), number(std::abs(v))};
    const std::string scaled[] = {number(std::abs(v)), number(field.MainMaxValue), number(std::abs(v) * factor)};
    const std::string *shown = what == &msg::kNormalisedNotFinite ? scaled : value;
    const std::string where[] = {std::to_string(i), std::to_string(j), std::to_string(k),
                                 number(field.X[i]), number(field.Y[j]), number(field.Z[k])};
    // One channel's text: the node, then what it was computed from.
    auto text = [&](auto channel) {
        std::string from = inputsText(channel, array, medium);
        if (focus.kind == FieldFocus::Kind::Point)
            from += fill(channel(msg::kFieldFocus), {number(focus.at.X), number(focus.at.Y), number(focus.at.Z)});
        else if (focus.kind == FieldFocus::Kind::EachNode)
            from += channel(msg::kFieldFocusAtNode);
        if (what == &msg::kFieldNotFinite)
            return fill(channel(*what), {where[0], where[1], where[2], where[3], where[4], where[5], shown[0],
                                         shown[1], from});
        return fill(channel(*what), {where[0], where[1], where[2], where[3], where[4], where[5], shown[0], shown[1],
                                     shown[2], from});
    };
    refuse(text);
}

void RequireFiniteSideMaxRow(const SideMaxRow &row, const std::array<int, 3> &focusNode, const Array &array,
                             const Medium &medium) {
    const auto values = sideMaxRowValues(row);
    const auto column = std::find_if(values.begin(), values.end(), [](double v) { return !std::isfinite(v); });
    if (column == values.end()) return;
    const size_t c = size_t(column - values.begin());
    const std::string at[] = {std::to_string(focusNode[0]), std::to_string(focusNode[1]), std::to_string(focusNode[2]),
                              number(row.focusX), number(row.focusY), number(row.focusZ)};
    // The ratio first, the scan's result: with the two maxima it divides.
    if (!std::isfinite(row.ratio))
        refuse([&](auto channel) {
            return fill(channel(msg::kRatioNotFinite), {at[0], at[1], at[2], at[3], at[4], at[5], number(row.sideMax),
                                                        number(row.mainMax), number(row.ratio),
                                                        inputsText(channel, array, medium)});
        });
    refuse([&](auto channel) {
        return fill(channel(msg::kSideMaxColumnNotFinite),
                    {kSideMaxColumns[c], at[0], at[1], at[2], at[3], at[4], at[5], number(*column), number(row.sideX),
                     number(row.sideY), number(row.sideZ), inputsText(channel, array, medium)});
    });
}

} // namespace ovik
