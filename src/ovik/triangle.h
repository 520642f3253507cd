#pragma once
// A small flat piece of the bowl surface for the numeric Rayleigh sum, and the
// structure-of-arrays copy of a triangle list that the per-node sum streams through.

#include <cstddef>
#include <vector>

#include "ovik/array.h"

namespace ovik {

struct triangle {
    Point V1, V2, V3; // corners
    Point Center;     // centroid
    double Area = 0;  // m²

    // Center = mean of the three corners.
    void computeCentroids();
    // Area by Heron's formula from the three 3D edge lengths.
    void computeArea();
    // Lifts every corner onto the bowl: z = R - sqrt(R² - x² - y²).
    void projectOnArray(double arrayCurvatureRadius);
    // Whether the (flat) centroid lies over one of the array's elements: inside the
    // element disk's projection onto the aperture plane (strict comparisons).
    bool isNeed(const Array &array) const;
};

// A kept triangle as the Rayleigh sum needs it: its centroid and its area.
struct TriangleCentroid {
    double X, Y, Z, Area;
};

// The centroids and areas of a triangle list, one contiguous array per quantity.
// The arrays are padded to a whole number of kPad entries with copies of the
// last centroid and area 0, so vector code reads whole blocks; Count is the
// number of real triangles.
struct TriangleSoA {
    static constexpr std::size_t kPad = 16;
    std::vector<double> X, Y, Z, Area;
    std::size_t Count = 0;
    // Bounding box of the centroids: min X, max X, min Y, max Y, min Z, max Z.
    double Box[6] = {0, 0, 0, 0, 0, 0};

    TriangleSoA() = default;
    explicit TriangleSoA(const std::vector<triangle> &tris);
    // The lists one after another, as if joined.
    explicit TriangleSoA(const std::vector<const std::vector<TriangleCentroid> *> &parts);
    std::size_t paddedCount() const { return X.size(); }
};

} // namespace ovik
