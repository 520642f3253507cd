#include "ovik/output_text.h"

#include "ovik/field.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"

#include <cmath>

namespace ovik {

void writeSizesTxtLumo(OutFile &file, std::initializer_list<double> numbers) {
    for (double v : numbers) file.write(formatFixed(v) + "\r\n");
}

void writeValuesTxt(OutFile &file, double val1, double val2, double val3) {
    file.write(formatFixed(val1) + " " + formatFixed(val2) + " " + formatFixed(val3) + "\r\n");
}

namespace {

void sayStart() {
    report(msg::kTxtStart);
}

void sayEnd() {
    report(msg::kTxtEnd);
}

// One plane file: `outer` and `inner` are the node lists of the first and second
// axis, `value(a, b)` the modulus of the node at outer index a and inner index b.
// The header needs the first and last node of both axes and the plane index
// must name a node, so a grid without them gets no file at all.
template <class ValueAt>
void writePlane(const char *name, const std::vector<double> &outer, double dOuter, const std::vector<double> &inner,
                double dInner, bool planeExists, Field &field, ValueAt value) {
    sayStart();
    if (outer.empty() || inner.empty() || !planeExists) {
        report(msg::kTxtNoNodes);
        sayEnd();
        return;
    }
    OutFile file = createTxtFileInOutDir(name);
    double m = field.MaxValue();
    writeSizesTxtLumo(file, {outer.front(), dOuter, outer.back(), inner.front(), dInner, inner.back(), m});
    for (size_t a = 0; a < outer.size(); ++a)
        for (size_t b = 0; b < inner.size(); ++b) writeValuesTxt(file, outer[a], inner[b], value(a, b));
    file.close();
    sayEnd();
}

} // namespace

void Field::PrintAbsFieldXYtxtLumo(int pointOnZ) {
    writePlane("AbsField_XY", X, Dx, Y, Dy, pointOnZ >= 0 && pointOnZ < Nz, *this,
               [&](size_t i, size_t j) { return Abs(int(i), int(j), pointOnZ); });
}

void Field::PrintAbsFieldXZtxtLumo(int pointOnY) {
    writePlane("AbsField_XZ", X, Dx, Z, Dz, pointOnY >= 0 && pointOnY < Ny, *this,
               [&](size_t i, size_t k) { return Abs(int(i), pointOnY, int(k)); });
}

void Field::PrintAbsFieldYZtxtLumo(int pointOnX) {
    writePlane("AbsField_YZ", Y, Dy, Z, Dz, pointOnX >= 0 && pointOnX < Nx, *this,
               [&](size_t j, size_t k) { return Abs(pointOnX, int(j), int(k)); });
}

void Field::PrintAbsFieldTxtLumo() {
    sayStart();
    if (Type == "xy")
        PrintAbsFieldXYtxtLumo(0);
    else if (Type == "xz")
        PrintAbsFieldXZtxtLumo(0);
    else if (Type == "yz")
        PrintAbsFieldYZtxtLumo(0);
    sayEnd();
}

} // namespace ovik
