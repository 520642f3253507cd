/*
 * Keeps a count of grids in existence: both constructors add one, the destructor removes one, and
 * the defaulted assignment leaves the count unchanged.
 */
#include "files/grid.h"

#include <atomic>

namespace {
// Atomic, so grids may be made and destroyed on different threads.
std::atomic<int> liveGrids{0};
} // namespace

Grid::Grid(int nx, int ny, double dx, double dy, double xmin, double xmax, double ymin,
           double ymax)
    : dX(dx), dY(dy), Xmin(xmin), Xmax(xmax), Ymin(ymin), Ymax(ymax), Nx(nx), Ny(ny)
{
    ++liveGrids;
}

Grid::Grid(const Grid &other)
    : dX(other.dX), dY(other.dY), Xmin(other.Xmin), Xmax(other.Xmax), Ymin(other.Ymin),
      Ymax(other.Ymax), Nx(other.Nx), Ny(other.Ny)
{
    ++liveGrids;
}

Grid::~Grid() { --liveGrids; }

int Grid::liveCount() { return liveGrids; }
