#pragma once
// A computed plane as the result plots hold it, and the plain record of its grid.

#include <vector>

using VDOUB = std::vector<double>;  // one row of a plane
using VDOUB2 = std::vector<VDOUB>;  // one plane: I rows of J values
using VDOUB3 = std::vector<VDOUB2>; // a plane result: [0] horizontal coordinate,
                                    // [1] vertical coordinate, [2] value of node (i, j)

// Grid of a plane: the first axis is the plot's horizontal one (x, or z on the
// axial plane), the second the vertical one (y, or r). The record enforces nothing.
// Every grid has one owner (a run's page, a result window, a plot); the count of
// grids in existence shows that a closed result window leaves none behind.
class Grid {
public:
    Grid(int nx, int ny, double dx, double dy, double xmin, double xmax, double ymin,
         double ymax);
    Grid(const Grid &other);
    Grid &operator=(const Grid &other) = default;
    ~Grid();

    static int liveCount();

    double dX;
    double dY;
    double Xmin;
    double Xmax;
    double Ymin;
    double Ymax;
    int Nx;
    int Ny;
};
