// The planes and their regions: which plane a result shows by the plane flags,
// the flags each page step leaves, and the grid of a run over a region of
// either plane.
#include "tesk_test_support.h"
#include "wizard/plane.h"
#include "wizard/region.h"
#include "wizard/wizard_state.h"

#include <QtTest>

class TestPlaneRegion : public QObject {
    Q_OBJECT
private slots:
    void init();

    void shownPlane_data();
    void shownPlane();
    void stepFlags();
    void gridOfARun_data();
    void gridOfARun();
};

void TestPlaneRegion::init()
{
    wizard = WizardState();
}

void TestPlaneRegion::shownPlane_data()
{
    QTest::addColumn<bool>("poper");
    QTest::addColumn<bool>("prodol");
    QTest::addColumn<int>("shown"); // -1: none
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("transverse") << true << false << int(Plane::Transverse) << QStringList{"x, см", "y, см"};
    QTest::newRow("axial") << false << true << int(Plane::Axial) << QStringList{"z, см", "r, см"};
    QTest::newRow("both: transverse wins") << true << true << int(Plane::Transverse)
                                           << QStringList{"x, см", "y, см"};
    QTest::newRow("neither") << false << false << -1 << QStringList();
}

// What a result window and its plot take from the flags when they are built.
void TestPlaneRegion::shownPlane()
{
    QFETCH(bool, poper);
    QFETCH(bool, prodol);
    QFETCH(int, shown);
    QFETCH(QStringList, titles);
    wizard.is_poper = poper;
    wizard.is_prodol = prodol;
    const std::optional<Plane> plane = flaggedPlane();
    QCOMPARE(plane ? int(*plane) : -1, shown);
    // Where a result must be read all the same, it is the axial one.
    QCOMPARE(resultPlane(), shown < 0 ? Plane::Axial : Plane(shown));
    if (plane)
        QCOMPARE((QStringList{*planeTraits(*plane).titles[0], *planeTraits(*plane).titles[1]}), titles);
}

void TestPlaneRegion::stepFlags()
{
    const auto allSet = [] {
        WizardState &w = wizard;
        w.is_side = w.is_poper = w.is_prodol = w.is_foc = w.is_scan = true;
    };
    allSet();
    stepFlagsPreviewToRegion();
    QVERIFY(!wizard.is_side && !wizard.is_poper && !wizard.is_prodol && !wizard.is_foc);
    QVERIFY(wizard.is_scan);

    // The region window's Next: the axial tab sets its flag, the transverse
    // window's own edits set is_poper.
    for (Plane p : {Plane::Transverse, Plane::Axial}) {
        wizard = WizardState();
        wizard.is_scan = wizard.is_foc = true;
        stepFlagsRegionToQuality(p);
        QVERIFY(!wizard.is_scan && !wizard.is_foc);
        QCOMPARE(wizard.is_prodol, p == Plane::Axial);
        QVERIFY(!wizard.is_poper);
    }

    // Back from a quality window: its plane, and only that one.
    for (Plane p : {Plane::Transverse, Plane::Axial}) {
        allSet();
        stepFlagsQualityToRegion(p);
        QCOMPARE(wizard.is_poper, p == Plane::Transverse);
        QCOMPARE(wizard.is_prodol, p == Plane::Axial);
        QVERIFY(wizard.is_foc && wizard.is_scan);
    }
}

void TestPlaneRegion::gridOfARun_data()
{
    // planeRegion's arguments: z0 or azimuth, the first axis (x, or z) as count,
    // step and minimum, the second (y, or r) as count and step.
    QTest::addColumn<bool>("axial");
    QTest::addColumn<QList<double>>("region");
    QTest::addColumn<QList<double>>("grid"); // Nx, Ny, dX, dY, Xmin, Xmax, Ymin, Ymax
    // x and y from the centre: 2N - 1 nodes over ±(N - 1)·d.
    QTest::newRow("transverse") << false << QList<double>{0.08, 3, 0.001, 0.5, 2, 0.0005}
                                << QList<double>{5, 3, 0.001, 0.0005, -0.002, 0.002, -0.0005, 0.0005};
    // z from its minimum along the horizontal axis, r across the axis.
    QTest::newRow("axial") << true << QList<double>{30, 241, 0.0005, 0.06, 51, 0.0004}
                           << QList<double>{241, 101, 0.0005, 0.0004, 0.06, 0.18, -0.02, 0.02};
}

void TestPlaneRegion::gridOfARun()
{
    QFETCH(bool, axial);
    QFETCH(QList<double>, region);
    QFETCH(QList<double>, grid);
    const QList<double> &v = region;
    const Plane plane = axial ? Plane::Axial : Plane::Transverse;
    const Grid g = gridOf(planeRegion(plane, v[0], v[1], v[2], v[3], v[4], v[5]));
    const QList<double> got{double(g.Nx), double(g.Ny), g.dX, g.dY, g.Xmin, g.Xmax, g.Ymin, g.Ymax};
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(qFuzzyCompare(1 + got[i], 1 + grid[i]), qPrintable(QStringLiteral("%1: %2").arg(i).arg(got[i])));
}

QTEST_GUILESS_MAIN(TestPlaneRegion)
#include "tst_plane_region.moc"
