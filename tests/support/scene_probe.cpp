/*
 * Helpers for checking Scene3D's drawn frame. They load a one-element array into the global
 * wizard, show the view and set its rotation and scale, and project a scene point to the pixel it
 * should land on. They also grab the frame, saving it as a PNG when TESK_FRAME_DIR is set, and
 * compare pixel colours channel by channel within a tolerance, reporting through QVERIFY2.
 */
#include "scene_probe.h"

#include "array/scene3D.h"
#include "wizard/wizard_state.h"

#include <QDir>
#include <QMatrix4x4>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tesk_test {

void setSceneArray()
{
    wizard = WizardState();
    wizard.R = 0.13f;
    wizard.A = 0.2;
    wizard.rotv = 0.02;
    wizard.r = 0.005;
    // One element at x = 0.05, -y = -0.03 m.
    wizard.Elem = {{0.05, -0.03}};
}

bool showAt(QWidget &view, QSize size)
{
    view.resize(size);
    view.show();
    // Returns false when the window is not exposed within QTest's wait.
    return QTest::qWaitForWindowExposed(&view);
}

bool showView(Scene3D &view, QSize size, float xRot, float yRot, float nSca)
{
    if (!showAt(view, size))
        return false;
    view.xRot = xRot;
    view.yRot = yRot;
    view.nSca = nSca;
    return true;
}

QPoint scenePixel(const Scene3D &view, const QVector3D &p)
{
    // The same transform the view applies, then the orthographic projection in
    // which the shorter side spans -1 ... 1.
    QMatrix4x4 m;
    // QMatrix4x4 composes right to left, so a point is rotated about z, then y, then x, then
    // translated and scaled. Changing the order moves the expected pixel.
    m.scale(view.nSca);
    m.translate(0, view.zTra, 0);
    m.rotate(view.xRot, 1, 0, 0);
    m.rotate(view.yRot, 0, 1, 0);
    m.rotate(view.zRot, 0, 0, 1);
    const QVector3D e = m.map(p);
    const double w = view.width(), h = view.height();
    // For a 400 × 300 view, half is 150. A point mapped to (1, 0) lands at x = 200 + 150 = 350 and
    // y = 150.
    const double half = std::min(w, h) / 2;
    const double x = w / 2 + e.x() * half;
    const double y = h / 2 - e.y() * half;
    // floor, not truncation, keeps coordinates just left of or above the image negative instead of
    // rounding them to 0.
    return QPoint(int(std::floor(x)), int(std::floor(y)));
}

QImage grabScene(Scene3D &view, const QString &name)
{
    view.updateGL();
    QImage image = view.grabFrameBuffer();
    // An unset or empty variable saves nothing.
    if (const char *dir = std::getenv("TESK_FRAME_DIR"); dir && *dir)
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath(name + QStringLiteral(".png")));
    return image;
}

bool colourNear(const QImage &image, QPoint pixel, const QColor &want, int tolerance)
{
    // A pixel outside the image never matches, so colourNear returns false for it.
    if (!image.rect().contains(pixel))
        return false;
    const QColor got = image.pixelColor(pixel);
    return std::abs(got.red() - want.red()) <= tolerance &&
           std::abs(got.green() - want.green()) <= tolerance &&
           std::abs(got.blue() - want.blue()) <= tolerance;
}

QByteArray colourReport(const QImage &image, QPoint pixel, const QColor &want)
{
    const QColor got = image.rect().contains(pixel) ? image.pixelColor(pixel) : QColor();
    return QStringLiteral("pixel (%1, %2): got (%3, %4, %5), want (%6, %7, %8)")
        .arg(pixel.x()).arg(pixel.y())
        .arg(got.red()).arg(got.green()).arg(got.blue())
        .arg(want.red()).arg(want.green()).arg(want.blue())
        .toUtf8();
}

void checkProbes(const QImage &frame, const Scene3D &view, std::initializer_list<Probe> probes)
{
    for (const Probe &p : probes) {
        const QPoint px = scenePixel(view, p.at);
        // A failing QVERIFY2 returns from checkProbes, so later probes in the list are not
        // checked.
        QVERIFY2(colourNear(frame, px, p.want), colourReport(frame, px, p.want));
    }
}

QColor planeOver(const QColor &background)
{
    // Each channel is the average of (78, 186, 111) and the background. Over white (255, 255, 255)
    // this gives (166, 220, 183), using integer division.
    return QColor((78 + background.red()) / 2, (186 + background.green()) / 2,
                  (111 + background.blue()) / 2);
}

} // namespace tesk_test
