#pragma once
// Numeric Rayleigh field: the element-covered part of the bowl is cut into small
// triangles, and every node sums the spherical waves of all of them, all elements
// in phase.

#include <complex>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/triangle.h"

namespace ovik {

// Fills every value of field with the pressure relative to the surface pressure
// amplitude; returns when all are written. The triangulation and the grid's rows
// are shared among at most procNumber threads at once (< 1: the number of
// logical processors).
void NumericCalcPressureField(Field &field, int32_t procNumber, const Array &array,
                              const Medium &medium, int32_t numberOfTrisOnLine, bool printStat);

// Triangulation of the element-covered bowl: m = N / 2 squares per side of the
// aperture square, two triangles per square, kept when their flat centroid lies
// over an element, then lifted onto the bowl; the rows of squares are shared
// among ThreadLimit() threads and joined in order. Prints nothing.
std::vector<triangle> sliceOnTrisProper(const Array &array, int32_t numberOfTrisOnLine);

// -i k / 2π · Σ Area / r · e^(i k r), r the distance from each triangle's centroid
// to point. A node on a centroid gets that triangle's exact self-contribution
// (see raleigh::selfTerm) in place of the division by zero.
// This one is the plain scalar sum in list order, the reference for the fast one.
std::complex<double> sumUpRaleigh(const std::vector<triangle> &tris, const Point &point,
                                  double waveNumber);
// The same sum through the instruction set chosen for this CPU (simd.h).
std::complex<double> sumUpRaleigh(const TriangleSoA &tris, const Point &point, double waveNumber);
// The same for several nodes at once (each pass over the triangles serves a few
// nodes, which halves or quarters the memory traffic); values[i] for node i.
void sumUpRaleigh(const TriangleSoA &tris, const double *x, const double *y, const double *z,
                  std::size_t nodes, double waveNumber, std::complex<double> *values);

namespace raleigh {

// ∫ e^(ikr)/r dA over a disk of the triangle's area centred on the node:
// 2π (e^(ikρ) − 1) / (ik) with ρ = sqrt(area / π); 2πρ when k = 0.
void selfTerm(double area, double k, double &re, double &im);

} // namespace raleigh

} // namespace ovik
