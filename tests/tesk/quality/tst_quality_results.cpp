// The quality result display: the single and the combined plot on results the
// real calculator made, their windows (label, region lists, sizes, save buttons),
// and the shows with their checks and refusals.
#include "plots/LabelledSpectrogram.h"
#include "quality/axialquality_wnd.h"
#include "paint_recorder.h"
#include "plots/plot_main_and_side.h"
#include "plots/plot_main_max.h"
#include "field_results.h"
#include "quality_results.h"
#include "quality/quality_shows.h"
#include "quality/radialquality_wnd.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd_qual.h"
#include "tesk_test_support.h"
#include "wizard/run_step.h"
#include "wizard/wizard_state.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <qwt_plot_renderer.h>
#include <qwt_plot_spectrogram.h>
#include <qwt_plot_zoomer.h>
#include <qwt_raster_data.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>
#include <qwt_text_label.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace tesk_test;

namespace {

// The focus-shift grids of the runs (tiny: the side scan computes a field per node).
// Transverse: z0 = 13 cm, 3 x 5 main nodes, 3 x 3 side nodes; axial (azimuth 0):
// 5 x 3 main nodes from z = 12 cm, 3 x 3 side nodes from z = 12.5 cm.
const Region kMainT = transverseRegion(0.13, 2, 3, 0.002, 0.001);
const Region kSideT = transverseRegion(0.13, 2, 2, 0.002, 0.002);
const Region kCalcT = transverseRegion(0.13, 11, 11, 0.001, 0.001);
const Region kMainA = axialRegion(0.12, 0, 5, 2, 0.002, 0.005);
const Region kSideA = axialRegion(0.125, 0, 3, 2, 0.002, 0.005);
const Region kCalcA = axialRegion(0.12, 0, 21, 11, 0.001, 0.001);
const QList<double> kMainLevels{0.97, 0.98, 0.99};
const QList<double> kSideLevels{0.2, 0.3, 0.4};

QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

QList<QwtPlotSpectrogram *> spectrograms(const QwtPlot *plot)
{
    QList<QwtPlotSpectrogram *> out;
    for (QwtPlotItem *item : plot->itemList(QwtPlotItem::Rtti_PlotSpectrogram))
        out << static_cast<QwtPlotSpectrogram *>(item);
    return out;
}

QwtInterval axisRange(const QwtPlot *plot, int axis)
{
    return plot->axisScaleDiv(axis).interval();
}

// Little-endian binary result with the given sizes and node triples.
QByteArray binaryResult(qint64 n1, qint64 n2, const QList<double> &items)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    out << n1 << n2;
    for (double v : items)
        out << v;
    return b;
}

// The focus grids the calculator was given in initTestCase, as its grid files list them.
const input_set::GridLines kMainGridT{"xy", 0.13, 3, 5, -0.002, -0.002, 0.002, 0.001};
const input_set::GridLines kMainGridA{"yz", 0, 3, 5, -0.002, 0.12, 0.002, 0.005};
const input_set::GridLines kSideGridT{"xy", 0.13, 3, 3, -0.002, -0.002, 0.002, 0.002};
const input_set::GridLines kSideGridA{"yz", 0, 3, 3, -0.002, 0.125, 0.002, 0.005};

// A transverse binary result on the grid `g` (x outer, y inner): node k at its
// place shifted by `shift` in x, with value(k) (the largest 1 at k = 1).
using NodeValue = std::function<double(int k)>;
QByteArray transverseResult(const input_set::GridLines &g, const NodeValue &value, double shift = 0)
{
    const int nx = int(g.count1), ny = int(g.count2);
    QList<double> items;
    for (int k = 0; k < nx * ny; ++k)
        items << g.min1 + g.step1 * (k / ny) + shift << g.min2 + g.step2 * (k % ny) << value(k);
    return binaryResult(nx, ny, items);
}

// An axial binary result on the "yz" grid `g` (y outer, z inner, the closing
// node indices after the records).
QByteArray axialResult(const input_set::GridLines &g, const NodeValue &value)
{
    const int ny = int(g.count1), nz = int(g.count2);
    QList<double> items;
    for (int k = 0; k < ny * nz; ++k)
        items << g.min1 + g.step1 * (k / nz) << g.min2 + g.step2 * (k % nz) << value(k);
    return binaryResult(ny, nz, items) + QByteArray(72, '\0');
}

double regularValue(int k)
{
    return k == 1 ? 1.0 : 0.5;
}

// The values column of a plot data text file: eight header lines, then x, y, value.
QList<double> exportedValues(const QString &path)
{
    QList<double> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 8; i < lines.size(); ++i) {
        const QList<QByteArray> cols = lines[i].simplified().split(' ');
        if (cols.size() == 3)
            values << cols[2].toDouble();
    }
    return values;
}

// The values of a plotted result in the export's order (rows, then positions), at its 6 decimals.
QList<double> valuesOf(const VDOUB3 &z)
{
    QList<double> values;
    for (const VDOUB &row : z[2])
        for (double v : row)
            values << QString::number(v, 'f', 6).toDouble();
    return values;
}

} // namespace

class TestQualityResults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void plottedValues_data();
    void plottedValues();
    void colourRangeSkipsValuesThatAreNotNumbers();
    void maximumSearch_data();
    void maximumSearch();
    void label_data();
    void label();
    void rectIntersection_data();
    void rectIntersection();

    void mainShow_data();
    void mainShow();
    void sideShow();
    void singleShowRefusals_data();
    void singleShowRefusals();

    void combinedShow_data();
    void combinedShow();
    void combinedRefusals_data();
    void combinedRefusals();
    void combinedSaveButtons();
    void qualityWindowButtons_data();
    void qualityWindowButtons();

private:
    void setRuns(bool axial);
    QualityShowRequest request(bool axial) const;
    QString expectedMainLabel(bool axial, bool intensity) const;
    QString work(const QString &rel) const { return m_app->filePath(rel); }

    std::unique_ptr<AppFolder> m_app;
    QWidget m_qualityWindow;
    WizardState m_fresh;
};

void TestQualityResults::initTestCase()
{
    m_app = std::make_unique<AppFolder>();
    QVERIFY(runEstimation(work("main_max"), false, xyGridFile(0.13, 3, 5, -0.002, -0.002, 0.002, 0.001)));
    QVERIFY(runEstimation(work("main_max"), false, yzGridFile(0, 3, 5, -0.002, 0.12, 0.002, 0.005)));
    QVERIFY(runEstimation(work("side_max"), true, xyGridFile(0.13, 3, 3, -0.002, -0.002, 0.002, 0.002),
                          xyGridFile(0.13, 21, 21, -0.01, -0.01, 0.001, 0.001)));
    QVERIFY(runEstimation(work("side_max"), true, yzGridFile(0, 3, 3, -0.002, 0.125, 0.002, 0.005),
                          yzGridFile(0, 21, 21, -0.01, 0.12, 0.001, 0.001)));
    m_fresh = wizard;
}

void TestQualityResults::init()
{
    wizard = m_fresh;
    for (const char *folder : {"main_max", "side_max"})
        m_app->writeFile(QString::fromLatin1(folder) + "/calcdone");
}

void TestQualityResults::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Result_Wnd_qual *>(w) || qobject_cast<Result_Main_and_Side_wnd *>(w))
            delete w;
}

// WizardState as the runs of that plane leave it.
void TestQualityResults::setRuns(bool axial)
{
    WizardState &w = wizard;
    w.is_poper = !axial;
    w.is_prodol = axial;
    w.zop = 0.13;
    w.name_of_file_main_max_poper = work("main_max/AbsField_XY.bin");
    w.name_of_file_side_max_poper = work("side_max/AbsField_XY.bin");
    w.name_of_file_main_max_axial = work("main_max/AbsField_YZ.bin");
    w.name_of_file_side_max_axial = work("side_max/AbsField_YZ.bin");
    w.file_to_calc_field_in_max = axial ? "AbsField_YZ.txt" : "AbsField_XY.txt";
    w.file_to_calc_qual = w.file_to_calc_field_in_max;
    // Rows along the first axis (x, or z), values per row along the second.
    w.Nx_G_qual_main = axial ? 5 : 3;
    w.Ny_G_qual_main = axial ? 3 : 5;
    w.Nx_G_qual_side = 3;
    w.Ny_G_qual_side = 3;
    w.Nx_G_qual = w.Nx_G_qual_side;
    w.Ny_G_qual = w.Ny_G_qual_side;
    run_step::recordStarted(WorkFolder::MainMax, axial ? kMainA : kMainT);
    run_step::recordStarted(WorkFolder::SideMax, axial ? kSideA : kSideT);
}

QualityShowRequest TestQualityResults::request(bool axial) const
{
    QualityShowRequest r;
    r.window = const_cast<QWidget *>(&m_qualityWindow);
    r.mainLevels = kMainLevels;
    r.sideLevels = kSideLevels;
    r.regions = axial ? QualityRegions{Plane::Axial, kCalcA, kMainA, kSideA}
                      : QualityRegions{Plane::Transverse, kCalcT, kMainT, kSideT};
    return r;
}

// The main label of the calculator's run: the header maximum of the text result
// (squared for intensity) and the node of the largest value.
QString TestQualityResults::expectedMainLabel(bool axial, bool intensity) const
{
    QList<double> header;
    const QList<TextNode> nodes =
        readTextNodes(work(axial ? "main_max/AbsField_YZ.txt" : "main_max/AbsField_XY.txt"), &header);
    TextNode best = nodes.value(0);
    for (const TextNode &n : nodes)
        if (n.v > best.v)
            best = n;
    const double maxi = intensity ? header.value(6) * header.value(6) : header.value(6);
    const QString point = axial ? QString("x = 0 см, y = %1 см, z = %2 см.").arg(g6(best.a * 100), g6(best.b * 100))
                                : QString("x = %1 см, y = %2 см, z = 13 см.").arg(g6(best.a * 100), g6(best.b * 100));
    return QStringLiteral("Максимальное безразмерное значение ") + g6(maxi) +
           QStringLiteral(" достигается\nпри фокусировке в точку ") + point;
}

void TestQualityResults::plottedValues_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<bool>("side");
    QTest::addColumn<bool>("intensity");
    QTest::newRow("transverse main, pressure") << false << false << false;
    QTest::newRow("transverse side, intensity") << false << true << true;
    QTest::newRow("axial main, intensity") << true << false << true;
    QTest::newRow("axial side, pressure") << true << true << false;
}

void TestQualityResults::plottedValues()
{
    QFETCH(bool, axial);
    QFETCH(bool, side);
    QFETCH(bool, intensity);
    setRuns(axial);
    wizard.is_side = side;
    wizard.is_press_qual = !intensity;
    wizard.is_intens_qual = intensity;
    wizard.contourLevels = side ? kSideLevels : kMainLevels;
    Plot_main_max plot;

    // Against the calculator's text result of the same run: the binary main result
    // is the text one divided by its header maximum; the side result is the ratio.
    QList<double> header;
    const QList<TextNode> nodes = readTextNodes(
        work(QString(side ? "side_max/" : "main_max/") + (axial ? "AbsField_YZ.txt" : "AbsField_XY.txt")), &header);
    QCOMPARE(header.size(), 7);
    const VDOUB3 z = plot.GetZ();
    const int I = side ? 3 : (axial ? 5 : 3), J = side ? 3 : (axial ? 3 : 5);
    QCOMPARE(int(z[2].size()), I);
    QCOMPARE(int(z[2][0].size()), J);
    QCOMPARE(nodes.size(), I * J);
    double largest = 0;
    for (const TextNode &n : nodes) {
        // XY text: x, y; YZ text: y (across the axis), z. Plotted: [0] x or z, [1] y, in cm.
        const double h = (axial ? n.b : n.a) * 100, v = (axial ? n.a : n.b) * 100;
        bool found = false;
        for (int i = 0; i < I; ++i)
            for (int j = 0; j < J; ++j)
                if (std::abs(z[0][i][j] - h) < 1e-9 && std::abs(z[1][i][j] - v) < 1e-9) {
                    double expected = side ? n.v : n.v / header[6];
                    if (intensity)
                        expected *= expected;
                    QVERIFY2(std::abs(z[2][i][j] - expected) < 1e-5,
                             qPrintable(QString("(%1, %2): %3 vs %4").arg(h).arg(v).arg(z[2][i][j]).arg(expected)));
                    largest = std::max(largest, z[2][i][j]);
                    found = true;
                }
        QVERIFY2(found, qPrintable(QString("node %1, %2 not plotted").arg(h).arg(v)));
    }

    // Colour bar and value range from 0 to the largest value; axes over the grid.
    auto s = spectrograms(&plot);
    QCOMPARE(s.size(), 1);
    QVERIFY(dynamic_cast<LabelledSpectrogram *>(s[0]));
    QVERIFY(s[0]->testDisplayMode(QwtPlotSpectrogram::ImageMode));
    QVERIFY(s[0]->testDisplayMode(QwtPlotSpectrogram::ContourMode));
    QCOMPARE(s[0]->contourLevels(), wizard.contourLevels);
    QCOMPARE(s[0]->data()->interval(Qt::ZAxis).minValue(), 0.0);
    QCOMPARE(s[0]->data()->interval(Qt::ZAxis).maxValue(), largest);
    QVERIFY(plot.axisEnabled(QwtPlot::yRight));
    QVERIFY(plot.axisWidget(QwtPlot::yRight)->isColorBarEnabled());
    QCOMPARE(axisRange(&plot, QwtPlot::yRight).maxValue(), largest);
    QCOMPARE(axisRange(&plot, QwtPlot::xBottom).minValue(), z[0][0][0]);
    QCOMPARE(axisRange(&plot, QwtPlot::xBottom).maxValue(), z[0][I - 1][J - 1]);
    QCOMPARE(axisRange(&plot, QwtPlot::yLeft).minValue(), z[1][0][0]);
    QCOMPARE(axisRange(&plot, QwtPlot::yLeft).maxValue(), z[1][I - 1][J - 1]);
    QCOMPARE(plot.axisTitle(QwtPlot::xBottom).text(), axial ? QStringLiteral("z, см") : QStringLiteral("x, см"));
    QCOMPARE(plot.axisTitle(QwtPlot::yLeft).text(), axial ? QStringLiteral("r, см") : QStringLiteral("y, см"));
    const QString title = intensity ? (side ? "I<sub>side</sub>/I<sub>F</sub>" : "I<sub>F</sub>/I<sub>max</sub>")
                                    : (side ? "p<sub>side</sub>/p<sub>F</sub>" : "p<sub>F</sub>/p<sub>max</sub>");
    QCOMPARE(plot.title().text(), title);
}

void TestQualityResults::colourRangeSkipsValuesThatAreNotNumbers()
{
    // A side result where some main maxima were 0: the calculator wrote NaN there.
    setRuns(false);
    wizard.is_side = true;
    wizard.is_press_qual = true;
    wizard.Nx_G_qual_side = 2;
    wizard.Ny_G_qual_side = 2;
    const double nan = std::nan("");
    struct Case {
        QList<double> values;
        double top;
    };
    for (const Case &c : {Case{{nan, 0.25, 0.5, nan}, 0.5}, Case{{nan, nan, nan, nan}, 1.0}, Case{{0, 0, 0, 0}, 1.0}}) {
        QList<double> items;
        for (int k = 0; k < 4; ++k)
            items << 0.01 * (k / 2) << 0.01 * (k % 2) << c.values[k];
        QVERIFY(m_app->writeFile("side_max/nan.bin", binaryResult(2, 2, items)));
        wizard.name_of_file_side_max_poper = work("side_max/nan.bin");
        Plot_main_max plot;
        const QwtInterval range = spectrograms(&plot)[0]->data()->interval(Qt::ZAxis);
        QCOMPARE(range.minValue(), 0.0);
        QCOMPARE(range.maxValue(), c.top);
        QCOMPARE(axisRange(&plot, QwtPlot::yRight).maxValue(), c.top);
    }
}

void TestQualityResults::maximumSearch_data()
{
    QTest::addColumn<QList<QList<double>>>("values");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("ix");
    QTest::addColumn<int>("iy");
    const double nan = std::nan("");
    QTest::newRow("one largest") << QList<QList<double>>{{0.1, 0.2}, {0.9, 0.3}} << true << 1 << 0;
    QTest::newRow("tie across rows: lower row") << QList<QList<double>>{{0.1, 0.9}, {0.9, 0.3}} << true << 0 << 1;
    QTest::newRow("tie in a row: smaller position") << QList<QList<double>>{{0.1, 0.2}, {0.9, 0.9}} << true << 1 << 0;
    QTest::newRow("not a number skipped") << QList<QList<double>>{{nan, 0.2}, {0.5, nan}} << true << 1 << 0;
    QTest::newRow("no finite value") << QList<QList<double>>{{nan, nan}} << false << 0 << 0;
}

void TestQualityResults::maximumSearch()
{
    QFETCH(QList<QList<double>>, values);
    QFETCH(bool, found);
    VDOUB3 z(3);
    for (const auto &row : values) {
        z[0].emplace_back(row.size(), 0.0);
        z[1].emplace_back(row.size(), 0.0);
        z[2].emplace_back(row.begin(), row.end());
    }
    int ix = 0, iy = 0;
    QCOMPARE(findMainMaximum(z, ix, iy), found);
    if (found) {
        QTEST(ix, "ix");
        QTEST(iy, "iy");
    }
}

void TestQualityResults::label_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<double>("phi");
    QTest::addColumn<QString>("point");
    QTest::newRow("axial, azimuth 0") << true << 0.0 << "x = 0 см, y = -0.4 см, z = 12.5 см.";
    QTest::newRow("axial, azimuth 30: the array's frame") << true << 30.0 << "x = -0.2 см, y = -0.34641 см, z = 12.5 см.";
    QTest::newRow("axial, azimuth 90") << true << 90.0 << "x = -0.4 см, y = 0 см, z = 12.5 см.";
    QTest::newRow("transverse") << false << 30.0 << "x = 12.5 см, y = -0.4 см, z = 13 см.";
}

void TestQualityResults::label()
{
    QFETCH(bool, axial);
    QFETCH(double, phi);
    QFETCH(QString, point);
    wizard.XF_max_pos = 0.125;
    wizard.YF_max_pos = -0.004;
    wizard.zop = 0.13;
    QCOMPARE(mainMaximumLabel(axial ? Plane::Axial : Plane::Transverse, 0.987654321, phi),
             QStringLiteral("Максимальное безразмерное значение 0.987654 достигается\nпри фокусировке в точку ") + point);
}

void TestQualityResults::rectIntersection_data()
{
    QTest::addColumn<QList<double>>("second");
    QTest::addColumn<bool>("overlap");
    // The first rectangle: z from 2 to 6, r from -1 to 1.
    QTest::newRow("overlapping") << QList<double>{5.9, 10, -1, 1} << true;
    QTest::newRow("inside") << QList<double>{3, 4, -0.5, 0.5} << true;
    QTest::newRow("touching along z") << QList<double>{6, 10, -1, 1} << false;
    QTest::newRow("touching along r") << QList<double>{2, 6, 1, 2} << false;
    QTest::newRow("touching at a corner") << QList<double>{6, 8, 1, 2} << false;
    QTest::newRow("apart") << QList<double>{7, 10, -1, 1} << false;
    QTest::newRow("before") << QList<double>{0, 1.9, -1, 1} << false;
}

void TestQualityResults::rectIntersection()
{
    QFETCH(QList<double>, second);
    QFETCH(bool, overlap);
    QCOMPARE(RectIntersection(2, 6, -1, 1, second[0], second[1], second[2], second[3]), overlap);
    QCOMPARE(RectIntersection(second[0], second[1], second[2], second[3], 2, 6, -1, 1), overlap);
}

void TestQualityResults::mainShow_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<int>("quantity");
    QTest::newRow("transverse, pressure") << false << 0;
    QTest::newRow("axial, intensity") << true << 1;
}

void TestQualityResults::mainShow()
{
    QFETCH(bool, axial);
    QFETCH(int, quantity);
    setRuns(axial);
    QualityShowRequest r = request(axial);
    r.quantityIndex = quantity;
    Result_Wnd_qual *w = showMainResult(r);
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(!wizard.is_side);
    QCOMPARE(wizard.is_intens_qual, quantity == 1);
    QCOMPARE(wizard.is_press_qual, quantity == 0);
    QCOMPARE(wizard.contourLevels, kMainLevels);
    QCOMPARE(wizard.contourLevels_main, kMainLevels);
    QVERIFY(wizard.contourLevels_side.isEmpty());

    // The label: the header maximum of the text result and the node of the largest value.
    QCOMPARE(named<QLabel>(w, "Focus_Label")->text(), expectedMainLabel(axial, quantity == 1));

    // 96 dpi: 538 x 605, the axial window twice as wide; placed at 100..109.
    QCOMPARE(w->size(), QSize(axial ? 1076 : 538, 605));
    QCOMPARE(w->minimumSize(), QSize(538, 605));
    QVERIFY(w->x() >= 100 && w->x() <= 109 && w->y() >= 100 && w->y() <= 109);
    QCOMPARE(w->windowTitle(), QStringLiteral("Результат оценки качества поля"));

    // The region list is the main focus-shift region.
    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    catcher.stop();
    QCOMPARE(catcher.titles(), QStringList{"Параметры"});
    QCOMPARE(catcher.texts().value(0),
             axial ? QStringLiteral("z<sub>min</sub> = 12 см<br />&phi; = 0&deg;<br />N<sub>z</sub> = 5<br />"
                                    "N<sub>r</sub> = 2<br />dr = 0.2 см<br />dz = 0.5 см<br />z<sub>max</sub> = 14 см"
                                    "<br />r<sub>min</sub> = -0.2 см<br />r<sub>max</sub> = 0.2 см")
                   : QStringLiteral("z<sub>0</sub> = 13 см<br />x<sub>min</sub> = -0.2 см<br />x<sub>max</sub> = "
                                    "0.2 см<br />y<sub>min</sub> = -0.2 см<br />y<sub>max</sub> = 0.2 см<br />"
                                    "N<sub>x</sub> = 2<br />N<sub>y</sub> = 3<br />dx = 0.2 см<br />dy = 0.1 см."));

    // Contour lines over the image, labelled with their level on transparent boxes.
    auto *plot = named<Plot_main_max>(w, "widget");
    PaintRecorder dev(plot->size());
    {
        QPainter painter(&dev);
        QwtPlotRenderer().render(plot, &painter, QRectF(QPointF(0, 0), plot->size()));
    }
    int image = -1, firstLine = -1;
    for (int i = 0; i < dev.ops().size(); ++i) {
        if (dev.ops()[i].kind == PaintOp::Other && image < 0)
            image = i;
        if (dev.ops()[i].kind == PaintOp::Line && dev.ops()[i].pen.widthF() <= 1 && firstLine < 0 && image >= 0)
            firstLine = i;
    }
    QVERIFY(image >= 0 && firstLine > image);
    QStringList labels;
    for (const PaintOp &op : dev.ops(PaintOp::Text))
        if (kMainLevels.contains(op.text.toDouble()) && op.font.pointSize() == 8)
            labels << op.text;
    QVERIFY2(labels.contains(quantity == 1 ? "0.98" : "0.99"), qPrintable(labels.join(' ')));
    for (const PaintOp &box : dev.ops(PaintOp::Rect))
        if (box.pen.style() == Qt::NoPen && box.transform.m12() != 0)
            QCOMPARE(box.brush.style(), Qt::NoBrush);

    // The save button writes the plotted numbers.
    QTemporaryDir out;
    ModalCatcher saver({Answer::chooseFile(out.filePath("main.txt"))});
    button(w, "pushButton")->click();
    QCOMPARE(exportedValues(out.filePath("main.txt")), valuesOf(named<Plot_main_max>(w, "widget")->GetZ()));
}

void TestQualityResults::sideShow()
{
    setRuns(false);
    wizard.XF_max_pos = 0.5;
    wizard.YF_max_pos = 0.25;
    wizard.contourLevels_main = {0.1};
    Result_Wnd_qual *w = showSideResult(request(false));
    QVERIFY(w);
    QVERIFY(wizard.is_side);
    QCOMPARE(wizard.contourLevels, kSideLevels);
    QCOMPARE(wizard.contourLevels_side, kSideLevels);
    QCOMPARE(wizard.contourLevels_main, QList<double>{0.1});
    QCOMPARE(wizard.XF_max_pos, 0.5);
    QCOMPARE(wizard.YF_max_pos, 0.25);
    QVERIFY(named<QLabel>(w, "Focus_Label")->text().isEmpty());
    QCOMPARE(w->size(), QSize(538, 605));
    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    QVERIFY(catcher.texts().value(0).contains(QStringLiteral("N<sub>y</sub> = 2<br />dx = 0.2 см<br />dy = 0.2 см.")));
}

void TestQualityResults::singleShowRefusals_data()
{
    QTest::addColumn<bool>("side");
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("message"); // %1: the file written for the case
    QTest::newRow("main not done") << false << "no marker"
                                   << "Оценка качества поля по главным максимумам не была произведена! Повторите оценку.";
    QTest::newRow("side not done") << true << "no marker"
                                   << "Оценка качества поля по побочным максимумам не была произведена! Повторите оценку.";
    QTest::newRow("main file of other counts")
        << false << "counts"
        << "Результат оценки качества поля по главным максимумам не соответствует параметрам последнего расчета! "
           "Повторите оценку.";
    QTest::newRow("side file of other counts")
        << true << "counts"
        << "Результат оценки качества поля по побочным максимумам не соответствует параметрам последнего расчета! "
           "Повторите оценку.";
    QTest::newRow("main result all zero")
        << false << "zeros"
        << "Оценка качества поля по главным максимумам не дала результата: давление в фокусе равно нулю во всех "
           "точках! Проверьте параметры и повторите оценку.";
    QTest::newRow("side result all not a number")
        << true << "all nan"
        << "Оценка качества поля по побочным максимумам не дала результата: главный максимум поля равен нулю во всех "
           "точках! Проверьте параметры и повторите оценку.";
    QTest::newRow("main text result unreadable")
        << false << "short text"
        << "Не удалось прочитать максимальное значение результата оценки качества поля по главным максимумам! "
           "Повторите оценку.";
    // Gone behind the wizard's back: the folder, or a result file, by name.
    for (bool side : {false, true}) {
        QTest::newRow(side ? "side work folder removed" : "main work folder removed")
            << side << "no folder"
            << "Не найдена рабочая папка программы расчета:\n" + QCoreApplication::applicationDirPath() +
                   (side ? "/side_max" : "/main_max");
        QTest::newRow(side ? "side result file removed" : "main result file removed")
            << side << "no result"
            << QStringLiteral("Файл результата оценки качества поля по %1 максимумам не найден:\n%2\nПовторите оценку.")
                   .arg(side ? "побочным" : "главным", "%1");
    }
    QTest::newRow("main text result removed")
        << false << "no text"
        << "Файл результата оценки качества поля по главным максимумам не найден:\n%1\nПовторите оценку.";
    // Sound values that intensity squares beyond a finite number: the binary
    // result's, or the text result's maximum that the label shows.
    for (bool side : {false, true})
        QTest::newRow(side ? "side values too large for intensity" : "main values too large for intensity")
            << side << "huge, intensity"
            << QStringLiteral("Значения результата оценки качества поля по %1 максимумам слишком велики для "
                              "отображения в выбранной величине:\n%2\nВыберите другую величину или повторите оценку.")
                   .arg(side ? "побочным" : "главным", "%1");
    QTest::newRow("main maximum too large for intensity")
        << false << "text maximum huge, intensity"
        << "Значения результата оценки качества поля по главным максимумам слишком велики для отображения в "
           "выбранной величине:\n%1\nВыберите другую величину или повторите оценку.";

    // Damaged files: the run did happen, so the box names the file.
    const QString mainDamaged =
        "Файл результата оценки качества поля по главным максимумам поврежден:\n%1\nПовторите оценку.";
    const QString sideDamaged =
        "Файл результата оценки качества поля по побочным максимумам поврежден:\n%1\nПовторите оценку.";
    for (bool side : {false, true}) {
        const char *kind = side ? "side" : "main";
        const QString damaged = side ? sideDamaged : mainDamaged;
        for (const char *breakage : {"a NaN value", "an inf value", "a negative value", "coordinates of 1e300",
                                     "a NaN coordinate", "coordinates 1 um off", "another region's coordinates",
                                     "no value column"})
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kind, breakage))) << side << breakage << damaged;
    }
    QTest::newRow("main: the text result's maximum NaN") << false << "text maximum NaN" << mainDamaged;
    QTest::newRow("main: the text result's maximum negative") << false << "text maximum negative" << mainDamaged;
}

void TestQualityResults::singleShowRefusals()
{
    QFETCH(bool, side);
    QFETCH(QString, breakage);
    QFETCH(QString, message);
    setRuns(false);
    const QString folder = side ? "side_max/" : "main_max/";
    const input_set::GridLines &grid = side ? kSideGridT : kMainGridT;
    QString &resultPath = side ? wizard.name_of_file_side_max_poper : wizard.name_of_file_main_max_poper;
    QByteArray file; // a result of the case in place of the calculator's
    if (breakage == "no marker")
        QVERIFY(QFile::remove(work(folder + "calcdone")));
    if (breakage == "counts")
        (side ? wizard.Ny_G_qual_side : wizard.Ny_G_qual_main) = 4;
    if (breakage == "zeros")
        file = transverseResult(grid, [](int) { return 0.0; });
    if (breakage == "all nan")
        file = transverseResult(grid, [](int) { return std::nan(""); });
    if (breakage == "no text") {
        wizard.file_to_calc_field_in_max = "missing.txt";
        message = message.arg(QDir::toNativeSeparators(work("main_max/missing.txt")));
    }
    if (breakage == "no result") {
        resultPath = work(folder + "missing.bin");
        message = message.arg(QDir::toNativeSeparators(resultPath));
    }
    if (breakage == "huge, intensity") // 1e200 squared is beyond the largest double
        file = transverseResult(grid, [](int k) { return 1e200 * regularValue(k); });
    if (breakage == "a negative value")
        file = transverseResult(grid, [](int k) { return k == 4 ? -0.5 : regularValue(k); });
    if (breakage == "a NaN value")
        file = transverseResult(grid, [](int k) { return k == 4 ? std::nan("") : regularValue(k); });
    if (breakage == "an inf value")
        file = transverseResult(grid, [](int k) { return k == 4 ? INFINITY : regularValue(k); });
    if (breakage == "coordinates of 1e300")
        file = transverseResult(grid, regularValue, 1e300);
    if (breakage == "a NaN coordinate")
        file = transverseResult(grid, regularValue, std::nan(""));
    if (breakage == "coordinates 1 um off")
        file = transverseResult(grid, regularValue, 1e-6);
    if (breakage == "another region's coordinates")
        file = transverseResult(grid, regularValue, 0.001);
    if (breakage == "no value column") { // two numbers a node, the sizes as they should be
        const QByteArray whole = transverseResult(grid, regularValue);
        file = whole.left(16);
        for (int k = 0; k < int(grid.count1 * grid.count2); ++k)
            file += whole.mid(16 + 24 * k, 16);
    }
    if (!file.isEmpty()) {
        QVERIFY(m_app->writeFile(folder + "case.bin", file));
        resultPath = work(folder + "case.bin");
        if (message.contains("%1"))
            message = message.arg(QDir::toNativeSeparators(resultPath));
    }
    // A text result's header, ending in the maximum as given.
    for (const auto &[name, maximum] : {std::pair{"text maximum NaN", "NaN"}, std::pair{"text maximum negative", "-0.5"},
                                        std::pair{"text maximum huge, intensity", "1e200"},
                                        std::pair{"short text", ""}})
        if (breakage == name) {
            QVERIFY(m_app->writeFile("main_max/case.txt", "-0.002000\r\n0.002000\r\n0.002000\r\n-0.002000\r\n"
                                                          "0.001000\r\n0.002000\r\n" +
                                                              QByteArray(maximum)));
            wizard.file_to_calc_field_in_max = "case.txt";
            if (message.contains("%1"))
                message = message.arg(QDir::toNativeSeparators(work("main_max/case.txt")));
        }
    QualityShowRequest r = request(false);
    if (breakage.endsWith("intensity"))
        r.quantityIndex = 1;
    // Moved away rather than removed, so that it comes back whole after the show.
    const QString moved = folder.chopped(1) + ".moved-away";
    if (breakage == "no folder")
        QVERIFY(QDir(m_app->path()).rename(folder.chopped(1), moved));
    const WizardState before = wizard;

    ModalCatcher catcher;
    Result_Wnd_qual *w = side ? showSideResult(r) : showMainResult(r);
    if (breakage == "no folder")
        QVERIFY(QDir(m_app->path()).rename(moved, folder.chopped(1)));
    QVERIFY(!w);
    QCOMPARE(catcher.titles(), QStringList{"Ошибка!"});
    QCOMPARE(catcher.texts(), QStringList{message});
    QVERIFY(visibleTopLevels<Result_Wnd_qual>().isEmpty());
    // Nothing written: the flags and lists stay as they were.
    QCOMPARE(wizard.is_side, before.is_side);
    QCOMPARE(wizard.is_press_qual, before.is_press_qual);
    QCOMPARE(wizard.contourLevels, before.contourLevels);
    QCOMPARE(wizard.contourLevels_main, before.contourLevels_main);
    QCOMPARE(wizard.contourLevels_side, before.contourLevels_side);
}

void TestQualityResults::combinedShow_data()
{
    QTest::addColumn<bool>("axial");
    QTest::newRow("transverse") << false;
    QTest::newRow("axial") << true;
}

void TestQualityResults::combinedShow()
{
    QFETCH(bool, axial);
    setRuns(axial);
    wizard.contourLevels = {0.5};
    Result_Main_and_Side_wnd *w = showCombinedResult(request(axial));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(wizard.contourLevels_main, kMainLevels);
    QCOMPARE(wizard.contourLevels_side, kSideLevels);
    QCOMPARE(wizard.contourLevels, QList<double>{0.5});
    QCOMPARE(w->size(), QSize(axial ? 1036 : 518, 610));
    QCOMPARE(w->minimumSize(), QSize(518, 610));

    // Main contours black and 2 wide, side ones red and 3 wide, side attached last;
    // lines only, no colour bar.
    auto *plot = named<Plot_Main_and_Side>(w, "widget");
    const auto s = spectrograms(plot);
    QCOMPARE(s.size(), 2);
    QCOMPARE(s[0]->defaultContourPen(), QPen(Qt::black, 2, Qt::SolidLine));
    QCOMPARE(s[1]->defaultContourPen(), QPen(Qt::red, 3, Qt::SolidLine));
    QVERIFY(s[1]->z() >= s[0]->z());
    QCOMPARE(s[0]->contourLevels(), kMainLevels);
    QCOMPARE(s[1]->contourLevels(), kSideLevels);
    for (QwtPlotSpectrogram *item : s) {
        QVERIFY(!item->testDisplayMode(QwtPlotSpectrogram::ImageMode));
        QVERIFY(item->testDisplayMode(QwtPlotSpectrogram::ContourMode));
    }
    QVERIFY(!plot->axisEnabled(QwtPlot::yRight));

    // Axes over the common area of both grids (cm).
    const VDOUB3 zm = plot->GetZ_main(), zs = plot->GetZ_side();
    const double x0 = std::max(zm[0][0][0], zs[0][0][0]), x1 = std::min(zm[0].back().back(), zs[0].back().back());
    const double y0 = std::max(zm[1][0][0], zs[1][0][0]), y1 = std::min(zm[1].back().back(), zs[1].back().back());
    QCOMPARE(axisRange(plot, QwtPlot::xBottom), QwtInterval(x0, x1));
    QCOMPARE(axisRange(plot, QwtPlot::yLeft), QwtInterval(y0, y1));
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), axial ? QStringLiteral("z, см") : QStringLiteral("x, см"));

    // Nothing is clipped at the opening size: the long title breaks into lines
    // within its label.
    const QwtTextLabel *title = plot->titleLabel();
    QVERIFY(title->height() >= title->text().heightForWidth(title->width(), title->font()));
    QVERIFY(title->text().textSize(title->font()).width() <= title->width() ||
            title->text().heightForWidth(title->width(), title->font()) > title->text().textSize(title->font()).height());
    // The buttons keep the window's font at its default size and show their whole
    // texts, below the label and apart from each other, at the opening size, at the
    // narrowest width and at twice that; at twice the narrowest width they stand in
    // one row.
    QCOMPARE(w->font(), QApplication::font());
    const char *const buttonNames[] = {"pushButton", "pushButton_2", "pushButton_4", "pushButton_3"};
    const auto rowsAt = [&](int width) {
        w->resize(width, w->height());
        if (!QTest::qWaitFor([&] { return w->width() == width; }))
            return -1;
        w->layout()->activate();
        QList<QRect> taken{named<QLabel>(w, "Focus_Label")->geometry()};
        QSet<int> rows;
        for (const char *name : buttonNames) {
            const QPushButton *b = button(w, name);
            const QString where = QStringLiteral("%1 at width %2").arg(name).arg(width);
            const QStringList lines = b->text().split('\n');
            const bool fits =
                b->font() == w->font() && b->width() >= b->sizeHint().width()
                && b->height() >= b->sizeHint().height()
                && std::all_of(lines.cbegin(), lines.cend(),
                               [b](const QString &line) { return b->fontMetrics().horizontalAdvance(line) + 8 <= b->width(); })
                && lines.size() * b->fontMetrics().lineSpacing() + 4 <= b->height()
                && w->rect().contains(b->geometry()) && b->geometry().top() > taken.first().bottom()
                && std::none_of(taken.cbegin(), taken.cend(), [b](const QRect &other) { return other.intersects(b->geometry()); });
            if (!fits) {
                qWarning("%s: cut, off the window or over another widget", qPrintable(where));
                return -1;
            }
            taken << b->geometry();
            rows << b->y();
        }
        return int(rows.size());
    };
    QVERIFY(rowsAt(w->width()) > 0);
    QVERIFY(rowsAt(w->minimumWidth()) > 0);
    QCOMPARE(rowsAt(2 * w->minimumWidth()), 1);

    // The rule at its edge: one row just where the four buttons' size hints, the
    // three spacings between them and the layout's side margins fit (as measured
    // in that row), two rows one pixel below.
    QList<QRect> inRow;
    int hints = 0;
    for (const char *name : buttonNames) {
        inRow << button(w, name)->geometry();
        hints += button(w, name)->sizeHint().width();
    }
    int edge = hints + inRow.first().left() + (w->width() - 1 - inRow.last().right());
    for (int i = 1; i < inRow.size(); ++i)
        edge += inRow[i].left() - inRow[i - 1].right() - 1;
    QVERIFY2(edge - 1 >= w->minimumWidth() && edge < 2 * w->minimumWidth(), qPrintable(QString::number(edge)));
    QCOMPARE(rowsAt(edge), 1);
    QCOMPARE(rowsAt(edge - 1), 2);

    // Drawn: every black line before every red one, labels on boxes of the canvas colour.
    PaintRecorder dev(plot->size());
    {
        QPainter painter(&dev);
        QwtPlotRenderer().render(plot, &painter, QRectF(QPointF(0, 0), plot->size()));
    }
    int lastBlack = -1, firstRed = INT_MAX, black = 0, red = 0;
    for (int i = 0; i < dev.ops().size(); ++i) {
        const PaintOp &op = dev.ops()[i];
        if (op.kind != PaintOp::Line)
            continue;
        if (op.pen.color() == Qt::black && op.pen.widthF() == 2) {
            lastBlack = i;
            ++black;
        } else if (op.pen.color() == Qt::red && op.pen.widthF() == 3) {
            firstRed = std::min(firstRed, i);
            ++red;
        }
    }
    QVERIFY(black > 0 && red > 0);
    QVERIFY(lastBlack < firstRed);
    QStringList labels;
    for (const PaintOp &op : dev.ops(PaintOp::Text))
        if (op.pen.color() == Qt::red || (op.pen.color() == Qt::black && op.pen.widthF() == 2))
            labels << op.text;
    QVERIFY2(!labels.isEmpty(), "no contour label drawn");
    for (const PaintOp &box : dev.ops(PaintOp::Rect))
        if (box.pen.style() == Qt::NoPen && box.brush.style() != Qt::NoBrush && labels.size())
            QCOMPARE(box.brush.color(), plot->canvasBackground().color());

    // The tracker shows both values under the cursor.
    auto *zoomer = plot->canvas()->findChild<QwtPlotZoomer *>();
    QVERIFY(zoomer);
    const QPoint centre = plot->canvas()->rect().center();
    const QPointF at(plot->invTransform(QwtPlot::xBottom, centre.x()), plot->invTransform(QwtPlot::yLeft, centre.y()));
    const double m = s[0]->data()->value(at.x(), at.y()), sv = s[1]->data()->value(at.x(), at.y());
    const QString tracker = static_cast<QwtPicker *>(zoomer)->trackerText(centre).text();
    QVERIFY2(tracker.endsWith(QString(" (M = %1, S = %2)").arg(m, 0, 'f', 6).arg(sv, 0, 'f', 6)), qPrintable(tracker));
    QVERIFY(m > 0 && sv > 0);

    // The label as the single main show writes it; both region lists.
    QCOMPARE(named<QLabel>(w, "Focus_Label")->text(), expectedMainLabel(axial, false));
    ModalCatcher catcher;
    button(w, "pushButton_4")->click();
    button(w, "pushButton_3")->click();
    catcher.stop();
    QCOMPARE(catcher.titles(), (QStringList{"Параметры", "Параметры"}));
    QVERIFY(catcher.texts()[0].contains(axial ? "N<sub>z</sub> = 5" : "N<sub>y</sub> = 3"));
    QVERIFY(catcher.texts()[1].contains(axial ? "z<sub>min</sub> = 12.5 см" : "dy = 0.2 см."));
}

void TestQualityResults::combinedRefusals_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message"); // empty: the window opens
    const QString mainNotDone = "Оценка качества поля по главным максимумам не была произведена! Повторите оценку.";
    const QString sideNotDone = "Оценка качества поля по побочным максимумам не была произведена! Повторите оценку.";
    const QString planes =
        "Невозможно совместить контуры для главных и побочных максимумов, полученые в разных плоскостях!";
    const QString apart = "Области оценки качества поля для главных и побочных максимумов не имеют общих точек!";
    QTest::newRow("only the side marker") << false << "no main marker" << mainNotDone;
    QTest::newRow("only the main marker") << true << "no side marker" << sideNotDone;
    QTest::newRow("neither marker")
        << false << "no markers"
        << "Оценка качества поля по главным и побочным максимумам не была произведена! Повторите оценку.";
    QTest::newRow("azimuths differ") << true << "phi" << planes;
    QTest::newRow("z0 differ") << false << "z0" << planes;
    QTest::newRow("regions only touch") << true << "touch" << apart;
    QTest::newRow("regions apart") << true << "apart" << apart;
    QTest::newRow("regions overlap a little") << true << "overlap" << QString();
    QTest::newRow("transverse regions apart: no such test") << false << "apart" << QString();
    QTest::newRow("side file of other counts")
        << true << "side counts"
        << "Результат оценки качества поля по побочным максимумам не соответствует параметрам последнего расчета! "
           "Повторите оценку.";
    QTest::newRow("side result all not a number")
        << false << "side nan"
        << "Оценка качества поля по побочным максимумам не дала результата: главный максимум поля равен нулю во всех "
           "точках! Проверьте параметры и повторите оценку.";
    QTest::newRow("main result with an inf value")
        << false << "main inf"
        << "Файл результата оценки качества поля по главным максимумам поврежден:\n%1\nПовторите оценку.";
    QTest::newRow("axial side result written here, sound") << true << "side sound" << QString();
    QTest::newRow("axial side result with a NaN among finite values")
        << true << "side one nan"
        << "Файл результата оценки качества поля по побочным максимумам поврежден:\n%1\nПовторите оценку.";
    QTest::newRow("axial side result with a negative value")
        << true << "side one negative"
        << "Файл результата оценки качества поля по побочным максимумам поврежден:\n%1\nПовторите оценку.";
    QTest::newRow("main result file removed")
        << false << "main removed"
        << "Файл результата оценки качества поля по главным максимумам не найден:\n%1\nПовторите оценку.";
    QTest::newRow("side work folder removed")
        << true << "side folder removed"
        << "Не найдена рабочая папка программы расчета:\n" + QCoreApplication::applicationDirPath() + "/side_max";
    QTest::newRow("main values too large for intensity")
        << false << "main huge, intensity"
        << "Значения результата оценки качества поля по главным максимумам слишком велики для отображения в "
           "выбранной величине:\n%1\nВыберите другую величину или повторите оценку.";
}

void TestQualityResults::combinedRefusals()
{
    QFETCH(bool, axial);
    QFETCH(QString, change);
    QFETCH(QString, message);
    setRuns(axial);
    QualityShowRequest r = request(axial);
    if (change == "no main marker" || change == "no markers")
        QVERIFY(QFile::remove(work("main_max/calcdone")));
    if (change == "no side marker" || change == "no markers")
        QVERIFY(QFile::remove(work("side_max/calcdone")));
    if (change == "phi")
        r.regions.side.at = 10;
    if (change == "z0")
        r.regions.side.at = 0.12;
    // Main focus shift along the first axis from 2 to 6 cm; the side one starts at
    // 6 cm (touch), 7 cm, or 5.9 cm. Only the axial show compares them.
    for (const auto &[name, zmin] : {std::pair{"touch", 0.06}, std::pair{"apart", 0.07}, std::pair{"overlap", 0.059}})
        if (change == name) {
            r.regions.main.first = {5, 0.01, 0.02, false};
            r.regions.side.first = {5, 0.01, zmin, false};
            r.regions.main.second = r.regions.side.second = {2, 0.002, 0, true};
        }
    if (change == "side counts")
        wizard.Nx_G_qual_side = 2;
    if (change == "side nan") {
        QList<double> items;
        for (int k = 0; k < 9; ++k)
            items << 0.002 * (k / 3 - 1) << 0.002 * (k % 3 - 1) << std::nan("");
        QVERIFY(m_app->writeFile("side_max/nan.bin", binaryResult(3, 3, items)));
        wizard.name_of_file_side_max_poper = work("side_max/nan.bin");
    }
    if (change == "main inf") {
        QVERIFY(m_app->writeFile("main_max/case.bin", transverseResult(kMainGridT, [](int k) {
                                     return k == 4 ? INFINITY : regularValue(k);
                                 })));
        wizard.name_of_file_main_max_poper = work("main_max/case.bin");
        message = message.arg(QDir::toNativeSeparators(wizard.name_of_file_main_max_poper));
    }
    if (change == "main huge, intensity") { // 1e200 squared is beyond the largest double
        QVERIFY(m_app->writeFile("main_max/case.bin",
                                 transverseResult(kMainGridT, [](int k) { return 1e200 * regularValue(k); })));
        wizard.name_of_file_main_max_poper = work("main_max/case.bin");
        message = message.arg(QDir::toNativeSeparators(wizard.name_of_file_main_max_poper));
        r.quantityIndex = 1;
    }
    if (change == "main removed") {
        wizard.name_of_file_main_max_poper = work("main_max/missing.bin");
        message = message.arg(QDir::toNativeSeparators(wizard.name_of_file_main_max_poper));
    }
    if (change == "side one nan" || change == "side one negative" || change == "side sound") {
        const double odd = change == "side one nan" ? std::nan("") : change == "side one negative" ? -0.25 : 0.25;
        QVERIFY(m_app->writeFile("side_max/case.bin", axialResult(kSideGridA, [odd](int k) {
                                     return k == 2 ? odd : 0.25;
                                 })));
        wizard.name_of_file_side_max_axial = work("side_max/case.bin");
        if (message.contains("%1"))
            message = message.arg(QDir::toNativeSeparators(wizard.name_of_file_side_max_axial));
    }
    // Moved away rather than removed, so that it comes back whole after the show.
    if (change == "side folder removed")
        QVERIFY(QDir(m_app->path()).rename("side_max", "side_max.moved-away"));
    const WizardState before = wizard;

    ModalCatcher catcher;
    Result_Main_and_Side_wnd *w = showCombinedResult(r);
    if (change == "side folder removed")
        QVERIFY(QDir(m_app->path()).rename("side_max.moved-away", "side_max"));
    if (message.isEmpty()) {
        QVERIFY(w);
        QCOMPARE(catcher.count(), 0);
        return;
    }
    QVERIFY(!w);
    QCOMPARE(catcher.titles(), QStringList{"Ошибка!"});
    QCOMPARE(catcher.texts(), QStringList{message});
    QVERIFY(visibleTopLevels<Result_Main_and_Side_wnd>().isEmpty());
    QCOMPARE(wizard.contourLevels_main, before.contourLevels_main);
    QCOMPARE(wizard.contourLevels_side, before.contourLevels_side);
    QCOMPARE(wizard.XF_max_pos, before.XF_max_pos);
}

void TestQualityResults::combinedSaveButtons()
{
    setRuns(false);
    Result_Main_and_Side_wnd *w = showCombinedResult(request(false));
    QVERIFY(w);
    auto *plot = named<Plot_Main_and_Side>(w, "widget");
    QTemporaryDir out;
    struct Save {
        const char *button;
        QString file;
    };
    for (const Save &save : {Save{"pushButton", "main.txt"}, Save{"pushButton_2", "side.txt"},
                             Save{"pushButton", "main.svg"}, Save{"pushButton_2", "side.svg"}}) {
        ModalCatcher saver({Answer::chooseFile(out.filePath(save.file))});
        button(w, save.button)->click();
        QVERIFY2(QFile::exists(out.filePath(save.file)), qPrintable(save.file));
    }
    // The text files hold the main and the side numbers; the documents are the same plot.
    QCOMPARE(exportedValues(out.filePath("main.txt")), valuesOf(plot->GetZ_main()));
    QCOMPARE(exportedValues(out.filePath("side.txt")), valuesOf(plot->GetZ_side()));
    QVERIFY(valuesOf(plot->GetZ_main()) != valuesOf(plot->GetZ_side()));
    QFile a(out.filePath("main.svg")), b(out.filePath("side.svg"));
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray svg = a.readAll();
    QVERIFY(svg.size() > 1000);
    QCOMPARE(svg, b.readAll());
}

void TestQualityResults::qualityWindowButtons_data()
{
    QTest::addColumn<bool>("axial");
    QTest::newRow("axial window") << true;
    QTest::newRow("transverse window") << false;
}

// The quality windows' show buttons on the runs' results: quantity and levels from the
// form (side levels in the order of doubleSpinBox_4, _5, _6), regions from the window.
void TestQualityResults::qualityWindowButtons()
{
    QFETCH(bool, axial);
    setRuns(axial);
    std::unique_ptr<QWidget> page;
    const char *mainButton = "pushButton_4", *sideButton = axial ? "pushButton_7" : "pushButton_6",
               *bothButton = axial ? "pushButton_6" : "pushButton_7";
    if (axial) {
        // The regions the runs leave in the window's members.
        auto *w = new AxialQuality_wnd;
        w->Zminpr = 0.12, w->FNzpr = 21, w->FNrpr = 11, w->Drpr = 0.001, w->Dzpr = 0.001;
        w->Zminpr_main = 0.12, w->FNzpr_main = 5, w->FNrpr_main = 2, w->Drpr_main = 0.002, w->Dzpr_main = 0.005;
        w->Zminpr_side = 0.125, w->FNzpr_side = 3, w->FNrpr_side = 2, w->Drpr_side = 0.002, w->Dzpr_side = 0.005;
        page.reset(w);
    } else {
        auto *w = new RadialQuality_wnd;
        w->Zop = 0.13, w->FNxp = 11, w->FNyp = 11, w->Dxp = 0.001, w->Dyp = 0.001;
        w->Zop_main = 0.13, w->FNxp_main = 2, w->FNyp_main = 3, w->Dxp_main = 0.002, w->Dyp_main = 0.001;
        w->Zop_side = 0.13, w->FNxp_side = 2, w->FNyp_side = 2, w->Dxp_side = 0.002, w->Dyp_side = 0.002;
        page.reset(w);
    }
    named<QComboBox>(page.get(), "comboBox")->setCurrentIndex(1);
    const QList<double> mainLevels{0.9, 0.95, 0.97}, sideLevels{0.25, 0.35, 0.15};
    const char *spins[] = {"doubleSpinBox", "doubleSpinBox_2", "doubleSpinBox_3",
                           "doubleSpinBox_4", "doubleSpinBox_5", "doubleSpinBox_6"};
    for (int i = 0; i < 6; ++i)
        named<QDoubleSpinBox>(page.get(), spins[i])->setValue(i < 3 ? mainLevels[i] : sideLevels[i - 3]);
    for (const char *b : {mainButton, sideButton, bothButton})
        button(page.get(), b)->setEnabled(true); // as the runs leave them

    button(page.get(), mainButton)->click();
    QTRY_COMPARE(visibleTopLevels<Result_Wnd_qual>().size(), 1);
    QVERIFY(wizard.is_intens_qual && !wizard.is_press_qual);
    QCOMPARE(wizard.contourLevels_main, mainLevels);
    QCOMPARE(named<QLabel>(visibleTopLevels<Result_Wnd_qual>()[0], "Focus_Label")->text(),
             expectedMainLabel(axial, true));

    button(page.get(), sideButton)->click();
    QTRY_COMPARE(visibleTopLevels<Result_Wnd_qual>().size(), 2);
    QCOMPARE(wizard.contourLevels_side, sideLevels);
    QVERIFY(wizard.is_side);

    button(page.get(), bothButton)->click();
    QTRY_COMPARE(visibleTopLevels<Result_Main_and_Side_wnd>().size(), 1);
    Result_Main_and_Side_wnd *both = visibleTopLevels<Result_Main_and_Side_wnd>()[0];
    QCOMPARE(both->size(), QSize(axial ? 1036 : 518, 610));
    QCOMPARE(named<QLabel>(both, "Focus_Label")->text(), expectedMainLabel(axial, true));
    const auto s = spectrograms(named<Plot_Main_and_Side>(both, "widget"));
    QCOMPARE(s[0]->contourLevels(), mainLevels);
    QCOMPARE(s[1]->contourLevels(), (QList<double>{0.15, 0.25, 0.35})); // kept sorted by Qwt

    // Without the main run's marker the window's own box says so and nothing opens.
    QVERIFY(QFile::remove(work("main_max/calcdone")));
    ModalCatcher catcher;
    button(page.get(), mainButton)->click();
    QTRY_COMPARE(catcher.count(), 1);
    QCOMPARE(catcher.titles(), QStringList{"Ошибка!"});
    QCOMPARE(visibleTopLevels<Result_Wnd_qual>().size(), 2);
}

QTEST_MAIN(TestQualityResults)
#include "tst_quality_results.moc"
