#pragma once
// Probing the 3D views' frames: where a scene point lands in a grabbed frame and
// whether a pixel has a given colour, with room for the software rasteriser's
// rounding. Set TESK_FRAME_DIR to keep every grabbed frame as a PNG for a look.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector3D>

class Scene3D;

namespace tesk_test {

// The pixel (image coordinates, top-left origin) where a scene point is drawn with
// the view's current camera and size.
QPoint scenePixel(const Scene3D &view, const QVector3D &p);

// Repaints the shown view and grabs its frame; `name` labels the saved PNG.
QImage grabScene(Scene3D &view, const QString &name);

// Colour of `image` at `pixel` within `tolerance` per channel of `want`.
bool colourNear(const QImage &image, QPoint pixel, const QColor &want, int tolerance = 12);
// The same as a readable message for QVERIFY2.
QByteArray colourReport(const QImage &image, QPoint pixel, const QColor &want);

// The translucent green of the calculation planes blended over a background.
QColor planeOver(const QColor &background);

} // namespace tesk_test
