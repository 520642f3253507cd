#pragma once
// Quality-estimation results made by the real calculator for tests: the example
// array's input set with a tiny focus grid (and scanning grid) is written into a
// work folder and the built pondrix runs there as the folder's script runs it.

#include <QByteArray>
#include <QList>
#include <QString>

namespace tesk_test {

// Grid files as the quality windows write them (CR LF, no line end at the end).
QByteArray xyGridFile(double z, int nx, int ny, double xmin, double ymin, double dx, double dy);
QByteArray yzGridFile(double x, int ny, int nz, double ymin, double zmin, double dy, double dz);

// Runs scan-main (side false) or scan-side in `folder` on the focus grid `gridCalc`
// (and the scanning grid `gridScan`); true when pondrix ended with 0 and left calcdone.
bool runEstimation(const QString &folder, bool side, const QByteArray &gridCalc,
                   const QByteArray &gridScan = {});

// The node lines of a field text file: (first coordinate, second coordinate, value),
// after its seven header numbers, which go to `header` when given.
struct TextNode {
    double a, b, v;
};
QList<TextNode> readTextNodes(const QString &path, QList<double> *header = nullptr);

} // namespace tesk_test
