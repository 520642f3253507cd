#pragma once
// For the 3D views' tests: the array they draw, showing a view with a given
// camera, and probing its frames: where a scene point lands in a grabbed frame and
// whether a pixel has a given colour, with room for the software rasteriser's
// rounding. Set TESK_FRAME_DIR to keep every grabbed frame as a PNG for a look.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QSize>
#include <QVector3D>

#include <initializer_list>

class QWidget;
class Scene3D;

namespace tesk_test {

// Colours of the scene.
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(0, 0, 0);
inline const QColor kBowlInside(238, 81, 74);
inline const QColor kElement(42, 112, 182);

// The array of the scene tests, in a fresh record: R = 13 cm, A = 20 cm, a 2 cm
// hole, one element of 5 mm radius at x = 5 cm, y = 3 cm of the element file
// (stored negated).
void setSceneArray();

// Shows a view at a fixed size; false if it never gets on the screen.
bool showAt(QWidget &view, QSize size);
// The same with the camera turned to xRot, yRot and zoomed by nSca.
bool showView(Scene3D &view, QSize size, float xRot, float yRot, float nSca = 1);

// The pixel (image coordinates, top-left origin) where a scene point is drawn with
// the view's current camera and size.
QPoint scenePixel(const Scene3D &view, const QVector3D &p);

// Repaints the shown view and grabs its frame; `name` labels the saved PNG.
QImage grabScene(Scene3D &view, const QString &name);

// Colour of `image` at `pixel` within `tolerance` per channel of `want`.
bool colourNear(const QImage &image, QPoint pixel, const QColor &want, int tolerance = 12);
// The same as a readable message for QVERIFY2.
QByteArray colourReport(const QImage &image, QPoint pixel, const QColor &want);

// A scene point and the colour the frame must show there.
struct Probe {
    QVector3D at; // scene units
    QColor want;
};
// Checks every probe against the frame, with the view's camera.
void checkProbes(const QImage &frame, const Scene3D &view, std::initializer_list<Probe> probes);

// The translucent green of the calculation planes blended over a background.
QColor planeOver(const QColor &background);

} // namespace tesk_test
