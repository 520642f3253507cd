// The array's front view: scale, aperture and hole circles, the element
// ellipses squeezed by their tilt, the centre points and the axes.
#include "array/front_tesk.h"
#include "wizard/wizard_state.h"

#include <QtTest>

#include <cmath>

namespace {

// The front view painted at a given size.
QImage paintFront(int w, int h)
{
    Front_Tesk view;
    view.resize(w, h);
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether a pixel of exactly this colour lies within `radius` pixels of p.
bool colourNear(const QImage &img, QPoint p, QRgb colour, int radius = 2)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (img.valid(q) && img.pixel(q) == colour)
                return true;
        }
    return false;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);

} // namespace

class TestFrontTesk : public QObject {
    Q_OBJECT
private slots:
    void init() { wizard = WizardState(); }
    void frontScale_data();
    void frontScale();
    void frontDrawsArray();
    void frontWithoutElements();
    void pixelConversion_data();
    void pixelConversion();
    void outOfRangeElementPaints();
};

void TestFrontTesk::frontScale_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<double>("K");
    QTest::newRow("square: by the width") << 450 << 450 << 400 / 0.1;
    QTest::newRow("taller: by the width") << 350 << 450 << 300 / 0.1;
    QTest::newRow("wider: by the height") << 650 << 450 << 400 / 0.1;
}

void TestFrontTesk::frontScale()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(double, K);
    QCOMPARE(Front_Tesk::scaleFor(w, h, 0.1), K);

    // The aperture circle's rim, right of the centre, lies K * A / 2 away.
    wizard.A = 0.1;
    wizard.R = 0.1f;
    wizard.r = 0.002;
    wizard.rotv = 0.01;
    const QImage img = paintFront(w, h);
    const QPoint centre(w / 2, h / 2);
    QVERIFY(colourNear(img, centre + QPoint(int(K * 0.05), -20), kRed, 3) ||
            colourNear(img, centre + QPoint(int(K * 0.05) - 1, 20), kRed, 3));
    QVERIFY(colourNear(img, centre + QPoint(0, int(K * 0.05)) + QPoint(20, 0), kRed, 3));
}

void TestFrontTesk::frontDrawsArray()
{
    wizard.A = 0.1;
    wizard.R = 0.06f;
    wizard.r = 0.004;
    wizard.rotv = 0.01;
    // One element on the axis and one 4 cm out on the screen's upward y axis
    // (the table holds -y, so a stored y of -0.04 is drawn above the centre).
    // A third one off the axes shows its centre point inside its ellipse.
    wizard.Elem = {{0.0, 0.0}, {0.0, -0.04}, {0.02, -0.02}};
    const QImage img = paintFront(450, 450);
    const QPoint c(225, 225);
    const double K = 4000;

    // The hole circle.
    QVERIFY(colourNear(img, c + QPoint(int(K * 0.01), 0), kRed));
    // The element on the axis: a circle of radius K r around the centre.
    QVERIFY(colourNear(img, c + QPoint(0, int(K * 0.004)), kBlue));
    QVERIFY(colourNear(img, c + QPoint(int(K * 0.004), 10), kBlue));
    // The element above the centre: squeezed along its radius by its tilt and
    // moved in by its cap; it keeps its full width across the radius.
    const double rho = 0.04, R = double(0.06f), r = 0.004;
    const double cosg = std::cos(std::asin(rho / R));
    const double hc = (1 - std::cos(std::asin(r / R))) * R;
    const double mid = (rho - rho / R * hc) * K; // pixels above the centre
    QVERIFY(colourNear(img, c + QPoint(0, -int(mid + K * r * cosg)), kBlue));
    QVERIFY(colourNear(img, c + QPoint(0, -int(mid - K * r * cosg)), kBlue));
    QVERIFY(colourNear(img, c + QPoint(int(K * r), -int(mid)), kBlue));
    QVERIFY(!colourNear(img, c + QPoint(0, -int(mid + K * r)), kBlue, 1));
    // The centre point.
    QVERIFY(colourNear(img, c + QPoint(80, -80), kBlue, 1));
    // The axes in black.
    QVERIFY(colourNear(img, c + QPoint(-200, 0), kBlack, 1));
    QVERIFY(colourNear(img, c + QPoint(0, 200), kBlack, 1));
}

void TestFrontTesk::frontWithoutElements()
{
    wizard.A = 0.1;
    wizard.R = 0.1f;
    wizard.r = 0.004;
    wizard.rotv = 0.01;
    const QImage img = paintFront(450, 450);
    bool anyBlue = false;
    for (int y = 0; y < img.height() && !anyBlue; ++y)
        for (int x = 0; x < img.width() && !anyBlue; ++x)
            anyBlue = img.pixel(x, y) == kBlue;
    QVERIFY(!anyBlue);
    QVERIFY(colourNear(img, QPoint(225 + 200, 225 + 10), kRed, 3));

    // An element beyond the curvature radius has no tilt: only its centre is marked.
    wizard.Elem = {{0.2, 0.1}};
    wizard.A = 0.5;
    const QImage far = paintFront(450, 450);
    const double K = Front_Tesk::scaleFor(450, 450, 0.5);
    QVERIFY(colourNear(far, QPoint(225 + int(0.2 * K), 225 + int(0.1 * K)), kBlue, 1));
}

void TestFrontTesk::pixelConversion_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("pixel");
    QTest::newRow("truncated toward zero") << 12.7 << 12;
    QTest::newRow("negative truncated toward zero") << -12.7 << -12;
    QTest::newRow("far out") << 1e300 << Front_Tesk::kPixelLimit;
    QTest::newRow("far out negative") << -1e300 << -Front_Tesk::kPixelLimit;
    QTest::newRow("infinite") << qInf() << Front_Tesk::kPixelLimit;
    QTest::newRow("not a number") << qQNaN() << 0;
}

// A computed coordinate reaches the painter only once it fits an int.
void TestFrontTesk::pixelConversion()
{
    QFETCH(double, value);
    QFETCH(int, pixel);
    QCOMPARE(Front_Tesk::pixel(value), pixel);
}

void TestFrontTesk::outOfRangeElementPaints()
{
    wizard.A = 0.1;
    wizard.R = 0.1f;
    wizard.r = 0.004;
    wizard.rotv = 0.01;
    wizard.Elem = {{1e300, -1e300}, {0.0, 0.0}};
    const QImage img = paintFront(450, 450);
    QVERIFY(colourNear(img, QPoint(225 + 200, 225 + 10), kRed, 3)); // the aperture still drawn
}

QTEST_MAIN(TestFrontTesk)
#include "tst_front_tesk.moc"
