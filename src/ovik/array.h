#pragma once
// The phased array: a spherical bowl (apex at the origin, axis +z, centre of
// curvature at (0, 0, R)) carrying circular pistons of one radius. Lengths in m.

#include <cstdint>
#include <string>
#include <vector>

namespace ovik {

struct Point {
    double X = 0, Y = 0, Z = 0;
};

struct Element {
    int32_t ID = 0;         // zero-based line position in the element file
    Point Center;           // centre on the bowl
    double CosPhi = 1, SinPhi = 0;     // azimuth, from +y towards +x
    double CosGamma = 1, SinGamma = 0; // tilt of the element axis against the bowl axis
    double PhaseShift = 0;  // distance from the centre to the current focus (m, not an angle)

    // Fills the orientation from Center for a bowl of the given curvature radius.
    void CalcElementParameters(double arrayCurvatureRadius);
};

struct Array {
    std::string Name;
    double Aperture = 0;        // bowl diameter
    double CurvatureRadius = 0; // R
    double ElementRadius = 0;
    double Frequency = 0;       // Hz
    std::vector<Element> Elements;
    // What became of the elements given: placed or refused by AddElement,
    // removed by the turn-off list.
    int32_t ElementsRead = 0, ElementsOutside = 0, ElementsTurnedOff = 0;

    // Places an element whose centre projects to (x, y); refuses (with a message)
    // one outside the aperture or beyond R.
    void AddElement(int32_t id, double x, double y);
    Element NewElementOfArray(int32_t id, double x, double y, double z) const;
    // Whether an element of that ID was there to remove.
    bool RemoveElementByID(int32_t id);
    void RemoveElementsByIDs(const std::string &path);
    void SetFocus(double fX, double fY, double fZ);
    // Refuses (InputError) an array with no element left after reading, the
    // aperture check and the turn-off list: its field would be zero everywhere,
    // a result never computed. The refusal names `turnOffFile` when the list
    // turned the last elements off, `elementsFile` (what gave the elements)
    // when none was read or the aperture left none.
    void RequireElementsLeft(const std::string &elementsFile, const std::string &turnOffFile) const;

    // Readers of the element file and the focus file; the latter returns the focus.
    void AddElementsFromFile(const std::string &path);
    Point SetFocusFromFile(const std::string &path);
};

struct Medium {
    std::string Name;
    double Density = 0;      // kept, used by no model
    double SpeedOfSound = 0; // m/s
};

} // namespace ovik
