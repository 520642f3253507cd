// The transverse and axial plane views: zoom and region arithmetic as numbers, and
// the plane, the focus-shift frame and the focus sphere where the region puts them.
#include "region/plane3D.h"
#include "region/plane3d_prodol.h"
#include "array/scene3D.h"
#include "wizard/wizard_state.h"
#include "scene_probe.h"

#include <QMatrix4x4>
#include <QtTest>

#include <cmath>

using namespace tesk_test;

namespace {

void setFocus(double x, double y, double z)
{
    wizard.xF = x;
    wizard.yF = y;
    wizard.zF = z;
    wizard.is_foc = true;
}

bool nearScale(float got, double want) { return std::abs(double(got) - want) < 1e-5; }

// The axial plane's point at distance s across the axis and height z, azimuth phi.
QVector3D axialPoint(double phiDeg, double s, double z, double t = 0)
{
    const double p = phiDeg * M_PI / 180;
    return QVector3D(float(s * std::sin(p) + t * std::cos(p)), float(s * std::cos(p) - t * std::sin(p)),
                     float(z));
}

} // namespace

class TestPlaneViews : public QObject {
    Q_OBJECT
private slots:
    void init() { setSceneArray(); }

    void transverseZoom_data();
    void transverseZoom();
    void axialZoom_data();
    void axialZoom();
    void zoomKeepsTheCameraAndRescaleToOne();
    void transverseRegionDerivesHalfWidths();
    void axialRegionKeptAsPassed();
    void noPlaneNoFrameNoFocusIsTheScene();
    void noArrayYetDrawsOnlyTheAxes();
    void transversePlaneFromBothSides();
    void planeHidesTheSphereHalfBehindIt();
    void transverseFrame();
    void axialPlaneAtAzimuth();
    void axialFrameUsesPassedExtent();
    void axisLetterStaysInsideTheView();
};

void TestPlaneViews::transverseZoom_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("zop");
    QTest::addColumn<double>("rxp");
    QTest::addColumn<double>("ryp");
    QTest::addColumn<QVector3D>("focus");
    QTest::addColumn<QVector3D>("region"); // z0, rx, ry of the focus-shift region
    QTest::addColumn<double>("nSca");

    const QVector3D nearFocus(0, 0, 0.13f), farFocus(0.03f, 0.04f, 0.2f), none;
    // sqrt(0.13^2 + 0.03^2) from the plane's wider half width.
    QTest::newRow("plane beyond focus") << "foc" << 0.13 << 0.02 << 0.03 << nearFocus << none << 0.7495317;
    QTest::newRow("focus beyond plane") << "foc" << 0.13 << 0.02 << 0.03 << farFocus << none << 0.4850713;
    QTest::newRow("focus ignored") << "no_foc" << 0.13 << 0.03 << 0.02 << farFocus << none << 0.7495317;
    QTest::newRow("region beyond plane") << "qual" << 0.13 << 0.02 << 0.03 << farFocus
                                         << QVector3D(0.15f, 0.05f, 0.01f) << 0.6324555;
    QTest::newRow("plane beyond region") << "qual" << 0.13 << 0.02 << 0.03 << farFocus
                                         << QVector3D(0.05f, 0.01f, 0.01f) << 0.7495317;
    QTest::newRow("zero distance") << "foc" << 0.0 << 0.0 << 0.0 << none << none << 1.5;
    QTest::newRow("close plane capped") << "no_foc" << 0.01 << 0.0 << 0.0 << none << none << 1.5;
}

void TestPlaneViews::transverseZoom()
{
    QFETCH(QString, op);
    QFETCH(double, zop);
    QFETCH(double, rxp);
    QFETCH(double, ryp);
    QFETCH(QVector3D, focus);
    QFETCH(QVector3D, region);
    QFETCH(double, nSca);

    wizard.zop = zop;
    wizard.rxp = rxp;
    wizard.ryp = ryp;
    setFocus(focus.x(), focus.y(), focus.z());
    plane3D view;
    if (op == "foc")
        view.ClickOnBut();
    else if (op == "no_foc")
        view.ClickOnBut_no_foc();
    else
        view.ClickOnBut_qual(region.x(), region.y(), region.z());
    QVERIFY2(nearScale(view.nSca, nSca), QByteArray::number(view.nSca, 'g', 9));
}

void TestPlaneViews::axialZoom_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<double>("zmaxpr");
    QTest::addColumn<double>("rpr");
    QTest::addColumn<QVector3D>("focus");
    QTest::addColumn<QPointF>("region"); // last z, half width of the focus-shift region
    QTest::addColumn<double>("nSca");

    const QVector3D nearFocus(0, 0, 0.13f), farFocus(0, 0, 0.2f), none;
    // sqrt(0.16^2 + 0.03^2): the plane's far corner.
    QTest::newRow("plane beyond focus") << "foc" << 0.16 << 0.03 << nearFocus << QPointF() << 0.6142951;
    QTest::newRow("focus beyond plane") << "foc" << 0.16 << 0.03 << farFocus << QPointF() << 0.5;
    QTest::newRow("focus ignored") << "no_foc" << 0.16 << 0.03 << farFocus << QPointF() << 0.6142951;
    QTest::newRow("region beyond plane") << "qual" << 0.16 << 0.03 << farFocus << QPointF(0.18, 0.02)
                                         << 0.5521576;
    QTest::newRow("plane beyond region") << "qual" << 0.16 << 0.03 << farFocus << QPointF(0.1, 0.02)
                                         << 0.6142951;
    QTest::newRow("zero distance") << "no_foc" << 0.0 << 0.0 << none << QPointF() << 1.5;
}

void TestPlaneViews::axialZoom()
{
    QFETCH(QString, op);
    QFETCH(double, zmaxpr);
    QFETCH(double, rpr);
    QFETCH(QVector3D, focus);
    QFETCH(QPointF, region);
    QFETCH(double, nSca);

    wizard.zminpr = 0.05; // takes no part: the far corner decides
    wizard.zmaxpr = zmaxpr;
    wizard.rpr = rpr;
    setFocus(focus.x(), focus.y(), focus.z());
    plane3d_prodol view;
    if (op == "foc")
        view.ClickOnBut();
    else if (op == "no_foc")
        view.ClickOnBut_no_foc();
    else
        view.ClickOnBut_qual(region.x(), region.y());
    QVERIFY2(nearScale(view.nSca, nSca), QByteArray::number(view.nSca, 'g', 9));
}

void TestPlaneViews::zoomKeepsTheCameraAndRescaleToOne()
{
    wizard.zop = 0.13;
    wizard.zmaxpr = 0.16;
    plane3D transverse;
    plane3d_prodol axial;
    for (PlaneScene3D *view : {static_cast<PlaneScene3D *>(&transverse), static_cast<PlaneScene3D *>(&axial)}) {
        view->xRot = 12;
        view->yRot = -7;
        view->zRot = 3;
        view->zTra = 0.1f;
    }
    transverse.ClickOnBut();
    axial.ClickOnBut_qual(0.3, 0.1);
    for (PlaneScene3D *view : {static_cast<PlaneScene3D *>(&transverse), static_cast<PlaneScene3D *>(&axial)}) {
        QCOMPARE(view->xRot, 12.0f);
        QCOMPARE(view->yRot, -7.0f);
        QCOMPARE(view->zRot, 3.0f);
        QCOMPARE(view->zTra, 0.1f);
        QVERIFY(view->nSca != 1.0f);
        view->RescaleToOne();
        QCOMPARE(view->nSca, 1.0f);
    }
}

void TestPlaneViews::transverseRegionDerivesHalfWidths()
{
    plane3D view;
    view.SetPopPlainParam(0.1, 3, 5, 0.002, 0.004, 9, 9);
    QCOMPARE(view.zop_qual, 0.1);
    QCOMPARE(view.Nxp_qual, 3);
    QCOMPARE(view.Nyp_qual, 5);
    QCOMPARE(view.dxp_qual, 0.002);
    QCOMPARE(view.dyp_qual, 0.004);
    QVERIFY(qFuzzyCompare(view.rxp_qual, 0.004)); // the passed 9 and 9 change nothing
    QVERIFY(qFuzzyCompare(view.ryp_qual, 0.016));
}

void TestPlaneViews::axialRegionKeptAsPassed()
{
    plane3d_prodol view;
    view.SetPrPlainParam(0.05, 30.7, 4, 6, 0.003, 0.01, 0.5, 0.7);
    QCOMPARE(view.zminpr_qual, 0.05);
    QCOMPARE(view.phipr_qual, 30);
    QCOMPARE(view.Nrpr_qual, 4);
    QCOMPARE(view.Nzpr_qual, 6);
    QCOMPARE(view.drpr_qual, 0.003);
    QCOMPARE(view.dzpr_qual, 0.01);
    QCOMPARE(view.zmaxpr_qual, 0.5); // not derived from the counts and steps
    QCOMPARE(view.rpr_qual, 0.7);

    view.SetPrPlainParam(0.05, -30.7, 4, 6, 0.003, 0.01, 0.5, 0.7);
    QCOMPARE(view.phipr_qual, -30); // towards zero
}

void TestPlaneViews::noPlaneNoFrameNoFocusIsTheScene()
{
    // The regions are filled in, but no flag asks for them: exactly the array scene.
    wizard.zop = 0.13;
    wizard.rxp = wizard.ryp = 0.05;
    wizard.zminpr = 0.065;
    wizard.zmaxpr = 0.16;
    wizard.rpr = 0.03;
    wizard.zF = 0.13;

    Scene3D scene;
    QVERIFY(showView(scene, QSize(201, 201), 10, 40));
    const QImage expected = grabScene(scene, QStringLiteral("plain_scene"));

    plane3D transverse;
    QVERIFY(showView(transverse, QSize(201, 201), 10, 40));
    transverse.SetPopPlainParam(0.13, 3, 3, 0.01, 0.01, 0, 0);
    QCOMPARE(grabScene(transverse, QStringLiteral("plain_transverse")), expected);

    plane3d_prodol axial;
    QVERIFY(showView(axial, QSize(201, 201), 10, 40));
    axial.SetPrPlainParam(0.08, 0, 3, 3, 0.01, 0.01, 0.1, 0.02);
    QCOMPARE(grabScene(axial, QStringLiteral("plain_axial")), expected);

    // A focus-shift frame that was never set draws nothing.
    wizard.is_scan = true;
    plane3D fresh;
    QVERIFY(showView(fresh, QSize(201, 201), 10, 40));
    QCOMPARE(grabScene(fresh, QStringLiteral("plain_unset_frame")), expected);
}

void TestPlaneViews::noArrayYetDrawsOnlyTheAxes()
{
    // R = 0: the record holds no array yet, so there is no scene unit. Every view
    // shows the axes and their letters, and nothing of the array, planes or focus.
    wizard.R = 0;
    wizard.zop = 0.13;
    wizard.rxp = wizard.ryp = 0.05;
    wizard.zmaxpr = 0.16;
    wizard.rpr = 0.03;
    wizard.is_poper = wizard.is_prodol = wizard.is_scan = true;
    setFocus(0.01, 0.01, 0.13);

    Scene3D scene;
    QVERIFY(showView(scene, QSize(201, 201), 0, 0));
    const QImage expected = grabScene(scene, QStringLiteral("no_array_scene"));
    checkProbes(expected, scene,
                {{QVector3D(0.3f, 0.3f, 0), kWhite}, {QVector3D(-0.5f, 0, 0), kBlack},
                 {QVector3D(0, -0.5f, 0), kBlack}});

    plane3D transverse;
    QVERIFY(showView(transverse, QSize(201, 201), 0, 0));
    transverse.SetPopPlainParam(0.13, 3, 3, 0.01, 0.01, 0, 0);
    QCOMPARE(grabScene(transverse, QStringLiteral("no_array_transverse")), expected);
    plane3d_prodol axial;
    QVERIFY(showView(axial, QSize(201, 201), 0, 0));
    QCOMPARE(grabScene(axial, QStringLiteral("no_array_axial")), expected);
}

void TestPlaneViews::transversePlaneFromBothSides()
{
    // The plane z = R, 24 cm by 10 cm, through the centre of curvature; the focus
    // in it, off the axes.
    wizard.zop = 0.13;
    wizard.rxp = 0.12;
    wizard.ryp = 0.05;
    wizard.is_poper = true;
    setFocus(-0.01, -0.01, 0.13);
    const float X = 0.12f / 0.13f, Y = 0.05f / 0.13f, F = 0.01f / 0.13f;

    plane3D view;
    QVERIFY(showView(view, QSize(401, 401), 0, 0));
    QImage frame = grabScene(view, QStringLiteral("transverse_front"));
    // From the centre of curvature's side the plane lies over the bowl's inside,
    // the element, and beyond the rim over the background.
    checkProbes(frame, view,
                {{QVector3D(-0.5f, 0.2f, 1), planeOver(kBowlInside)},
                 {QVector3D(0.05f / 0.13f, 0.03f / 0.13f, 1), planeOver(kElement)},
                 {QVector3D(0.85f, -0.3f, 1), planeOver(kWhite)},
                 {QVector3D(X + 0.03f, -0.3f, 1), kWhite},
                 {QVector3D(-0.3f, Y + 0.1f, 1), kBowlInside},
                 {QVector3D(-F, -F, 1), kBlack}});

    // From behind the bowl covers the plane; beyond the rim the other sheet shows,
    // and the focus is seen through the hole.
    view.yRot = 180;
    frame = grabScene(view, QStringLiteral("transverse_back"));
    checkProbes(frame, view,
                {{QVector3D(0.85f, -0.3f, 1), planeOver(kWhite)},
                 {QVector3D(-F, -F, 1), kBlack}});
    const QPoint bowl = scenePixel(view, QVector3D(-0.5f, 0.2f, 0));
    QVERIFY2(!colourNear(frame, bowl, planeOver(kBowlInside), 20),
             colourReport(frame, bowl, planeOver(kBowlInside)));

    // Without the flag the plane is gone.
    wizard.is_poper = false;
    view.yRot = 0;
    frame = grabScene(view, QStringLiteral("transverse_no_plane"));
    checkProbes(frame, view, {{QVector3D(-0.5f, 0.2f, 1), kBowlInside}, {QVector3D(0.85f, -0.3f, 1), kWhite}});
}

void TestPlaneViews::planeHidesTheSphereHalfBehindIt()
{
    // Seen from 70 degrees above the plane z = R, the sphere's half below the plane
    // is hidden: the lower part of its outline shows the plane instead of black.
    wizard.zop = 0.13;
    wizard.rxp = 0.12;
    wizard.ryp = 0.05;
    wizard.is_poper = true;
    setFocus(-0.01, -0.01, 0.13);

    plane3D view;
    QVERIFY(showView(view, QSize(801, 801), -70, 0, 1.5f));
    // Shift the model so that the sphere sits in the middle of the zoomed view.
    QMatrix4x4 turn;
    turn.rotate(view.xRot, 1, 0, 0);
    view.zTra = -turn.map(QVector3D(-0.01f / 0.13f, -0.01f / 0.13f, 1)).y();
    const QPoint centre = scenePixel(view, QVector3D(-0.01f / 0.13f, -0.01f / 0.13f, 1));
    const int rho = int(0.02 * 1.5 * 400); // the sphere's radius in pixels
    const QPoint upper = centre - QPoint(0, rho / 2), lower = centre + QPoint(0, rho * 2 / 3);

    QImage frame = grabScene(view, QStringLiteral("sphere_half"));
    QVERIFY2(colourNear(frame, upper, kBlack), colourReport(frame, upper, kBlack));
    QVERIFY2(!colourNear(frame, lower, kBlack, 40), colourReport(frame, lower, kBlack));

    wizard.is_poper = false;
    frame = grabScene(view, QStringLiteral("sphere_whole"));
    QVERIFY2(colourNear(frame, lower, kBlack), colourReport(frame, lower, kBlack));
}

void TestPlaneViews::transverseFrame()
{
    wizard.zop = 0.13;
    wizard.rxp = 0.12;
    wizard.ryp = 0.05;
    wizard.is_poper = true;
    wizard.is_scan = true;

    plane3D view;
    QVERIFY(showView(view, QSize(401, 401), 0, 0));
    // 7 points of 2 cm along x (half width 12 cm), 3 of 2 cm along y (4 cm); the
    // passed half widths take no part.
    view.SetPopPlainParam(0.13, 7, 3, 0.02, 0.02, 0.01, 0.01);
    const float X = 0.12f / 0.13f, Y = 0.04f / 0.13f;

    QImage frame = grabScene(view, QStringLiteral("transverse_frame_front"));
    checkProbes(frame, view,
                {{QVector3D(X - 0.01f, -0.15f, 1), kBlack},
                 {QVector3D(-X + 0.01f, -0.15f, 1), kBlack},
                 {QVector3D(-0.2f, Y - 0.01f, 1), kBlack},
                 {QVector3D(-0.2f, -Y + 0.01f, 1), kBlack},
                 {QVector3D(X - 0.04f, -0.15f, 1), planeOver(kWhite)},
                 {QVector3D(-0.2f, Y - 0.04f, 1), planeOver(kBowlInside)}});

    view.yRot = 180;
    frame = grabScene(view, QStringLiteral("transverse_frame_back"));
    checkProbes(frame, view,
                {{QVector3D(X - 0.01f, -0.15f, 1), kBlack}, {QVector3D(X - 0.04f, -0.15f, 1), planeOver(kWhite)}});
}

void TestPlaneViews::axialPlaneAtAzimuth()
{
    // The axial plane from z = R/2 to 16 cm, 3 cm either side of the axis, with the
    // focus in it at the centre of curvature, a little off the axis.
    wizard.zminpr = 0.065;
    wizard.zmaxpr = 0.16;
    wizard.rpr = 0.03;
    wizard.phipr = 0;
    wizard.is_prodol = true;
    setFocus(0, 0.01, 0.13);
    const float F = 0.01f / 0.13f;

    plane3d_prodol view;
    // Azimuth 0 is the y-z plane: seen from +x and from -x.
    for (float yRot : {-90.0f, 90.0f}) {
        QVERIFY(showView(view, QSize(401, 401), 0, yRot, 0.6f));
        const QImage frame = grabScene(view, QStringLiteral("axial_0_from_%1").arg(yRot));
        checkProbes(frame, view,
                    {{axialPoint(0, 0.15, 1.1), planeOver(kWhite)},
                     {axialPoint(0, -0.15, 0.6), planeOver(kWhite)},
                     {axialPoint(0, 0.3, 1.1), kWhite},
                     {axialPoint(0, 0.1, 1.3), kWhite},
                     {QVector3D(0, F, 1), kBlack}});
    }

    // Azimuth 90 is the x-z plane: edge-on from +x, full from +y.
    wizard.phipr = 90;
    QVERIFY(showView(view, QSize(401, 401), 0, -90, 0.6f));
    QImage frame = grabScene(view, QStringLiteral("axial_90_from_x"));
    checkProbes(frame, view, {{axialPoint(0, 0.15, 1.1), kWhite}});
    QVERIFY(showView(view, QSize(401, 401), 90, 0, 0.6f));
    frame = grabScene(view, QStringLiteral("axial_90_from_y"));
    checkProbes(frame, view, {{axialPoint(90, 0.15, 1.1), planeOver(kWhite)}, {axialPoint(90, -0.15, 0.6), planeOver(kWhite)}});

    // Between the two: 30 degrees, seen along its normal.
    wizard.phipr = 30;
    QVERIFY(showView(view, QSize(401, 401), 0, -60, 0.6f));
    frame = grabScene(view, QStringLiteral("axial_30"));
    checkProbes(frame, view, {{axialPoint(30, 0.15, 1.1), planeOver(kWhite)}, {axialPoint(30, 0.3, 1.1), kWhite}});
}

void TestPlaneViews::axialFrameUsesPassedExtent()
{
    wizard.zminpr = 0.065;
    wizard.zmaxpr = 0.16;
    wizard.rpr = 0.03;
    wizard.phipr = 0;
    wizard.is_prodol = true;
    wizard.is_scan = true;

    plane3d_prodol view;
    QVERIFY(showView(view, QSize(401, 401), 0, -90, 0.6f));
    // Counts and steps would give a half width of 2 cm and a last z of 13 cm; the
    // frame follows the 2.5 cm and 15 cm passed. The azimuth 0.4 is drawn at 0.
    view.SetPrPlainParam(0.09, 0.4, 3, 5, 0.01, 0.01, 0.15, 0.025);
    const double S = 0.025 / 0.13, zMin = 0.09 / 0.13, zMax = 0.15 / 0.13, mid = 0.12 / 0.13;

    for (float yRot : {-90.0f, 90.0f}) {
        view.yRot = yRot;
        const QImage frame = grabScene(view, QStringLiteral("axial_frame_from_%1").arg(yRot));
        checkProbes(frame, view,
                    {{axialPoint(0, S - 0.01, mid), kBlack},
                     {axialPoint(0, -S + 0.01, mid), kBlack},
                     {axialPoint(0, 0.1, zMax - 0.01), kBlack},
                     {axialPoint(0, 0.1, zMin + 0.01), kBlack},
                     {axialPoint(0, S - 0.04, mid), planeOver(kWhite)},
                     {axialPoint(0, 0.1, zMax + 0.03), planeOver(kWhite)}});
    }
}

// A view narrower than the z axis is long: the "z" moves in along its axis and
// shows whole, so the view's right edge is crossed by the axis line alone.
void TestPlaneViews::axisLetterStaysInsideTheView()
{
    wizard.R = 0; // the axes and letters only
    plane3D view;
    QVERIFY(showView(view, QSize(300, 400), 10, 40, 0.755f)); // the letter would start just inside
    const QImage frame = grabScene(view, QStringLiteral("letter_inside"));
    int blackRows = 0;
    for (int y = 0; y < frame.height(); ++y) {
        blackRows += colourNear(frame, QPoint(frame.width() - 1, y), kBlack, 100) ? 1 : 0;
    }
    QVERIFY2(blackRows <= 3, qPrintable(QStringLiteral("%1 rows").arg(blackRows)));
    // The letter itself is drawn, near the edge.
    int letterPixels = 0;
    const QPoint axisEnd = scenePixel(view, QVector3D(0, 0, 2));
    for (int y = 0; y < frame.height(); ++y)
        for (int x = frame.width() - 40; x < frame.width(); ++x)
            if (colourNear(frame, QPoint(x, y), kBlack, 100) && std::abs(y - axisEnd.y()) > 0)
                ++letterPixels;
    QVERIFY(letterPixels > 10);
}

QTEST_MAIN(TestPlaneViews)
#include "tst_plane_views.moc"
