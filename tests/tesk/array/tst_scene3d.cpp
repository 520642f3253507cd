// The rotatable array model: camera start and controls as state changes, the disk
// outlines, and what the frame shows where the scene puts the bowl and the elements.
#include "array/scene3D.h"
#include "wizard/wizard_state.h"
#include "scene_probe.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

using namespace tesk_test;

namespace {

// Counts repaints, so that "every control repaints" can be checked.
class CountingScene : public Scene3D {
public:
    using Scene3D::Scene3D;
    int paints = 0;

protected:
    void paintGL() override
    {
        ++paints;
        Scene3D::paintGL();
    }
};

// The inside of the bowl at polar angle v and azimuth u, in scene units.
QVector3D bowlPoint(double u, double v)
{
    return QVector3D(float(std::sin(v) * std::cos(u)), float(std::sin(v) * std::sin(u)),
                     float(1 - std::cos(v)));
}

// Colour of the bowl's outer side at polar angle v: dark at the hole, brighter outwards.
QColor bowlOutside(double v)
{
    const double a = wizard.A / wizard.R;
    const double vHole = std::asin(wizard.rotv / wizard.R);
    const double dv = (std::asin(a / 2) - vHole) / 30;
    const int row = int((v - vHole) / dv);
    const double t = (vHole + row * dv) / a;
    return QColor(int(238 * t), int(81 * t), int(74 * t));
}

void sendKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

class TestScene3D : public QObject {
    Q_OBJECT
private slots:
    void init() { setSceneArray(); }

    void startPoseAndSpaceReset();
    void keys_data();
    void keys();
    void zoomStepsAndCap();
    void wheel();
    void dragTurnsAboutZOnly();
    void escapeHidesOnlyTheView();
    void diskOutline_data();
    void diskOutline();
    void elementDiskLiesOnTheBowl();
    void elementBeyondTheEquatorIsLeftOut();
    void frontAndBackOfTheBowl();
    void emptyArrayAndNoHole();
    void shorterSideSpansOne_data();
    void shorterSideSpansOne();
};

void TestScene3D::startPoseAndSpaceReset()
{
    Scene3D view;
    QCOMPARE(view.xRot, 10.0f);
    QCOMPARE(view.yRot, 40.0f);
    QCOMPARE(view.zRot, 0.0f);
    QCOMPARE(view.zTra, 0.0f);
    QCOMPARE(view.nSca, 1.0f);
    QCOMPARE(view.ptrMousePosition, QPoint(0, 0));

    view.zRot = 33;
    view.zTra = 0.4f;
    view.nSca = 0.3f;
    sendKey(&view, Qt::Key_Space);
    QCOMPARE(view.xRot, -90.0f);
    QCOMPARE(view.yRot, 0.0f);
    QCOMPARE(view.zRot, 0.0f);
    QCOMPARE(view.zTra, 0.0f);
    QCOMPARE(view.nSca, 1.0f);
}

void TestScene3D::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<float>("dxRot");
    QTest::addColumn<float>("dyRot");
    QTest::addColumn<float>("zTra");
    QTest::addColumn<float>("nSca");

    const float in = float(1.0f * 1.1), out = float(1.0f / 1.1);
    QTest::newRow("Up turns back") << int(Qt::Key_Up) << -1.0f << 0.0f << 0.0f << 1.0f;
    QTest::newRow("Down turns forward") << int(Qt::Key_Down) << 1.0f << 0.0f << 0.0f << 1.0f;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0.0f << -1.0f << 0.0f << 1.0f;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0.0f << 1.0f << 0.0f << 1.0f;
    QTest::newRow("Z shifts down") << int(Qt::Key_Z) << 0.0f << 0.0f << -0.05f << 1.0f;
    QTest::newRow("X shifts up") << int(Qt::Key_X) << 0.0f << 0.0f << 0.05f << 1.0f;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 0.0f << 0.0f << 0.0f << in;
    QTest::newRow("equal") << int(Qt::Key_Equal) << 0.0f << 0.0f << 0.0f << in;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0.0f << 0.0f << 0.0f << out;
    QTest::newRow("unlisted key") << int(Qt::Key_A) << 0.0f << 0.0f << 0.0f << 1.0f;
}

void TestScene3D::keys()
{
    QFETCH(int, key);
    QFETCH(float, dxRot);
    QFETCH(float, dyRot);
    QFETCH(float, zTra);
    QFETCH(float, nSca);

    CountingScene view;
    QVERIFY(showAt(view, QSize(200, 200)));
    const int paints = view.paints;
    sendKey(&view, key);

    QCOMPARE(view.xRot, 10.0f + dxRot);
    QCOMPARE(view.yRot, 40.0f + dyRot);
    QCOMPARE(view.zRot, 0.0f);
    QCOMPARE(view.zTra, zTra);
    QCOMPARE(view.nSca, nSca);
    QVERIFY2(view.paints > paints, "every key repaints");
}

void TestScene3D::zoomStepsAndCap()
{
    Scene3D view;
    for (int i = 0; i < 4; ++i)
        view.scale_plus();
    QVERIFY(qFuzzyCompare(view.nSca, 1.4641f));
    view.scale_plus(); // 1.61051 is cut back
    QCOMPARE(view.nSca, 1.5f);
    view.scale_plus();
    QCOMPARE(view.nSca, 1.5f);

    // Zooming out has no floor.
    view.nSca = 1;
    for (int i = 0; i < 60; ++i)
        view.scale_minus();
    QVERIFY(view.nSca > 0);
    QVERIFY(view.nSca < 0.004f);
}

void TestScene3D::wheel()
{
    CountingScene view;
    QVERIFY(showAt(view, QSize(200, 200)));

    auto turn = [&](int delta) {
        QWheelEvent e(QPointF(50, 50), view.mapToGlobal(QPoint(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &e);
    };
    turn(120);
    QCOMPARE(view.nSca, float(1.0f * 1.1));
    turn(-120);
    turn(-120);
    QCOMPARE(view.nSca, float(float(1.0f * 1.1) / 1.1 / 1.1));
    const float before = view.nSca;
    const int paints = view.paints;
    turn(0);
    QCOMPARE(view.nSca, before);
    QVERIFY(view.paints > paints);
}

void TestScene3D::dragTurnsAboutZOnly()
{
    Scene3D view;
    QVERIFY(showAt(view, QSize(300, 200)));
    view.nSca = 0.5f;

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 30), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
    QCOMPARE(view.ptrMousePosition, QPoint(40, 30));

    // Moves the mouse with the left button held.
    const auto dragTo = [&view](QPointF to) {
        QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
    };

    // 60 px across and 20 px down: (180 / 0.5) * (20 / 200 + 60 / 300) = 36 + 72 degrees.
    dragTo(QPointF(100, 50));
    QVERIFY(qFuzzyCompare(view.zRot, 108.0f));
    QCOMPARE(view.xRot, 10.0f);
    QCOMPARE(view.yRot, 40.0f);
    QCOMPARE(view.ptrMousePosition, QPoint(100, 50));

    // A purely vertical drag turns about z as well.
    dragTo(QPointF(100, 30));
    QVERIFY(qFuzzyCompare(view.zRot, 72.0f));
    QCOMPARE(view.xRot, 10.0f);
}

void TestScene3D::escapeHidesOnlyTheView()
{
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *view = new Scene3D(&page);
    auto *button = new QPushButton(QStringLiteral("Далее"), &page);
    layout->addWidget(view);
    layout->addWidget(button);
    QVERIFY(showAt(page, QSize(300, 300)));

    sendKey(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    QVERIFY(page.isVisible());
    QVERIFY(button->isVisible() && button->isEnabled());
}

void TestScene3D::diskOutline_data()
{
    QTest::addColumn<int>("elements");
    QTest::addColumn<float>("step");
    QTest::addColumn<int>("vertices");
    QTest::newRow("10 elements") << 10 << 0.1f << 63;
    QTest::newRow("11 elements") << 11 << 0.3926875f << 17;
    QTest::newRow("512 elements") << 512 << 0.3926875f << 17;
    QTest::newRow("513 elements") << 513 << 0.785375f << 8;
}

void TestScene3D::diskOutline()
{
    QFETCH(int, elements);
    QFETCH(float, step);
    QFETCH(int, vertices);

    const float dt = Scene3D::diskStep(elements);
    QCOMPARE(dt, step);
    const float n[3] = {0, 0, -1}, v1[3] = {0, 0.05f, 0}, c[3] = {0, 0, 0};
    QCOMPARE(int(roundOutline(n, v1, c, dt, false).size()), vertices);
    // The reverse winding walks down from the full turn over as many steps.
    QCOMPARE(int(roundOutline(n, v1, c, dt, true).size()), vertices);
}

void TestScene3D::elementDiskLiesOnTheBowl()
{
    ElementDisk disk;
    QVERIFY(elementDisk(0.05, -0.03, wizard.R, wizard.r, &disk));

    // The file's y sign: the stored -0.03 m is drawn at +0.03 m.
    const QVector3D centre(disk.centre[0], disk.centre[1], disk.centre[2]);
    QVERIFY(centre.x() > 0 && centre.y() > 0);
    // Unit normal pointing away from the centre of curvature.
    const QVector3D n(disk.normal[0], disk.normal[1], disk.normal[2]);
    QVERIFY(qFuzzyCompare(n.length(), 1.0f));
    QVERIFY(QVector3D::dotProduct(n, QVector3D(0, 0, 1) - centre) < 0);

    // The rim lies on the bowl, lifted by 0.001 towards the centre of curvature,
    // and has the element's radius.
    const float a = float(wizard.r / wizard.R);
    const auto rim = roundOutline(disk.normal, disk.rim, disk.centre, 0.1f, false);
    QCOMPARE(int(rim.size()), 63);
    for (const Vertex3f &p : rim) {
        const QVector3D q(p[0], p[1], p[2]);
        QVERIFY(std::abs((q - QVector3D(0, 0, 1)).length() - 0.999f) < 2e-5f);
        QVERIFY(std::abs((q - centre).length() - a) < 1e-5f);
    }
}

void TestScene3D::elementBeyondTheEquatorIsLeftOut()
{
    ElementDisk disk;
    QVERIFY(!elementDisk(0.13, 0.0, wizard.R, wizard.r, &disk));
    QVERIFY(!elementDisk(0.2, 0.1, wizard.R, wizard.r, &disk));

    // The rest of the scene is still drawn.
    wizard.Elem.append({0.2, 0.1});
    Scene3D view;
    QVERIFY(showView(view, QSize(301, 301), 0, 0));
    const QImage frame = grabScene(view, QStringLiteral("scene_far_element"));
    checkProbes(frame, view, {{QVector3D(0.05f / 0.13f, 0.03f / 0.13f, 0.3f), kElement}});
}

void TestScene3D::frontAndBackOfTheBowl()
{
    Scene3D view;
    // Looking into the bowl along its axis: the element side in one colour, the
    // element as a blue disk, the hole and the space beyond the rim white.
    QVERIFY(showView(view, QSize(301, 301), 0, 0));
    QImage frame = grabScene(view, QStringLiteral("scene_front"));
    const double vHole = std::asin(0.02 / 0.13);
    checkProbes(frame, view,
                {{bowlPoint(2.5, 0.5), kBowlInside},
                 {bowlPoint(4.0, 0.3), kBowlInside},
                 {QVector3D(0.05f / 0.13f, 0.03f / 0.13f, 0.2f), kElement},
                 {bowlPoint(3.9, vHole / 2), kWhite}, // clear of the axes and their letters
                 {bowlPoint(2.0, 1.2), kWhite}});

    // From behind: the outer side, shaded from dark near the hole to brighter at the
    // rim; the element does not show through.
    view.yRot = 180;
    frame = grabScene(view, QStringLiteral("scene_back"));
    for (double v : {0.25, 0.5, 0.8}) {
        const QPoint px = scenePixel(view, bowlPoint(2.5, v));
        QVERIFY2(colourNear(frame, px, bowlOutside(v)), colourReport(frame, px, bowlOutside(v)));
    }
    const QPoint element = scenePixel(view, QVector3D(0.05f / 0.13f, 0.03f / 0.13f, 0.1f));
    const QColor behind = bowlOutside(std::asin(std::hypot(0.05, 0.03) / 0.13));
    QVERIFY2(colourNear(frame, element, behind), colourReport(frame, element, behind));

    // The start pose looks into the bowl from the side: the element side shows.
    view.xRot = 10;
    view.yRot = 40;
    frame = grabScene(view, QStringLiteral("scene_start"));
    checkProbes(frame, view, {{bowlPoint(2.5, 0.5), kBowlInside}});

    // The side view of Space: the bowl's outer side below the opening.
    view.defaultScene();
    frame = grabScene(view, QStringLiteral("scene_side"));
    const QPoint side = scenePixel(view, bowlPoint(M_PI / 2 + 0.3, 0.5));
    QVERIFY(side.y() < 150 - 5); // the bowl opens upwards from its apex at the centre
    QVERIFY2(!colourNear(frame, side, kWhite, 40), colourReport(frame, side, kWhite));
}

void TestScene3D::emptyArrayAndNoHole()
{
    wizard.Elem.clear();
    wizard.rotv = 0;
    Scene3D view;
    QVERIFY(showView(view, QSize(301, 301), 0, 0));
    const QImage frame = grabScene(view, QStringLiteral("scene_empty"));

    // Without a hole the bowl starts at its apex; without elements it is one colour.
    checkProbes(frame, view,
                {{bowlPoint(0.8, 0.06), kBowlInside},
                 {QVector3D(0.05f / 0.13f, 0.03f / 0.13f, 0.2f), kBowlInside}});
}

void TestScene3D::shorterSideSpansOne_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wide") << QSize(401, 201);
    QTest::newRow("tall") << QSize(201, 401);
}

void TestScene3D::shorterSideSpansOne()
{
    QFETCH(QSize, size);
    wizard.Elem.clear();
    Scene3D view;
    QVERIFY(showView(view, size, 0, 0));
    const QImage frame = grabScene(view, QStringLiteral("scene_%1x%2").arg(size.width()).arg(size.height()));

    // The rim has the radius A / 2R = 0.769 in both directions, so the drawing is
    // round and scaled to the shorter side.
    const int half = qMin(size.width(), size.height()) / 2;
    const QPoint c(size.width() / 2, size.height() / 2);
    // Probes sit beside the axes and clear of their letters.
    const QPoint inside[] = {c + QPoint(int(0.7 * half), 5), c + QPoint(-5, -int(0.7 * half))};
    const QPoint outside[] = {c + QPoint(int(0.84 * half), 5), c + QPoint(-5, -int(0.84 * half))};
    for (const QPoint &px : inside)
        QVERIFY2(colourNear(frame, px, kBowlInside), colourReport(frame, px, kBowlInside));
    for (const QPoint &px : outside)
        QVERIFY2(colourNear(frame, px, kWhite), colourReport(frame, px, kWhite));
}

QTEST_MAIN(TestScene3D)
#include "tst_scene3d.moc"
