#pragma once
// Records Pondrix's tests and benchmarks both build: a bowl without elements,
// water, and a grid of equal steps. No test framework, so the benchmarks can
// use them.

#include <string>

#include "ovik/array.h"
#include "ovik/field.h"

namespace pondrix_test {

// A bowl of the given aperture and curvature radius with pistons of radius a at
// frequency f, and no elements yet.
inline ovik::Array bowlArray(double aperture, double R, double a, double f) {
    ovik::Array arr;
    arr.Aperture = aperture;
    arr.CurvatureRadius = R;
    arr.ElementRadius = a;
    arr.Frequency = f;
    return arr;
}

inline ovik::Medium waterMedium() {
    ovik::Medium m;
    m.Name = "water";
    m.Density = 1000;
    m.SpeedOfSound = 1500;
    return m;
}

// A grid of the given type, nodes prepared.
inline ovik::Field grid(const std::string &type, int nx, int ny, int nz, double minX, double minY, double minZ,
                        double dx, double dy, double dz) {
    ovik::Field f;
    f.Type = type;
    f.Nx = nx;
    f.Ny = ny;
    f.Nz = nz;
    f.MinX = minX;
    f.MinY = minY;
    f.MinZ = minZ;
    f.Dx = dx;
    f.Dy = dy;
    f.Dz = dz;
    f.PrepareGrid();
    return f;
}

// The same with one step on every axis.
inline ovik::Field stepGrid(const std::string &type, int nx, int ny, int nz, double minX, double minY, double minZ,
                            double step) {
    return grid(type, nx, ny, nz, minX, minY, minZ, step, step, step);
}

} // namespace pondrix_test
