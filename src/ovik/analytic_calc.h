#pragma once
// The analytic model: each element a baffled circular piston whose far field is
// summed with the element's focusing phase. Values are pressures relative to the
// pressure amplitude on the element surface.

#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/wave.h"

#include <complex>
#include <cstdint>
#include <functional>

namespace ovik {

// Fills every value of the field, the grid's rows shared among at most
// procNumber (below 1: the logical processors) threads running at once; prints
// start, progress and end lines when printStat.
void AnalytCalcPressureField(Field &field, int32_t procNumber, const Array &array, const Medium &medium,
                             bool printStat);

// Nodes one worker takes at once in the analytic computations: whole vector
// blocks of every instruction set, and few enough that a plane's rows spread
// over the threads.
inline constexpr int64_t kAnalyticItemNodes = 192;
// Rows of a row shorter than this are computed together, node by node in the
// lanes, rather than each row padded to whole vector blocks.
inline constexpr int32_t kShortRow = 64;

// Consecutive grid rows one worker of an analytic computation takes at once.
int64_t analyticRowsPerItem(const Field &field);

// The frame of a field computation: its start and end messages and its workers,
// the grid's rows shared among them in items of analyticRowsPerItem rows, with
// rows(first, count) filling rows first .. first + count − 1 in storage order
// (row r is row j = r mod Ny of plane k = r / Ny).
void CalcFieldByRows(Field &field, int32_t procNumber, bool printStat,
                     const std::function<void(int64_t firstRow, int64_t rowCount)> &rows);

// The pressure of the steered array at one point. The far field divides by the
// distance, so an element contributes nothing at its own centre.
std::complex<double> AnalytCalcElementsField(const Array &array, double speedOfSound, const Point &fieldPosition);

// Far field of one piston of radius transRadius at distance r and angle theta
// from its axis: -i * amp * e^(i k r), amp = k a^2 / (2 r) * 2 J1(x) / x, x = k a sin(theta).
std::complex<double> circTransducerFarField(double transRadius, double waveNumber, double theta, double r);

double calculateDistance(const Point &p1, const Point &p2);
// Angle between the element's axis and the direction to the point (plain arctangent:
// negative behind the element's plane).
double calculateDegree(const Point &fieldPosition, const Element &element);
// The point in the element's frame; z' along the element's inward normal.
Point calculateLocalFieldPosition(const Point &fieldPosition, const Element &element);

} // namespace ovik
