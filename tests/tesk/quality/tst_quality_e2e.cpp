// From the quality windows' run buttons, through the shipped scripts and the real
// calculator, to the shown result windows: an axial main-maximum result, a
// transverse side-maximum result, and both transverse results combined.
#include "quality/axialquality_wnd.h"
#include "wizard/del_temp_files.h"
#include "plots/plot_main_and_side.h"
#include "plots/plot_main_max.h"
#include "quality_results.h"
#include "quality/radialquality_wnd.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd_qual.h"
#include "run_fixture.h"
#include "tesk_test_support.h"
#include "wizard/wizard_state.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tesk_test;

namespace {

// Drives each quality window from its run button through the real calculator to the result
// windows, then checks what those windows show. compareWithTextResult links each window to the
// calculator's text output: it matches every text node to a plotted point by coordinates scaled by
// 100, then compares the values. largestNode picks the node that the focus label should name.
// Every test relies on shared state. init resets the global wizard state, each test sets its plane
// flag, runAndWait blocks until the calculator's done marker appears, and cleanup deletes the
// top-level windows so that the next test counts only its own.
const QStringList kAxial = kAxialFieldRegion + kAxialShiftRegion;
const QStringList kTransverse = kTransverseFieldRegion + kTransverseShiftRegion;

// Six significant digits, matching how the labels print numbers: 0.0700001 becomes "0.07".
QString g6(double v)
{
    return QString::number(v, 'g', 6);
}

// The node of the largest value as the label reports it: among equal values the
// smaller first coordinate (z, or x), then the smaller second one.
TextNode largestNode(const QList<TextNode> &nodes, bool axial)
{
    // An empty list yields a default-constructed node, since QList::value returns one for an
    // out-of-range index.
    TextNode best = nodes.value(0);
    // Axial nodes keep z in b and the transverse coordinate in a, so the z ordering reads b first.
    // For example, equal values at (a=0.005, b=0.08) and (a=-0.005, b=0.08) tie on z, and the
    // smaller a, -0.005, wins.
    auto first = [axial](const TextNode &n) { return axial ? n.b : n.a; };
    auto second = [axial](const TextNode &n) { return axial ? n.a : n.b; };
    for (const TextNode &n : nodes)
        if (n.v > best.v ||
            (n.v == best.v && (first(n) < first(best) || (first(n) == first(best) && second(n) < second(best)))))
            best = n;
    return best;
}

} // namespace

class TestQualityEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void axialMainResult();
    void transverseSideResult();
    void transverseCombined();

private:
    // The plotted values against the calculator's text result of the same run.
    void compareWithTextResult(const VDOUB3 &z, const QString &textFile, bool axial, bool normalised);

    std::unique_ptr<AppFolder> m_app;
};

void TestQualityEndToEnd::initTestCase()
{
    m_app = appFolderWithCalculator(true);
    QVERIFY(m_app);
}

void TestQualityEndToEnd::init()
{
    startWizard({{0.02, -0.0}, {-0.02, -0.01}, {0.0, 0.02}});
}

void TestQualityEndToEnd::cleanup()
{
    deleteTopLevels();
}

void TestQualityEndToEnd::cleanupTestCase()
{
    del_temp_files(m_app->path());
}

void TestQualityEndToEnd::compareWithTextResult(const VDOUB3 &z, const QString &textFile, bool axial,
                                                bool normalised)
{
    QList<double> header;
    const QList<TextNode> nodes = readTextNodes(m_app->filePath(textFile), &header);
    // The plot holds coordinates in z[0] and z[1] and values in z[2]. It must have exactly one
    // point per text node, so neither side can have extra nodes.
    QCOMPARE(int(z[2].size() * z[2][0].size()), nodes.size());
    for (const TextNode &n : nodes) {
        // In the axial plane z is the horizontal axis. Both coordinates are multiplied by 100 to
        // match the plotted units.
        const double h = (axial ? n.b : n.a) * 100, v = (axial ? n.a : n.b) * 100;
        bool found = false;
        for (size_t i = 0; i < z[2].size(); ++i)
            for (size_t j = 0; j < z[2][i].size(); ++j)
                if (std::abs(z[0][i][j] - h) < 1e-9 && std::abs(z[1][i][j] - v) < 1e-9) {
                    // A normalised plot divides by header[6], the same header value the focus
                    // label reports as the maximum. A raw plot keeps the value as the calculator
                    // wrote it.
                    QVERIFY(std::abs(z[2][i][j] - (normalised ? n.v / header[6] : n.v)) < 1e-5);
                    found = true;
                }
        // The message names the node by its scaled coordinates so that a missing point can be
        // found.
        QVERIFY2(found, qPrintable(QString("node %1, %2").arg(h).arg(v)));
    }
}

void TestQualityEndToEnd::axialMainResult()
{
    wizard.is_prodol = true;
    AxialQuality_wnd page;
    fill(&page, kAxial);
    // The show button is enabled only by a run that started.
    QVERIFY(runAndWait(*m_app, &page, "pushButton", "main_max"));
    QVERIFY(button(&page, "pushButton_4")->isEnabled());

    button(&page, "pushButton_4")->click();
    QTRY_COMPARE(visibleTopLevels<Result_Wnd_qual>().size(), 1);
    Result_Wnd_qual *w = visibleTopLevels<Result_Wnd_qual>()[0];
    QCOMPARE(w->size(), QSize(1076, 605));
    compareWithTextResult(named<Plot_main_max>(w, "widget")->GetZ(), "main_max/AbsField_YZ.txt", true, true);

    QList<double> header;
    // The expected label is built from the same text result, so it follows whatever maximum the
    // calculator found.
    const TextNode best = largestNode(readTextNodes(m_app->filePath("main_max/AbsField_YZ.txt"), &header), true);
    QCOMPARE(named<QLabel>(w, "Focus_Label")->text(),
             QStringLiteral("Максимальное безразмерное значение ") + g6(header[6]) +
                 QStringLiteral(" достигается\nпри фокусировке в точку x = 0 см, y = ") + g6(best.a * 100) +
                 QStringLiteral(" см, z = ") + g6(best.b * 100) + QStringLiteral(" см."));

    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    catcher.stop();
    // The z values agree with each other: z_max = z_min + (N_z - 1)·dz = 7 + 2·1 = 9 cm.
    QCOMPARE(catcher.texts().value(0),
             QStringLiteral("z<sub>min</sub> = 7 см<br />&phi; = 0&deg;<br />N<sub>z</sub> = 3<br />N<sub>r</sub> = 2"
                            "<br />dr = 0.5 см<br />dz = 1 см<br />z<sub>max</sub> = 9 см<br />r<sub>min</sub> = "
                            "-0.5 см<br />r<sub>max</sub> = 0.5 см"));
}

void TestQualityEndToEnd::transverseSideResult()
{
    wizard.is_poper = true;
    RadialQuality_wnd page;
    fill(&page, kTransverse);
    QVERIFY(runAndWait(*m_app, &page, "pushButton_2", "side_max"));

    button(&page, "pushButton_6")->click();
    QTRY_COMPARE(visibleTopLevels<Result_Wnd_qual>().size(), 1);
    Result_Wnd_qual *w = visibleTopLevels<Result_Wnd_qual>()[0];
    QCOMPARE(w->size(), QSize(538, 605));
    // A side-maxima result shows no focus label.
    QVERIFY(named<QLabel>(w, "Focus_Label")->text().isEmpty());
    // Side-maxima values are compared unnormalised, unlike the main-maximum plot above.
    compareWithTextResult(named<Plot_main_max>(w, "widget")->GetZ(), "side_max/AbsField_XY.txt", false, false);

    ModalCatcher catcher;
    button(w, "pushButton_2")->click();
    catcher.stop();
    QCOMPARE(catcher.texts().value(0),
             QStringLiteral("z<sub>0</sub> = 8 см<br />x<sub>min</sub> = -0.5 см<br />x<sub>max</sub> = 0.5 см<br />"
                            "y<sub>min</sub> = -0.5 см<br />y<sub>max</sub> = 0.5 см<br />N<sub>x</sub> = 2<br />"
                            "N<sub>y</sub> = 2<br />dx = 0.5 см<br />dy = 0.5 см."));
}

void TestQualityEndToEnd::transverseCombined()
{
    wizard.is_poper = true;
    RadialQuality_wnd page;
    fill(&page, kTransverse);
    QVERIFY(runAndWait(*m_app, &page, "pushButton", "main_max"));
    QVERIFY(runAndWait(*m_app, &page, "pushButton_2", "side_max"));
    // The combined show needs both the main and the side run to have finished in this window.
    QVERIFY(button(&page, "pushButton_7")->isEnabled());

    button(&page, "pushButton_7")->click();
    QTRY_COMPARE(visibleTopLevels<Result_Main_and_Side_wnd>().size(), 1);
    Result_Main_and_Side_wnd *w = visibleTopLevels<Result_Main_and_Side_wnd>()[0];
    QCOMPARE(w->size(), QSize(518, 610));
    auto *plot = named<Plot_Main_and_Side>(w, "widget");
    // In the combined plot only the main half is normalised; the side half stays raw, as the two
    // calls show.
    compareWithTextResult(plot->GetZ_main(), "main_max/AbsField_XY.txt", false, true);
    compareWithTextResult(plot->GetZ_side(), "side_max/AbsField_XY.txt", false, false);

    QList<double> header;
    const TextNode best = largestNode(readTextNodes(m_app->filePath("main_max/AbsField_XY.txt"), &header), false);
    QCOMPARE(named<QLabel>(w, "Focus_Label")->text(),
             QStringLiteral("Максимальное безразмерное значение ") + g6(header[6]) +
                 QStringLiteral(" достигается\nпри фокусировке в точку x = ") + g6(best.a * 100) +
                 QStringLiteral(" см, y = ") + g6(best.b * 100) + QStringLiteral(" см, z = 8 см."));

    ModalCatcher catcher;
    button(w, "pushButton_4")->click();
    button(w, "pushButton_3")->click();
    catcher.stop();
    QCOMPARE(catcher.count(), 2);
    // Both buttons report the same text because the main and side runs used one focus-shift
    // region.
    QCOMPARE(catcher.texts()[0], catcher.texts()[1]); // one focus-shift region for both runs
    QVERIFY(catcher.texts()[0].startsWith(QStringLiteral("z<sub>0</sub> = 8 см<br />x<sub>min</sub> = -0.5 см")));
}

QTEST_MAIN(TestQualityEndToEnd)
#include "tst_quality_e2e.moc"
