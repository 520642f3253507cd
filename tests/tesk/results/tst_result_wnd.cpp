// The field result window on real calculator results: plotted numbers against
// the file, colour bar, titles, focus label, size, parameters box, zoom and pan,
// save button and close question.
#include "field_results.h"
#include "paint_recorder.h"
#include "plots/plot.h"
#include "results/result_window_look.h"
#include "results/result_wnd.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"
#include "plots/write_z.h"
#include "plots/zoomer.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <qwt_plot_canvas.h>
#include <qwt_scale_widget.h>

#include <memory>

using namespace tesk_test;

namespace {

struct Run {
    QString file;
    int nx, ny;
    bool axial;
};

// Puts the run, the quantity and the plane into `wizard` as the opener does.
void prepareWizard(const Run &run, int quantity)
{
    wizard = WizardState();
    wizard.file_to_calc = run.file;
    wizard.Nx_G = run.nx;
    wizard.Ny_G = run.ny;
    wizard.is_poper = !run.axial;
    wizard.is_prodol = run.axial;
    wizard.initpres = 1000000;
    wizard.ro = 1000;
    wizard.c = 1500;
    wizard.is_dl_press = quantity == 0;
    wizard.is_press = quantity == 1;
    wizard.is_intens = quantity == 2;
    wizard.is_dl_intens = quantity == 3;
}

std::unique_ptr<Result_wnd> openWindow(bool axial, QPointF focusXY = {0, 0}, double focusZ = 12.5)
{
    auto w = std::make_unique<Result_wnd>(nullptr, nullptr);
    w->SetType(axial);
    w->SetData(0.06, 0, 4, 2, 0.002, 0.005, 0.05, 0.001, 0.0005, 2, 1.5, 0.001, 0.001);
    w->Axes_Title(QString(), focusXY.x(), focusXY.y(), focusZ);
    w->move(100, 100);
    w->show();
    return w;
}

Plot *plotOf(const Result_wnd &w) { return named<Plot>(&w, "widget"); }

MyZoomer *zoomerOf(Plot *p) { return p->canvas()->findChild<MyZoomer *>(); }

} // namespace

class TestResultWnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void plottedNumbers_data();
    void plottedNumbers();
    void windowSizes();
    void focusLabelKeepsNumbersWithUnits_data();
    void focusLabelKeepsNumbersWithUnits();
    void parametersBox_data();
    void parametersBox();
    void zoomPanAndTracker();
    void saveButtonWritesThePlottedNumbers();
    void closeQuestion();
    void withoutUsableData();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppFolder> m_app;
    Run m_xy, m_yz;
};

void TestResultWnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_app = std::make_unique<AppFolder>();
    QVERIFY(runPondrixOn(TESK_SOURCE_DIR "/tests/fixtures/calc_xy", m_dir.filePath("xy")));
    QVERIFY(runPondrixOn(TESK_SOURCE_DIR "/tests/fixtures/calc_yz", m_dir.filePath("yz")));
    m_xy = {m_dir.filePath("xy/AbsField_XY.txt"), 3, 2, false};
    m_yz = {m_dir.filePath("yz/AbsField_YZ.txt"), 4, 3, true};
}

void TestResultWnd::plottedNumbers_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<double>("factor"); // plotted = factor * v^power
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("title");
    const QString pressure = "Давление в фокусе, нормированное на давление на элементе";
    QTest::newRow("transverse, pressure") << false << 0 << 1.0 << 1 << pressure;
    QTest::newRow("axial, pressure") << true << 0 << 1.0 << 1 << pressure;
    QTest::newRow("MPa at 1 MPa") << false << 1 << 1.0 << 1 << "Давление в фокусе, МПа";
    QTest::newRow("W/cm2") << true << 2 << 1e12 / 2 / 1000 / 1500 / 10000 << 2
                           << "Интенсивность в фокусе, Вт/см<sup>2</sup>";
    QTest::newRow("intensity") << false << 3 << 1.0 << 2
                               << "Интенсивность в фокусе, нормированная на интенсивность на элементе";
}

void TestResultWnd::plottedNumbers()
{
    QFETCH(bool, axial);
    QFETCH(int, quantity);
    QFETCH(double, factor);
    QFETCH(int, power);
    QFETCH(QString, title);
    const Run run = axial ? m_yz : m_xy;
    prepareWizard(run, quantity);
    const auto w = openWindow(axial);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Plot *plot = plotOf(*w);

    // Every node against the file's own lines (cm, the quantity).
    const QList<double> numbers = numbersOfFile(run.file);
    QCOMPARE(numbers.size(), 7 + 3 * run.nx * run.ny);
    const VDOUB3 z = plot->GetZ();
    double largest = 0;
    for (int k = 0; k < run.nx * run.ny; ++k) {
        const double a = numbers[7 + 3 * k], b = numbers[7 + 3 * k + 1], v = numbers[7 + 3 * k + 2];
        const int i = axial ? k % run.nx : k / run.ny;
        const int j = axial ? k / run.nx : k % run.ny;
        const double shown = factor * (power == 2 ? v * v : v);
        QCOMPARE(z[0][i][j], (axial ? b : a) * 100);
        QCOMPARE(z[1][i][j], (axial ? a : b) * 100);
        QVERIFY(qAbs(z[2][i][j] - shown) <= 1e-12 * qMax(1.0, shown));
        largest = qMax(largest, shown);
    }
    QVERIFY(largest > 0);

    // The colour bar spans [0, largest plotted value].
    const QwtScaleWidget *bar = plot->axisWidget(QwtPlot::yRight);
    QVERIFY(plot->axisEnabled(QwtPlot::yRight) && bar->isColorBarEnabled());
    QCOMPARE(bar->colorBarInterval().minValue(), 0.0);
    QVERIFY(qAbs(bar->colorBarInterval().maxValue() - largest) <= 1e-12 * largest);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight).upperBound(), bar->colorBarInterval().maxValue());

    QCOMPARE(plot->title().text(), title);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), axial ? QString("z, см") : QString("x, см"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), axial ? QString("r, см") : QString("y, см"));
    // The data area: first to last node in cm.
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), z[0][0][0]);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), z[0][run.nx - 1][run.ny - 1]);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yLeft).lowerBound(), z[1][0][0]);

    QCOMPARE(named<QLabel>(w.get(), "Focus_Label")->text(),
             QString("Фокус: x= 0 см, y= 0 см, z= 12.5 см."));
    QCOMPARE(w->windowTitle(), QString("Результат расчета поля"));
    QVERIFY(!w->windowIcon().isNull());
}

// At 96 dpi: 535 x 593, twice as wide for an axial result, minimum 535 x 593;
// both plane flags give the transverse size. Other resolutions from the formula.
void TestResultWnd::windowSizes()
{
    QCOMPARE(QWidget().physicalDpiX(), 96);
    for (int plane = 0; plane < 3; ++plane) {
        prepareWizard(plane == 1 ? m_yz : m_xy, 0);
        wizard.is_poper = plane != 1;
        wizard.is_prodol = plane != 0;
        const auto w = openWindow(plane == 1);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), plane == 1 ? QSize(1070, 593) : QSize(535, 593));
        QCOMPARE(w->minimumSize(), QSize(535, 593));
        if (plane == 2) // both flags: the transverse titles too
            QCOMPARE(plotOf(*w)->axisTitle(QwtPlot::xBottom).text(), QString("x, см"));
    }
    QCOMPARE(resultWindowSize(120, QSize(535, 593), false), QSize(668, 741));
    QCOMPARE(resultWindowSize(120, QSize(535, 593), true), QSize(1337, 741));
}

void TestResultWnd::focusLabelKeepsNumbersWithUnits_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("oneLine");
    QTest::newRow("transverse, narrowest") << false << 535 << false;
    QTest::newRow("transverse, wide") << false << 1200 << true;
    QTest::newRow("axial") << true << 1070 << true;
}

// The label shares its row with two buttons, so in a narrow window it takes
// several lines; a line may end only after the heading or a coordinate's unit,
// never between a number and its "см", and every line is drawn whole inside
// the label.
void TestResultWnd::focusLabelKeepsNumbersWithUnits()
{
    QFETCH(bool, axial);
    QFETCH(int, width);
    QFETCH(bool, oneLine);
    prepareWizard(axial ? m_yz : m_xy, 0);
    const auto w = openWindow(axial, {-1.23457, -0.5}, 12.5);
    w->resize(width, w->height());
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_COMPARE(w->width(), width);
    auto *label = named<QLabel>(w.get(), "Focus_Label");
    const QString text = "Фокус: x= -1.23457 см, y= -0.5 см, z= 12.5 см.";
    QCOMPARE(label->text(), text);

    // The paint engine gets a line in runs of one script each: join the runs of
    // one baseline, left to right.
    PaintRecorder device(label->size());
    label->render(&device);
    QMap<qreal, QMap<qreal, QString>> runs; // baseline -> x -> text
    for (const PaintOp &op : device.ops(PaintOp::Text))
        runs[op.deviceOrigin().y()][op.deviceOrigin().x()] = op.text;
    QStringList drawn;
    const QFontMetrics fm(label->font());
    for (auto line = runs.cbegin(); line != runs.cend(); ++line) {
        const QString lineText = QStringList(line->values()).join(QString());
        drawn << lineText;
        QVERIFY2(lineText.endsWith(',') || lineText.endsWith('.') || lineText.endsWith(':'), qPrintable(lineText));
        const qreal left = line->firstKey();
        QVERIFY2(left >= 0 && left + fm.horizontalAdvance(lineText) <= label->width(), qPrintable(lineText));
        QVERIFY2(line.key() - fm.ascent() >= 0 && line.key() + fm.descent() <= label->height(),
                 qPrintable(lineText));
    }
    QCOMPARE(drawn.join(' '), text);
    QCOMPARE(drawn.size() == 1, oneLine);
}

void TestResultWnd::parametersBox_data()
{
    QTest::addColumn<bool>("axial");
    QTest::addColumn<QList<double>>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("axial") << true
                           << QList<double>{0.06, 0, 241, 51, 0.0005, 0.0005, 0, 0, 0, 0, 0, 0, 0}
                           << "z<sub>min</sub> = 6 см<br />&phi; = 0&deg;<br />N<sub>z</sub> = 241<br />"
                              "N<sub>r</sub> = 51<br />dr = 0.05 см<br />dz = 0.05 см<br />"
                              "z<sub>max</sub> = 18 см<br />r<sub>min</sub> = -2.5 см<br />"
                              "r<sub>max</sub> = 2.5 см";
    QTest::newRow("transverse") << false
                                << QList<double>{0, 0, 0, 0, 0, 0, 0.12, 0.025, 0.01, 51, 41, 0.0005, 0.00025}
                                << "z<sub>0</sub> = 12 см<br />x<sub>min</sub> = -2.5 см<br />"
                                   "x<sub>max</sub> = 2.5 см<br />y<sub>min</sub> = -1 см<br />"
                                   "y<sub>max</sub> = 1 см<br />N<sub>x</sub> = 51<br />"
                                   "N<sub>y</sub> = 41<br />dx = 0.05 см<br />dy = 0.025 см";
}

void TestResultWnd::parametersBox()
{
    QFETCH(bool, axial);
    QFETCH(QList<double>, data);
    QFETCH(QString, text);
    prepareWizard(m_xy, 0);
    Result_wnd w(nullptr, nullptr);
    w.SetType(axial);
    w.SetData(data[0], data[1], int(data[2]), int(data[3]), data[4], data[5], data[6], data[7],
              data[8], data[9], data[10], data[11], data[12]);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    QCOMPARE(catcher.titles(), QStringList{"Параметры"});
    QCOMPARE(catcher.texts(), QStringList{text});
}

// Left drag zooms, right click goes one step back, Ctrl + right click to the full
// area; middle drag pans bottom and left axes while the colour bar stays. The
// tracker reads the plotted value, and GetZ stays the full data.
void TestResultWnd::zoomPanAndTracker()
{
    prepareWizard(m_xy, 0);
    const auto w = openWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Plot *plot = plotOf(*w);
    MyZoomer *zoomer = zoomerOf(plot);
    QVERIFY(zoomer);
    const VDOUB3 full = plot->GetZ();

    QCOMPARE(zoomer->trackerTextF(QPointF(full[0][1][0], full[1][1][0])).text(),
             QString::asprintf("%.4f, %.4f (%f)", full[0][1][0], full[1][1][0], full[2][1][0]));
    QVERIFY(zoomer->trackerTextF(QPointF(5, 5)).text().endsWith(" (0.000000)"));

    const QRectF base = zoomer->zoomBase();
    QCOMPARE(base.left(), full[0][0][0]);
    QWidget *canvas = plot->canvas();
    const QRect c = canvas->rect();
    // Mouse events go straight to the canvas: a synthesized move through the
    // window system's cursor would arrive at a time of its own choosing.
    auto send = [canvas](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint at,
                         Qt::KeyboardModifiers m) {
        QMouseEvent e(type, at, canvas->mapToGlobal(at), b, held, m);
        QApplication::sendEvent(canvas, &e);
    };
    auto drag = [&send](Qt::MouseButton b, QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, b, b, from, Qt::NoModifier);
        send(QEvent::MouseMove, Qt::NoButton, b, (from + to) / 2, Qt::NoModifier);
        send(QEvent::MouseMove, Qt::NoButton, b, to, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, b, Qt::NoButton, to, Qt::NoModifier);
    };
    auto click = [&send](Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m) {
        send(QEvent::MouseButtonPress, b, b, at, m);
        send(QEvent::MouseButtonRelease, b, Qt::NoButton, at, m);
    };
    drag(Qt::LeftButton, c.center() - QPoint(60, 60), c.center() + QPoint(60, 60));
    QCOMPARE(zoomer->zoomRectIndex(), 1u);
    drag(Qt::LeftButton, c.center() - QPoint(30, 30), c.center() + QPoint(30, 30));
    QCOMPARE(zoomer->zoomRectIndex(), 2u);
    QCOMPARE(plot->GetZ(), full);
    click(Qt::RightButton, c.center(), Qt::NoModifier);
    QCOMPARE(zoomer->zoomRectIndex(), 1u);
    click(Qt::RightButton, c.center(), Qt::ControlModifier);
    QCOMPARE(zoomer->zoomRectIndex(), 0u);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), base.left());

    const QwtScaleDiv barBefore = plot->axisScaleDiv(QwtPlot::yRight);
    const double xBefore = plot->axisScaleDiv(QwtPlot::xBottom).lowerBound();
    drag(Qt::MiddleButton, c.center(), c.center() + QPoint(80, 40));
    QTRY_VERIFY(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound() < xBefore);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::yRight), barBefore);
    QCOMPARE(zoomer->zoomRectIndex(), 0u); // panning is not a zoom step
}

void TestResultWnd::saveButtonWritesThePlottedNumbers()
{
    prepareWizard(m_yz, 3);
    const auto w = openWindow(true);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QString saved = m_dir.filePath("saved.txt"), reference = m_dir.filePath("reference.txt");
    {
        ModalCatcher catcher({Answer::chooseFile(saved)});
        button(*w, "pushButton")->click();
        QCOMPARE(catcher.count(), 1);
    }
    QVERIFY(write_z(reference, plotOf(*w)->GetZ()));
    QFile a(saved), b(reference);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QCOMPARE(a.readAll(), b.readAll());
}

// The user's close asks, "Нет" keeps the window and "Да" frees it (all three
// kinds: tst_result_close); a close the program makes asks nothing and frees it too.
void TestResultWnd::closeQuestion()
{
    prepareWizard(m_xy, 0);
    QPointer<Result_wnd> w = openWindow(false).release(); // a closed window frees itself
    QVERIFY(QTest::qWaitForWindowExposed(w));
    {
        ModalCatcher catcher({Answer::no()});
        QVERIFY(!userClose(w));
        QCOMPARE(catcher.titles(), QStringList{kExitTitle});
        QCOMPARE(catcher.texts(), QStringList{kExitText});
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w && w->isVisible());
    {
        ModalCatcher catcher({Answer::yes()});
        QVERIFY(userClose(w));
    }
    QTRY_VERIFY(w.isNull());

    w = openWindow(false).release();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    ModalCatcher none({Answer::no()}, 300);
    QVERIFY(w->close()); // a program close asks nothing
    QTRY_VERIFY(w.isNull());
    QCOMPARE(none.count(), 0);
}

// The openers refuse both cases; a plot built anyway shows an empty map and
// reads nothing outside its data (the sanitizer pass watches this).
void TestResultWnd::withoutUsableData()
{
    prepareWizard({m_dir.filePath("none/AbsField_XY.txt"), 3, 2, false}, 0);
    auto w = openWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    Plot *plot = plotOf(*w);
    const VDOUB3 zeros = plot->GetZ();
    QCOMPARE(zeros, VDOUB3(3, VDOUB2(3, VDOUB(2, 0.0))));
    QCOMPARE(zoomerOf(plot)->trackerTextF(QPointF(0, 0)).text(), QString("0.0000, 0.0000 (0.000000)"));
    QVERIFY(!plot->grab().isNull());

    prepareWizard(m_xy, 0);
    wizard.is_dl_press = false; // no quantity chosen
    w = openWindow(false);
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(plotOf(*w)->GetZ().empty());
    QVERIFY(!plotOf(*w)->grab().isNull());
}

QTEST_MAIN(TestResultWnd)
#include "tst_result_wnd.moc"
