// The plots' raster data (bilinear lookup and extents), the shared palette and
// the zoomers' tracker text.
#include "plots/color_map.h"
#include "plots/spectrogram_data.h"
#include "plots/zoomer.h"

#include <QtTest>
#include <qwt_plot.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Nodes at integer coordinates 0..n-1 on both axes with v(i, j) = i + 10 j.
VDOUB3 integerPlane(int n)
{
    VDOUB3 z(3, VDOUB2(size_t(n), VDOUB(size_t(n))));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            z[0][i][j] = i;
            z[1][i][j] = j;
            z[2][i][j] = i + 10.0 * j;
        }
    return z;
}

// A constant plane over [0, 2] x [0, 2].
VDOUB3 constantPlane(double v)
{
    VDOUB3 z = integerPlane(3);
    for (VDOUB &row : z[2])
        for (double &x : row)
            x = v;
    return z;
}

QList<int> rgbOf(QRgb c) { return {qRed(c), qGreen(c), qBlue(c)}; }

} // namespace

class TestRasterColour : public QObject {
    Q_OBJECT
private slots:
    void bilinearValues_data();
    void bilinearValues();
    void brokenGridsGiveZero();
    void sameValuesFromSeveralThreads();
    void extents();
    void colourStops_data();
    void colourStops();
    void everyStopIsExact();
    void trackerText();
};

void TestRasterColour::bilinearValues_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("expected");
    QTest::newRow("cell centre") << 0.5 << 0.5 << 5.5;
    QTest::newRow("inside a cell") << 1.25 << 1.75 << 18.75;
    QTest::newRow("node on the lower border") << 1.0 << 0.0 << 1.0;
    QTest::newRow("inner node") << 1.0 << 1.0 << 11.0;
    QTest::newRow("last cell") << 1.999 << 1.999 << 21.989;
    QTest::newRow("right border excluded") << 2.0 << 1.0 << 0.0;
    QTest::newRow("top border excluded") << 1.0 << 2.0 << 0.0;
    QTest::newRow("left of the grid") << -0.001 << 1.0 << 0.0;
    QTest::newRow("below the grid") << 1.0 << -1e-9 << 0.0;
    QTest::newRow("nan x") << std::nan("") << 1.0 << 0.0;
    QTest::newRow("infinite y") << 1.0 << std::numeric_limits<double>::infinity() << 0.0;
}

void TestRasterColour::bilinearValues()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, expected);
    Grid g(3, 3, 1, 1, 0, 2, 0, 2);
    SpectrogramData d(&g, 21);
    d.SetData(integerPlane(3), &g, 21);
    QVERIFY(qAbs(d.value(x, y) - expected) < 1e-9);
    // The same from either side of an inner node line.
    QVERIFY(qAbs(d.value(1.0, 0.3) - d.value(std::nextafter(1.0, 0.0), 0.3)) < 1e-9);
    QCOMPARE(d.GetZ(), integerPlane(3));
}

// A zero step or a grid that claims more nodes than the data has must give 0,
// never an index cast from an infinite or undefined number, never a read past
// the data (the sanitizer pass watches this).
void TestRasterColour::brokenGridsGiveZero()
{
    Grid flat(3, 3, 0, 1, 0, 2, 0, 2);
    SpectrogramData zeroStep(&flat, 1);
    zeroStep.SetData(integerPlane(3), &flat, 1);
    for (double x : {0.0, 0.5, 1.5})
        QCOMPARE(zeroStep.value(x, 0.5), 0.0);

    Grid wide(5, 5, 1, 1, 0, 4, 0, 4); // data of 3 x 3 nodes only
    SpectrogramData tooFew(&wide, 1);
    tooFew.SetData(integerPlane(3), &wide, 1);
    QCOMPARE(tooFew.value(1.5, 1.5), 16.5);
    QCOMPARE(tooFew.value(2.5, 0.5), 0.0);
    QCOMPARE(tooFew.value(3.9, 3.9), 0.0);

    Grid g(3, 3, 1, 1, 0, 2, 0, 2);
    VDOUB3 ragged = integerPlane(3);
    ragged[2].pop_back(); // the value plane lacks its last row
    SpectrogramData r(&g, 1);
    r.SetData(ragged, &g, 1);
    QCOMPARE(r.value(0.5, 0.5), 5.5);
    QCOMPARE(r.value(1.5, 0.5), 0.0);
    SpectrogramData empty(&g, 1);
    empty.SetData(VDOUB3(), &g, 1);
    QCOMPARE(empty.value(0.5, 0.5), 0.0);
}

void TestRasterColour::sameValuesFromSeveralThreads()
{
    const int n = 101;
    Grid g(n, n, 1, 1, 0, n - 1, 0, n - 1);
    SpectrogramData_main_max d(&g, 1);
    d.SetData(integerPlane(n), &g, 1);
    QVector<QPointF> points;
    for (int k = 0; k < 200000; ++k)
        points << QPointF(std::fmod(k * 0.7311, n + 1.0) - 0.5, std::fmod(k * 0.377, n + 1.0) - 0.5);
    QVector<double> serial;
    for (const QPointF &p : points)
        serial << d.value(p.x(), p.y());
    // Eight threads at once over interleaved points, as the image render does.
    QVector<double> parallel(points.size());
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int k = t; k < points.size(); k += 8)
                parallel[k] = d.value(points[k].x(), points[k].y());
        });
    for (std::thread &th : threads)
        th.join();
    QCOMPARE(parallel, serial);
}

void TestRasterColour::extents()
{
    Grid g(3, 3, 1, 1, 0, 2, -1, 1);
    SpectrogramData d(&g, 3.5);
    QCOMPARE(d.interval(Qt::XAxis), QwtInterval(0, 2, QwtInterval::IncludeBorders));
    QCOMPARE(d.interval(Qt::YAxis), QwtInterval(-1, 1, QwtInterval::ExcludeBorders));
    QCOMPARE(d.interval(Qt::ZAxis), QwtInterval(0, 3.5)); // from 0, whatever the data

    Grid main(5, 5, 1, 1, 0, 4, -2, 2), side(5, 5, 1, 1, 1, 5, -1, 3);
    SpectrogramData_Main m(&main, &side, 0.9);
    SpectrogramData_Side s(&main, &side, 0.9);
    for (const PlaneRasterData *r : {static_cast<PlaneRasterData *>(&m), static_cast<PlaneRasterData *>(&s)}) {
        QCOMPARE(r->interval(Qt::XAxis), QwtInterval(1, 4));
        QCOMPARE(r->interval(Qt::YAxis), QwtInterval(-1, 2, QwtInterval::ExcludeBorders));
        QCOMPARE(r->interval(Qt::ZAxis), QwtInterval(0, 0.9));
    }
    // Its lookup still uses its own (main) grid and data, also outside the extent.
    VDOUB3 z = integerPlane(5);
    for (VDOUB &row : z[1])
        for (double &y : row)
            y -= 2;
    m.SetData(z, &main, 1);
    QCOMPARE(m.value(0.5, -1.5), 5.5);
}

void TestRasterColour::colourStops_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<int>>("rgb");
    QTest::newRow("0") << 0.0 << QList<int>{0, 0, 143};
    QTest::newRow("0.01") << 0.01 << QList<int>{0, 0, 143};
    QTest::newRow("on stop 2") << 0.0148515 << QList<int>{0, 0, 159};
    QTest::newRow("0.5") << 0.5 << QList<int>{127, 255, 127};
    QTest::newRow("0.99") << 0.99 << QList<int>{143, 0, 0};
    QTest::newRow("1") << 1.0 << QList<int>{127, 0, 0};
    QTest::newRow("below 0") << -0.2 << QList<int>{0, 0, 143};
    QTest::newRow("above max") << 1.7 << QList<int>{127, 0, 0};
}

void TestRasterColour::colourStops()
{
    QFETCH(double, value);
    QFETCH(QList<int>, rgb);
    const QwtInterval range(0, 1);
    ColorMap a;
    ColorMap_main_max b;
    ColorMap_Main_and_Side c;
    QCOMPARE(rgbOf(a.rgb(range, value)), rgb);
    QCOMPARE(b.rgb(range, value), a.rgb(range, value));
    QCOMPARE(c.rgb(range, value), a.rgb(range, value));
    // Scaled to another maximum the same position gives the same colour.
    QCOMPARE(a.rgb(QwtInterval(0, 40), value * 40), a.rgb(range, value));
}

// 64 stops plus the end colour: a value on a stop takes that stop's colour, a
// value just below it the previous one.
void TestRasterColour::everyStopIsExact()
{
    ColorMap map;
    // The library keeps the repeated start colour at 0 as a second entry.
    QVector<double> stops = map.colorStops();
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    QCOMPARE(stops.size(), 65);
    QCOMPARE(stops.first(), 0.0);
    QCOMPARE(stops.last(), 1.0);
    const QwtInterval range(0, 1);
    for (int k = 1; k < 64; ++k) {
        const QRgb on = map.rgb(range, stops[k]);
        QVERIFY2(on != map.rgb(range, std::nextafter(stops[k], 0.0)), qPrintable(QString::number(k)));
        // No blending: the colour holds up to just below the next stop.
        QCOMPARE(map.rgb(range, std::nextafter(stops[k + 1], 0.0)), on);
    }
}

void TestRasterColour::trackerText()
{
    QwtPlot plot;
    plot.setAxisScale(QwtPlot::xBottom, 0, 2);
    plot.setAxisScale(QwtPlot::yLeft, 0, 2);
    plot.replot();
    Grid g(3, 3, 1, 1, 0, 2, 0, 2);
    auto *data = new SpectrogramData(&g, 21);
    data->SetData(integerPlane(3), &g, 21);

    MyZoomer bare(plot.canvas());
    QCOMPARE(bare.trackerMode(), QwtPicker::AlwaysOn);
    const QwtText plain = bare.trackerTextF(QPointF(0.5, 0.5));
    QCOMPARE(plain.text(), QString("0.5000, 0.5000"));
    QCOMPARE(plain.backgroundBrush().color(), QColor(255, 255, 255, 200));

    MyZoomer z(plot.canvas());
    z.setSpectrogramdata(data);
    QCOMPARE(z.trackerTextF(QPointF(0.5, 0.5)).text(), QString("0.5000, 0.5000 (5.500000)"));
    QVERIFY(z.trackerTextF(QPointF(3, 1)).text().endsWith(" (0.000000)"));

    Grid main(3, 3, 1, 1, 0, 2, 0, 2);
    auto *m = new SpectrogramData_Main(&main, &main, 1);
    auto *s = new SpectrogramData_Side(&main, &main, 1);
    m->SetData(constantPlane(0.9), &main, 0.9);
    s->SetData(constantPlane(0.25), &main, 0.25);
    MyZoomer_Main_and_Side both(plot.canvas());
    QCOMPARE(both.trackerTextF(QPointF(1, 1)).text(), QString("1.0000, 1.0000"));
    both.setSpectrogramdata(m, s);
    QCOMPARE(both.trackerTextF(QPointF(1, 1)).text(),
             QString("1.0000, 1.0000 (M = 0.900000, S = 0.250000)"));

    configureResultZoomer(&z);
    QCOMPARE(z.rubberBandPen().color(), QColor(Qt::darkBlue));
    QCOMPARE(z.trackerPen().color(), QColor(Qt::darkBlue));
    const auto patterns = z.mousePattern();
    QCOMPARE(patterns[QwtEventPattern::MouseSelect2].button, Qt::RightButton);
    QCOMPARE(patterns[QwtEventPattern::MouseSelect2].modifiers, Qt::ControlModifier);
    QCOMPARE(patterns[QwtEventPattern::MouseSelect3].button, Qt::RightButton);
    QCOMPARE(patterns[QwtEventPattern::MouseSelect3].modifiers, Qt::NoModifier);
    delete data;
    delete m;
    delete s;
}

QTEST_MAIN(TestRasterColour)
#include "tst_raster_colour.moc"
