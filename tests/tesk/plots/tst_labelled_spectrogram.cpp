// Contour labels: which segments of a level get one, how each is turned, which
// levels get none, what the label box is filled with, and that no two label
// boxes of a plot ever overlap or leave the canvas.
#include "plots/LabelledSpectrogram.h"
#include "plots/plot_export.h"
#include "paint_recorder.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_matrix_raster_data.h>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace tesk_test;

Q_DECLARE_METATYPE(QVector<int>)

namespace {

// Segments given by their first points; each runs one unit to the right.
QPolygonF segmentsFrom(const QList<QPointF> &starts)
{
    QPolygonF p;
    for (const QPointF &s : starts)
        p << s << s + QPointF(1, 0);
    return p;
}

// n points (n / 2 segments) along a horizontal line well inside the label area.
QPolygonF longLine(int n)
{
    QPolygonF p;
    for (int i = 0; i < n; ++i)
        p << QPointF(-150 + 0.2 * i, 0);
    return p;
}

// The spectrogram with its drawing hook reachable and a per-level pen of the test's choice.
class Probe : public LabelledSpectrogram {
public:
    QMap<double, QPen> pens;
    using LabelledSpectrogram::drawContourLines;
    QPen contourPen(double level) const override { return pens.value(level, QPen(Qt::NoPen)); }
};

// x and y from -10 to 10 on a 400 x 400 device, y upwards.
struct Maps {
    QwtScaleMap x, y;
    Maps()
    {
        x.setPaintInterval(0, 400);
        x.setScaleInterval(-10, 10);
        y.setPaintInterval(400, 0);
        y.setScaleInterval(-10, 10);
    }
    QPoint device(const QPointF &p) const
    {
        return QPoint(int(x.transform(p.x())), int(y.transform(p.y())));
    }
};

void giveData(QwtPlotSpectrogram &s)
{
    auto *data = new QwtMatrixRasterData;
    data->setInterval(Qt::XAxis, QwtInterval(-10, 10));
    data->setInterval(Qt::YAxis, QwtInterval(-10, 10));
    data->setInterval(Qt::ZAxis, QwtInterval(0, 1));
    data->setValueMatrix(QVector<double>(4, 0.5), 2);
    s.setData(data);
}

// The label's baseline origin relative to its segment's first point, turned back
// by the label's own rotation: where the text stands in the label's frame.
QPointF originInLabelFrame(const PaintOp &text, const QPoint &anchor)
{
    QTransform back;
    back.rotate(-text.rotation());
    return back.map(text.deviceOrigin() - QPointF(anchor));
}

// exp(-(x² + y²) / 20) over x and y from -10 to 10: round hills whose contour
// levels lie the closer together the lower they are.
// Centred on (cx, 0) when given.
class Hill : public QwtRasterData {
public:
    explicit Hill(double cx = 0) : cx_(cx)
    {
        setInterval(Qt::XAxis, QwtInterval(-10, 10));
        setInterval(Qt::YAxis, QwtInterval(-10, 10));
        setInterval(Qt::ZAxis, QwtInterval(0, 1));
    }
    double value(double x, double y) const override { return std::exp(-((x - cx_) * (x - cx_) + y * y) / 20); }

private:
    double cx_;
};

// A contour set as the combined quality plot draws one: lines only, in `pen`,
// labels on boxes of the canvas colour, two spaced and the leftmost per level.
LabelledSpectrogram *combinedSet(QwtPlot &plot, QwtRasterData *data, const QList<double> &levels, const QPen &pen)
{
    auto *s = new LabelledSpectrogram;
    s->setData(data);
    s->setRenderThreadCount(1);
    s->setDisplayMode(QwtPlotSpectrogram::ImageMode, false);
    s->setDisplayMode(QwtPlotSpectrogram::ContourMode, true);
    s->SetBackdroundTransparentMode(false);
    s->setLabelPlacement(LabelledSpectrogram::N_PER_LEVEL | LabelledSpectrogram::AT_MIN_X);
    s->setDefaultContourPen(pen);
    s->setContourLevels(levels);
    s->attach(&plot);
    return s;
}

QList<double> levelsFrom(double first, double step, int count)
{
    QList<double> levels;
    for (int i = 0; i < count; ++i)
        levels << first + i * step;
    return levels;
}

// A drawn label: its box with no pen, in the frame of its text, which follows it.
struct DrawnLabel {
    QRectF rect;
    QTransform frame;
    QColor colour; // of the text
    QPolygonF box() const { return frame.map(QPolygonF(rect)); }
};

QList<DrawnLabel> drawnLabels(const PaintRecorder &dev)
{
    QList<DrawnLabel> labels;
    const QList<PaintOp> &ops = dev.ops();
    for (int i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == PaintOp::Rect && ops[i].pen.style() == Qt::NoPen && ops[i + 1].kind == PaintOp::Text
            && ops[i + 1].transform == ops[i].transform)
            labels << DrawnLabel{ops[i].rect, ops[i].transform, ops[i + 1].pen.color()};
    return labels;
}

// Whether the segment runs through the convex box (or starts in it).
bool crosses(const QLineF &line, const QPolygonF &box)
{
    if (box.containsPoint(line.p1(), Qt::OddEvenFill) || box.containsPoint(line.p2(), Qt::OddEvenFill))
        return true;
    for (int i = 0; i < box.size(); ++i)
        if (line.intersects(QLineF(box[i], box[(i + 1) % box.size()]), nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

// Pixels of a drawn line: pure red, or black.
bool isRed(QRgb c)
{
    return qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
}
bool isBlack(QRgb c)
{
    return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80;
}

// Pixels of the other set's colour whose centres lie inside the label's box,
// 1.5 device pixels in from its edges (the rasterised edge of a turned box may
// leave a part pixel).
int otherColourPixels(const QImage &image, const DrawnLabel &label)
{
    const double scale = std::hypot(label.frame.m11(), label.frame.m12());
    const double in = 1.5 / scale;
    const QPolygonF inner = label.frame.map(QPolygonF(label.rect.adjusted(in, in, -in, -in)));
    const bool mainLabel = label.colour == QColor(Qt::black);
    int found = 0;
    const QRect around = inner.boundingRect().toAlignedRect() & image.rect();
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (inner.containsPoint(QPointF(x + 0.5, y + 0.5), Qt::OddEvenFill)) {
                const QRgb c = image.pixel(x, y);
                found += mainLabel ? isRed(c) : isBlack(c);
            }
    return found;
}

// The label boxes drawn: a box with no pen right before a text of one of the
// level labels in the same frame; as polygons in device coordinates.
QList<QPolygonF> labelBoxes(const PaintRecorder &dev, const QStringList &labelTexts)
{
    QList<QPolygonF> boxes;
    const QList<PaintOp> &ops = dev.ops();
    for (int i = 0; i + 1 < ops.size(); ++i)
        if (ops[i].kind == PaintOp::Rect && ops[i].pen.style() == Qt::NoPen && ops[i + 1].kind == PaintOp::Text
            && ops[i + 1].transform == ops[i].transform && labelTexts.contains(ops[i + 1].text))
            boxes << ops[i].transform.map(QPolygonF(ops[i].rect));
    return boxes;
}

} // namespace

class TestLabelledSpectrogram : public QObject {
    Q_OBJECT
private slots:
    void segments_data();
    void segments();
    void angle_data();
    void angle();
    void labelsOnlyForLevelsWithPenAndLines();
    void placementZeroDrawsLinesOnly();
    void boxFill();
    void exportKeepsLabelSize();
    void boxOverlap_data();
    void boxOverlap();
    void denseLabelsNeverOverlap_data();
    void denseLabelsNeverOverlap();
    void labelsHideTheOtherSetsLines();
};

void TestLabelledSpectrogram::segments_data()
{
    QTest::addColumn<QPolygonF>("lines");
    QTest::addColumn<uint>("placement");
    QTest::addColumn<QVector<int>>("expected");

    using L = LabelledSpectrogram;
    QTest::newRow("no labels") << longLine(1000) << uint(L::NO_LABELS) << QVector<int>{};
    QTest::newRow("two spaced of 1000 points") << longLine(1000) << uint(L::N_PER_LEVEL)
                                               << QVector<int>{250, 750};
    QTest::newRow("300 points: step raised to 100") << longLine(300) << uint(L::N_PER_LEVEL)
                                                    << QVector<int>{100};
    QTest::newRow("102 points: one") << longLine(102) << uint(L::N_PER_LEVEL) << QVector<int>{100};
    QTest::newRow("100 points: none") << longLine(100) << uint(L::N_PER_LEVEL) << QVector<int>{};
    QTest::newRow("odd step made even") << longLine(1212) << uint(L::N_PER_LEVEL)
                                        << QVector<int>{302, 906};
    QTest::newRow("leftmost inside the area, first of a tie")
        << segmentsFrom({{0, 0}, {-190, 0}, {-150, 0}, {-150, 100}, {100, 0}}) << uint(L::AT_MIN_X)
        << QVector<int>{4};
    QTest::newRow("area border counts, one pixel outside does not")
        << segmentsFrom({{0, 0}, {-186, 0}, {-185, 0}}) << uint(L::AT_MIN_X) << QVector<int>{4};
    QTest::newRow("rightmost among negative x")
        << segmentsFrom({{-100, 0}, {-50, 0}, {-70, 0}}) << uint(L::AT_MAX_X) << QVector<int>{2};
    QTest::newRow("four extremes in their order")
        << segmentsFrom({{0, 0}, {100, -150}, {-180, 100}, {50, 170}})
        << uint(L::AT_MIN_X | L::AT_MAX_X | L::AT_MIN_Y | L::AT_MAX_Y) << QVector<int>{4, 2, 2, 6};
    QTest::newRow("spaced first, then leftmost") << longLine(300) << uint(L::N_PER_LEVEL | L::AT_MIN_X)
                                                 << QVector<int>{100, 0};
    QTest::newRow("no segment starts inside the area")
        << segmentsFrom({{-200, 0}, {190, 0}, {0, 190}}) << uint(L::AT_MIN_X | L::AT_MAX_Y)
        << QVector<int>{};
    QTest::newRow("one segment chosen twice") << segmentsFrom({{0, 0}}) << uint(L::AT_MIN_X | L::AT_MIN_Y)
                                              << QVector<int>{0, 0};
    QTest::newRow("empty level") << QPolygonF() << uint(L::N_PER_LEVEL | L::AT_MIN_X) << QVector<int>{};
}

void TestLabelledSpectrogram::segments()
{
    QFETCH(QPolygonF, lines);
    QFETCH(uint, placement);
    QFETCH(QVector<int>, expected);
    // Plot (0, 0) at the centre of a 400 x 400 window; the label area keeps 15 pixels off each edge.
    const QRect area = QRect(0, 0, 400, 400).adjusted(15, 15, -15, -15);
    const auto toDevice = [](const QPointF &p) { return QPoint(int(p.x() + 200), int(p.y() + 200)); };
    QCOMPARE(contourLabelSegments(lines, placement, 2, area, toDevice), expected);
}

void TestLabelledSpectrogram::angle_data()
{
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<double>("expected");
    QTest::newRow("rightwards") << QPointF(2, 0) << 0.0;
    QTest::newRow("up the plot") << QPointF(0, 1) << -90.0;
    QTest::newRow("down the plot, vertical: not turned") << QPointF(0, -1) << 90.0;
    QTest::newRow("up and right") << QPointF(1, 1) << -45.0;
    QTest::newRow("leftwards: turned a half circle") << QPointF(-1, 0) << -360.0;
    QTest::newRow("up and left") << QPointF(-1, 1) << -315.0;
    QTest::newRow("down and left") << QPointF(-1, -1) << -45.0;
}

void TestLabelledSpectrogram::angle()
{
    QFETCH(QPointF, delta);
    QFETCH(double, expected);
    const QPointF from(3, -4);
    QVERIFY(std::abs(contourLabelAngle(from, from + delta) - expected) < 1e-9);
}

void TestLabelledSpectrogram::labelsOnlyForLevelsWithPenAndLines()
{
    Probe s;
    giveData(s);
    s.setContourLevels({0.3, 0.5, 0.7, 0.9});
    // Without a default pen (Qwt's own default is a solid black one) each level takes its own.
    s.setDefaultContourPen(QPen(Qt::NoPen));
    s.pens = {{0.3, QPen(Qt::green)}, {0.5, QPen(Qt::blue)}, {0.9, QPen(Qt::magenta)}}; // 0.7: no pen
    s.setLabelPlacement(LabelledSpectrogram::AT_MIN_X);
    s.SetBackdroundTransparentMode(true);

    // 0.3 has a pen but no lines; 0.5 runs right, 0.9 runs left and down, 0.7 has lines but no pen.
    QwtRasterData::ContourLines lines;
    lines[0.5] = QPolygonF(QVector<QPointF>{{5, 1}, {6, 1}, {-2, 3}, {-1, 4}});
    lines[0.7] = QPolygonF(QVector<QPointF>{{0, 0}, {1, 0}});
    lines[0.9] = QPolygonF(QVector<QPointF>{{4, -2}, {2, -3}});
    const Maps maps;
    PaintRecorder dev;
    {
        QPainter painter(&dev);
        s.drawContourLines(&painter, maps.x, maps.y, lines);
    }

    const QList<PaintOp> texts = dev.ops(PaintOp::Text);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0].text, QStringLiteral("0.5"));
    QCOMPARE(texts[1].text, QStringLiteral("0.9"));
    QCOMPARE(texts[0].pen.color(), QColor(Qt::blue));
    QCOMPARE(texts[1].pen.color(), QColor(Qt::magenta));
    QCOMPARE(texts[0].font.family(), QStringLiteral("Helvetica"));
    QCOMPARE(texts[0].font.pointSize(), 8);
    QVERIFY(texts[0].font.bold());

    // 0.5: the leftmost segment (-2, 3)-(-1, 4) at 45 degrees up; 0.9: a leftward segment,
    // whose text is turned to read left to right.
    const QPoint anchor05 = maps.device({-2, 3});
    const QPoint anchor09 = maps.device({4, -2});
    QVERIFY(std::abs(texts[0].rotation() - (-45.0)) < 1e-6);
    const double expected09 = std::atan2(-1.0, -2.0) * -180.0 / M_PI - 180.0; // -26.57
    QVERIFY(std::abs(std::remainder(texts[1].rotation() - expected09, 360.0)) < 1e-6);

    // Centred on the segment's first point, baseline a third of the text height below it.
    for (const auto &[text, anchor] : {std::pair{texts[0], anchor05}, std::pair{texts[1], anchor09}}) {
        const QRect box = QFontMetrics(text.font).boundingRect(text.text);
        const QPointF at = originInLabelFrame(text, anchor);
        QVERIFY2(std::abs(at.x() - (-box.width() / 2)) < 1e-6 && std::abs(at.y() - box.height() / 3) < 1e-6,
                 qPrintable(QStringLiteral("%1 at %2, %3").arg(text.text).arg(at.x()).arg(at.y())));
    }

    // The library's lines come first and only for levels with a pen: 2 + 1 segments.
    const QList<PaintOp> linesDrawn = dev.ops(PaintOp::Line);
    QCOMPARE(linesDrawn.size(), 3);
    int lastLine = -1, firstLabel = -1;
    for (int i = 0; i < dev.ops().size(); ++i) {
        if (dev.ops()[i].kind == PaintOp::Line)
            lastLine = i;
        if (dev.ops()[i].kind == PaintOp::Text && firstLabel < 0)
            firstLabel = i;
    }
    QVERIFY(lastLine < firstLabel);
}

void TestLabelledSpectrogram::placementZeroDrawsLinesOnly()
{
    Probe s;
    giveData(s);
    s.setContourLevels({0.5});
    s.setLabelPlacement(LabelledSpectrogram::NO_LABELS);
    QwtRasterData::ContourLines lines;
    lines[0.5] = longLine(400);
    for (QPointF &p : lines[0.5])
        p /= 20.0; // inside the plot
    const Maps maps;
    PaintRecorder dev;
    {
        QPainter painter(&dev);
        s.drawContourLines(&painter, maps.x, maps.y, lines);
    }
    QCOMPARE(dev.ops(PaintOp::Line).size(), 200);
    QVERIFY(dev.ops(PaintOp::Text).isEmpty());
    QVERIFY(dev.ops(PaintOp::Rect).isEmpty());
}

void TestLabelledSpectrogram::boxFill()
{
    // A default pen decides over the per-level one, for lines and labels alike.
    QwtPlot plot;
    plot.setCanvasBackground(QColor(10, 200, 30));
    auto *s = new Probe;
    giveData(*s);
    s->setContourLevels({0.5});
    s->pens = {{0.5, QPen(Qt::blue)}};
    s->setDefaultContourPen(QPen(Qt::black, 2));
    s->setLabelPlacement(LabelledSpectrogram::AT_MIN_X);
    s->attach(&plot);
    QwtRasterData::ContourLines lines;
    lines[0.5] = QPolygonF(QVector<QPointF>{{0, 0}, {1, 0}});
    const Maps maps;

    for (const bool transparent : {false, true}) {
        s->SetBackdroundTransparentMode(transparent);
        PaintRecorder dev;
        {
            QPainter painter(&dev);
            s->drawContourLines(&painter, maps.x, maps.y, lines);
        }
        const QList<PaintOp> boxes = dev.ops(PaintOp::Rect);
        const QList<PaintOp> texts = dev.ops(PaintOp::Text);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(texts.size(), 1);
        QCOMPARE(boxes[0].pen.style(), Qt::NoPen);
        QCOMPARE(texts[0].pen.color(), QColor(Qt::black));
        QCOMPARE(texts[0].pen.width(), 2);
        if (transparent) {
            QCOMPARE(boxes[0].brush.style(), Qt::NoBrush);
        } else {
            QCOMPARE(boxes[0].brush.style(), Qt::SolidPattern);
            QCOMPARE(boxes[0].brush.color(), QColor(10, 200, 30));
        }
        // The box is the text's bounding rectangle, in the text's own frame.
        QCOMPARE(boxes[0].rect.toRect(), QFontMetrics(texts[0].font).boundingRect(QStringLiteral("0.5")));
        QCOMPARE(boxes[0].transform, texts[0].transform);
    }
}

void TestLabelledSpectrogram::exportKeepsLabelSize()
{
    // A plot on the 96-dpi screen rendered for a 300-dpi document: the renderer scales the
    // screen layout up, and the labels must grow with it, not once more.
    QwtPlot plot;
    plot.resize(400, 300);
    auto *s = new LabelledSpectrogram;
    auto *data = new QwtMatrixRasterData;
    data->setInterval(Qt::XAxis, QwtInterval(0, 10));
    data->setInterval(Qt::YAxis, QwtInterval(0, 10));
    data->setInterval(Qt::ZAxis, QwtInterval(0, 1));
    data->setValueMatrix(QVector<double>{0, 0.2, 0.4, 0.6, 0.8, 1, 0, 0.2, 0.4, 0.6, 0.8, 1}, 6);
    s->setData(data);
    s->setDisplayMode(QwtPlotSpectrogram::ImageMode, false);
    s->setDisplayMode(QwtPlotSpectrogram::ContourMode, true);
    s->setContourLevels({0.5});
    s->setLabelPlacement(LabelledSpectrogram::AT_MIN_Y);
    s->attach(&plot);
    plot.setAxisScale(QwtPlot::xBottom, 0, 10);
    plot.setAxisScale(QwtPlot::yLeft, 0, 10);
    plot.replot();
    QCOMPARE(plot.logicalDpiY(), 96);

    for (const int dpi : {96, 300}) {
        PaintRecorder dev(QSize(400, 300) * dpi / 96, dpi);
        {
            QPainter painter(&dev);
            QwtPlotRenderer().render(&plot, &painter, QRectF(0, 0, dev.width(), dev.height()));
        }
        QList<PaintOp> labels;
        for (const PaintOp &op : dev.ops(PaintOp::Text))
            if (op.text == QStringLiteral("0.5"))
                labels << op;
        QVERIFY2(!labels.isEmpty(), qPrintable(QString::number(dpi)));
        // Height of the font on the device, in device pixels: 8 points at that resolution.
        const PaintOp &label = labels.first();
        const double scale = std::hypot(label.transform.m11(), label.transform.m12());
        const double devicePixels = label.font.pointSizeF() * dpi / 72.0 * scale;
        QVERIFY2(std::abs(devicePixels - 8.0 * dpi / 72.0) < 0.01 * devicePixels,
                 qPrintable(QStringLiteral("%1 dpi: %2 px").arg(dpi).arg(devicePixels)));
    }
}

void TestLabelledSpectrogram::boxOverlap_data()
{
    QTest::addColumn<QPolygonF>("a");
    QTest::addColumn<QPolygonF>("b");
    QTest::addColumn<bool>("overlap");
    const QPolygonF square(QRectF(0, 0, 10, 10));
    QTransform turn;
    turn.translate(17, 17).rotate(45).translate(-5, -5);
    QTest::newRow("apart") << square << QPolygonF(QRectF(20, 0, 10, 10)) << false;
    QTest::newRow("crossing") << square << QPolygonF(QRectF(5, 5, 10, 10)) << true;
    QTest::newRow("sharing an edge") << square << QPolygonF(QRectF(10, 0, 10, 10)) << false;
    QTest::newRow("one inside the other") << square << QPolygonF(QRectF(2, 2, 3, 3)) << true;
    // Their bounding rectangles overlap, the shapes do not.
    QTest::newRow("turned, corners apart") << square << turn.map(QPolygonF(QRectF(0, 0, 10, 10))) << false;
    QTest::newRow("turned, corner inside") << square << QTransform::fromTranslate(-5, -5).map(turn.map(square))
                                           << true;
}

void TestLabelledSpectrogram::boxOverlap()
{
    QFETCH(QPolygonF, a);
    QFETCH(QPolygonF, b);
    QFETCH(bool, overlap);
    QCOMPARE(labelBoxesOverlap(a, b), overlap);
    QCOMPARE(labelBoxesOverlap(b, a), overlap);
}

void TestLabelledSpectrogram::denseLabelsNeverOverlap_data()
{
    QTest::addColumn<bool>("combined");
    QTest::addColumn<QRectF>("view"); // x from left to right, y from bottom to top
    const QRectF full(-10, -10, 20, 20);
    QTest::newRow("single, full view") << false << full;
    QTest::newRow("single, zoomed") << false << QRectF(-9, -2, 6, 4);
    QTest::newRow("combined, full view") << true << full;
    QTest::newRow("combined, zoomed") << true << QRectF(-9, -2, 6, 4);
    QTest::newRow("combined, zoomed far") << true << QRectF(-5, -0.5, 2, 1);
}

// Close levels on both sets of a combined plot (lines only, labels on boxes) or on
// one image with transparent labels, as the quality plots draw them: no two label
// boxes overlap, on the screen or in a 300-dpi document, no label is cut by the
// canvas edge, and the plot still carries labels of many levels.
void TestLabelledSpectrogram::denseLabelsNeverOverlap()
{
    QFETCH(bool, combined);
    QFETCH(QRectF, view);
    QwtPlot plot;
    plot.resize(520, 420);
    QStringList labelTexts;
    const QList<QList<double>> sets = combined
        ? QList<QList<double>>{levelsFrom(0.30, 0.02, 30), levelsFrom(0.31, 0.02, 30)}
        : QList<QList<double>>{levelsFrom(0.30, 0.01, 60)};
    for (int i = 0; i < sets.size(); ++i) {
        auto *s = new LabelledSpectrogram;
        s->setData(new Hill);
        s->setRenderThreadCount(1);
        s->setDisplayMode(QwtPlotSpectrogram::ImageMode, !combined);
        s->setDisplayMode(QwtPlotSpectrogram::ContourMode, true);
        s->SetBackdroundTransparentMode(!combined);
        s->setLabelPlacement(LabelledSpectrogram::N_PER_LEVEL | LabelledSpectrogram::AT_MIN_X);
        if (combined)
            s->setDefaultContourPen(QPen(i == 0 ? Qt::black : Qt::red, i == 0 ? 2 : 3));
        s->setContourLevels(sets[i]);
        s->attach(&plot);
        for (const double level : sets[i])
            labelTexts << QString::number(level, 'g', 6);
    }
    plot.setAxisScale(QwtPlot::xBottom, view.left(), view.right());
    plot.setAxisScale(QwtPlot::yLeft, view.top(), view.bottom());
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.replot();

    for (const int dpi : {96, 300}) {
        PaintRecorder dev(plot.size() * dpi / 96, dpi);
        const QRect canvas = plot.canvas()->contentsRect();
        {
            QPainter painter(&dev);
            if (dpi == 96) {
                // As the canvas draws the items on the screen.
                QwtScaleMap maps[QwtPlot::axisCnt];
                for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
                    maps[axis] = plot.canvasMap(axis);
                plot.drawItems(&painter, canvas, maps);
            } else {
                QwtPlotRenderer().render(&plot, &painter, QRectF(0, 0, dev.width(), dev.height()));
            }
        }
        const QList<QPolygonF> boxes = labelBoxes(dev, labelTexts);
        QSet<QString> labelled;
        for (const PaintOp &op : dev.ops(PaintOp::Text))
            if (labelTexts.contains(op.text))
                labelled << op.text;
        QVERIFY2(labelled.size() >= 8, qPrintable(QStringLiteral("%1 dpi: %2 levels labelled").arg(dpi).arg(labelled.size())));
        for (int a = 0; a < boxes.size(); ++a) {
            if (dpi == 96)
                QVERIFY2(QRectF(canvas).contains(boxes[a].boundingRect()),
                         qPrintable(QStringLiteral("box %1 leaves the canvas").arg(a)));
            QPainterPath pa;
            pa.addPolygon(boxes[a]);
            for (int b = a + 1; b < boxes.size(); ++b) {
                QPainterPath pb;
                pb.addPolygon(boxes[b]);
                QVERIFY2(!pa.intersects(pb),
                         qPrintable(QStringLiteral("%1 dpi: boxes %2 and %3 of %4 overlap").arg(dpi).arg(a).arg(b).arg(boxes.size())));
            }
        }
    }
}

// Two sets of round contours about hills 6 apart, as the combined quality plot
// draws them: black main lines and red side lines cross each other's labels
// where lines run. Every label, black or red, hides the lines beneath it: no
// pixel of the other set's colour stands inside a drawn label box, on the screen
// (the canvas grabbed) or in a 300-dpi picture exported as the save button writes it.
void TestLabelledSpectrogram::labelsHideTheOtherSetsLines()
{
    QwtPlot plot;
    plot.resize(520, 420);
    combinedSet(plot, new Hill(-3), levelsFrom(0.1, 0.1, 9), QPen(Qt::black, 2));
    combinedSet(plot, new Hill(3), levelsFrom(0.15, 0.1, 9), QPen(Qt::red, 3));
    plot.setAxisScale(QwtPlot::xBottom, -10, 10);
    plot.setAxisScale(QwtPlot::yLeft, -10, 10);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.replot();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("plot.png"));
    QCOMPARE(exportPlotTo(picture, &plot, 96, [] { return VDOUB3(); }), QString());

    for (const bool exported : {false, true}) {
        const QString where = exported ? QStringLiteral("300-dpi picture") : QStringLiteral("screen");
        // What was drawn where: recorded as the canvas draws its items, or as the
        // export renders the whole plot onto its page.
        QImage image;
        std::unique_ptr<PaintRecorder> dev;
        if (exported) {
            QVERIFY(image.load(picture));
            const QSizeF mm = exportDocumentSize(plot.size(), 96);
            QCOMPARE(image.size(), (mm / 25.4 * 300).toSize());
            dev = std::make_unique<PaintRecorder>(image.size(), 300);
            QPainter painter(dev.get());
            QwtPlotRenderer renderer;
            renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground, false);
            renderer.render(&plot, &painter, QRectF(image.rect()));
        } else {
            image = plot.canvas()->grab().toImage();
            dev = std::make_unique<PaintRecorder>(image.size());
            QPainter painter(dev.get());
            QwtScaleMap maps[QwtPlot::axisCnt];
            for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
                maps[axis] = plot.canvasMap(axis);
            plot.drawItems(&painter, plot.canvas()->contentsRect(), maps);
        }
        const QList<DrawnLabel> labels = drawnLabels(*dev);

        // The fixture holds what it is for: a red line through a black label and
        // a black line through a red one.
        int mainCrossed = 0, sideCrossed = 0;
        for (const DrawnLabel &label : labels) {
            const QColor other = label.colour == QColor(Qt::black) ? QColor(Qt::red) : QColor(Qt::black);
            const QPolygonF box = label.box();
            const bool crossed = std::any_of(dev->ops().cbegin(), dev->ops().cend(), [&](const PaintOp &op) {
                return op.kind == PaintOp::Line && op.pen.color() == other && crosses(op.line, box);
            });
            (label.colour == QColor(Qt::black) ? mainCrossed : sideCrossed) += crossed;
        }
        QVERIFY2(mainCrossed > 0 && sideCrossed > 0,
                 qPrintable(QStringLiteral("%1: %2 black and %3 red labels crossed")
                                .arg(where).arg(mainCrossed).arg(sideCrossed)));

        for (const DrawnLabel &label : labels) {
            const int found = otherColourPixels(image, label);
            QVERIFY2(found == 0, qPrintable(QStringLiteral("%1: %2 pixels of the other set's line in a %3 label at %4, %5")
                                                .arg(where).arg(found)
                                                .arg(label.colour == QColor(Qt::black) ? "black" : "red")
                                                .arg(label.box().boundingRect().x())
                                                .arg(label.box().boundingRect().y())));
        }
    }
}

QTEST_MAIN(TestLabelledSpectrogram)
#include "tst_labelled_spectrogram.moc"
