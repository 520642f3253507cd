/*
 * Builds and edits the bowl's element list. AddElement places elements, deriving each one's
 * orientation, and the turn-off list removes elements by ID. RequireElementsLeft refuses an empty
 * result, and SetFocus stores each element's distance to the focus.
 */
#include "ovik/array.h"

#include "ovik/input.h"
#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"

#include <algorithm>
#include <cmath>

namespace ovik {

void Element::CalcElementParameters(double arrayCurvatureRadius) {
    // φ runs from +y towards +x, so (X, Y) = ρ (sin φ, cos φ).
    double rho = std::hypot(Center.X, Center.Y);
    if (rho != 0) {
        CosPhi = Center.Y / rho;
        SinPhi = Center.X / rho;
    } else {
        CosPhi = 1;
        SinPhi = 0;
    }
    // Offsets to the centre of curvature: an element at (0.06, 0, 0.02) with R = 0.1 gives h =
    // 0.08, d = 0.1, cos γ = 0.8 and sin γ = 0.6.
    double h = arrayCurvatureRadius - Center.Z;
    double d = std::hypot(rho, h);
    if (d != 0) {
        CosGamma = h / d;
        SinGamma = rho / d;
    } else {
        CosGamma = 1;
        SinGamma = 0;
    }
}

Element Array::NewElementOfArray(int32_t id, double x, double y, double z) const {
    Element e;
    e.ID = id;
    e.Center = {x, y, z};
    e.CalcElementParameters(CurvatureRadius);
    return e;
}

void Array::AddElement(int32_t id, double x, double y) {
    // Counted before the checks, so refused elements are included.
    ++ElementsRead;
    double rho = std::hypot(x, y);
    double R = CurvatureRadius;
    // Written as "not within" so that a position or size that is not a number is refused too.
    if (!(rho <= Aperture / 2) || !(rho <= R)) {
        report(msg::kWrongElement, {std::to_string(id), shortestNumber(x), shortestNumber(y), shortestNumber(Aperture / 2)});
        ++ElementsOutside;
        return;
    }
    // On the rim (rho == R) rounding can make the radicand a hair negative.
    double z = R - std::sqrt(std::max(0.0, R * R - x * x - y * y));
    Elements.push_back(NewElementOfArray(id, x, y, z));
}

bool Array::RemoveElementByID(int32_t id) {
    for (auto it = Elements.begin(); it != Elements.end(); ++it) {
        if (it->ID == id) {
            // Only the first element with that ID is removed.
            Elements.erase(it);
            return true;
        }
    }
    return false;
}

void Array::RemoveElementsByIDs(const std::string &path) {
    auto ids = ReadTurnOffElementsFromFile(path);
    if (ids.empty()) return;
    for (int32_t id : ids)
        if (RemoveElementByID(id)) ++ElementsTurnedOff;
    std::string n = std::to_string(Elements.size());
    report(msg::kElementsDeleted, {n});
}

void Array::RequireElementsLeft(const std::string &elementsFile, const std::string &turnOffFile) const {
    if (!Elements.empty()) return;
    const std::initializer_list<std::string> counts = {std::to_string(ElementsRead), std::to_string(ElementsOutside),
                                                       std::to_string(ElementsTurnedOff)};
    // The file that left nothing: the turn-off list when it turned the last
    // elements off, else the one that gave none inside the aperture.
    const bool listEmptiedIt = ElementsTurnedOff > 0;
    const msg::Message &wrong = listEmptiedIt ? msg::kWrongTurnOffList : msg::kWrongArray;
    const std::string &file = listEmptiedIt ? turnOffFile : elementsFile;
    throw InputError(fill(msg::kFileRefused.en, {wrong.en, file, fill(msg::kNoElementLeft.en, counts)}),
                     fill(msg::kFileRefused.ru, {wrong.ru, file, fill(msg::kNoElementLeft.ru, counts)}));
}

void Array::SetFocus(double fX, double fY, double fZ) {
    for (auto &e : Elements) {
        double dx = fX - e.Center.X, dy = fY - e.Center.Y, dz = fZ - e.Center.Z;
        // makeAnalyticTerms and setSteering copy this value, so anything built from it earlier
        // keeps the old focus.
        e.PhaseShift = std::sqrt(dx * dx + dy * dy + dz * dz);
    }
}

} // namespace ovik
