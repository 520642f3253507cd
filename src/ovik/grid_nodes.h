#pragma once
// The coordinates of a run of a grid's nodes in storage order (x fastest, then
// y, then z), for the kernels that take nodes of any shape.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ovik/field.h"

namespace ovik {

struct NodeCoordinates {
    std::vector<double> X, Y, Z;

    // Nodes first .. first + count − 1 of the grid.
    void fill(const Field &grid, int64_t first, int64_t count) {
        X.resize(size_t(count));
        Y.resize(size_t(count));
        Z.resize(size_t(count));
        const int64_t nx = grid.Nx, ny = grid.Ny;
        for (int64_t n = 0; n < count; ++n) {
            const int64_t node = first + n, row = node / nx;
            X[size_t(n)] = grid.X[size_t(node % nx)];
            Y[size_t(n)] = grid.Y[size_t(row % ny)];
            Z[size_t(n)] = grid.Z[size_t(row / ny)];
        }
    }
};

} // namespace ovik
