// The element position file: grammar of the reader and the shipped example.
#include "array/build_list_of_elem.h"
#include "wizard/wizard_state.h"
#include "tesk_test_support.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using Rows = QList<QList<double>>;
// Registering the nested list as a metatype lets it travel as a data column of QTest, so each row
// can carry its expected table.
Q_DECLARE_METATYPE(Rows)

class TestElementFile : public QObject {
    Q_OBJECT
private slots:
    void grammar_data();
    void grammar();
    void missingFileLeavesTableEmpty();
    void shippedExampleIsAValidArray();
};

void TestElementFile::grammar_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Rows>("rows"); // checked when valid

    // The expected rows are the file's numbers over 100 with the second one negated: the pair "1
    // 2" is stored as {0.01, -0.02}.
    const Rows two = {{0.01, -0.02}, {0.03, -0.04}};
    QTest::newRow("two lines") << QByteArray("1 2\n3 4\n") << true << two;
    // Numbers are paired in reading order whatever the line breaks, so four numbers on one line
    // give the same two rows.
    QTest::newRow("one line") << QByteArray("1 2 3 4") << true << two;
    QTest::newRow("odd layout, tabs, CRLF") << QByteArray("1\t\r\n2 3\r\n\r\n  4") << true << two;
    // A line of two words is skipped, as heading or between number lines. A one-word line, a word
    // mixed with a number, or a file of words only is refused.
    QTest::newRow("two-word heading skipped") << QByteArray("x y\n1 2\n3 4\n") << true << two;
    QTest::newRow("word pairs between numbers") << QByteArray("1 2\nnext pair\n3 4") << true << two;
    QTest::newRow("trailing blank lines") << QByteArray("1 2\n3 4\n\n\n   \n") << true << two;
    // Traced: -1e1 gives -10/100 = -0.1, +2.5 gives -0.025, .5 gives 0.005, and -3E-1 gives
    // -(-0.3)/100 = 0.003.
    QTest::newRow("negative and exponent") << QByteArray("-1e1 +2.5\n.5 -3E-1") << true
                                           << Rows{{-0.1, -0.025}, {0.005, 0.003}};
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF" "1 2 3 4") << true << two;
    QTest::newRow("one-word heading") << QByteArray("elements\n1 2\n3 4\n") << false << Rows{};
    // An odd count of numbers leaves one unpaired and fails the whole file.
    QTest::newRow("three numbers") << QByteArray("1 2 3") << false << Rows{};
    QTest::newRow("number then word") << QByteArray("1 a\n") << false << Rows{};
    QTest::newRow("word then number") << QByteArray("a 1\n") << false << Rows{};
    QTest::newRow("decimal comma") << QByteArray("1,5 2\n") << false << Rows{};
    QTest::newRow("words only") << QByteArray("x y\nz w\n") << false << Rows{};
    QTest::newRow("empty") << QByteArray() << false << Rows{};
    QTest::newRow("white space only") << QByteArray(" \n\t\n") << false << Rows{};
    QTest::newRow("nan and inf are no coordinates") << QByteArray("1 nan\n") << false << Rows{};
}

void TestElementFile::grammar()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, valid);
    QFETCH(Rows, rows);

    QTemporaryDir dir;
    const QString path = dir.filePath("elements.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // The table is seeded with a row no valid case expects, so the size check proves a successful
    // read replaces the table rather than appending to it.
    wizard.Elem = {{9, 9}};
    QCOMPARE(build_list_of_elem(path), valid);
    if (!valid)
        return;
    QCOMPARE(wizard.Elem.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(wizard.Elem[i].size(), 2);
        // QCOMPARE on doubles is fuzzy, so 1/100 need not equal the literal 0.01 bit for bit.
        QCOMPARE(wizard.Elem[i][0], rows[i][0]);
        QCOMPARE(wizard.Elem[i][1], rows[i][1]);
    }
}

void TestElementFile::missingFileLeavesTableEmpty()
{
    wizard.Elem = {{1, 2}};
    // An unreadable file returns false and also empties the table, so no earlier array survives a
    // failed read.
    QVERIFY(!build_list_of_elem(QStringLiteral("/nonexistent/elements.txt")));
    QVERIFY(wizard.Elem.isEmpty());
}

void TestElementFile::shippedExampleIsAValidArray()
{
    // 256 elements of radius 0.35 cm on the 17 cm bowl (R = 13 cm), outside the
    // 2 cm hole, none overlapping another.
    QVERIFY(build_list_of_elem(tesk_test::builtAppFile("Elements_Brel_Toskin.txt")));
    QCOMPARE(wizard.Elem.size(), 256);
    // Lengths are in metres: half the 17 cm aperture is 0.085, and the hole radius is 0.02.
    const double r = 0.0035, aperture = 0.085, hole = 0.02, R = 0.13;
    double minGap = 1;
    for (int i = 0; i < wizard.Elem.size(); ++i) {
        const double x = wizard.Elem[i][0], y = wizard.Elem[i][1];
        const double rho = std::hypot(x, y);
        QVERIFY2(rho + r <= aperture, qPrintable(QString::number(i)));
        QVERIFY2(rho - r >= hole, qPrintable(QString::number(i)));
        // zi is the element's depth on the spherical bowl at distance rho from the axis. For rho =
        // 0.05 and R = 0.13 it is 0.13 - sqrt(0.0169 - 0.0025) = 0.13 - 0.12 = 0.01.
        const double zi = R - std::sqrt(R * R - rho * rho);
        for (int j = i + 1; j < wizard.Elem.size(); ++j) {
            const double x2 = wizard.Elem[j][0], y2 = wizard.Elem[j][1];
            const double rho2 = std::hypot(x2, y2);
            const double zj = R - std::sqrt(R * R - rho2 * rho2);
            // This is the 3D distance between two centres on the bowl. Taking away both radii
            // leaves the gap between the elements, which must stay positive for every pair.
            const double d = std::sqrt((x - x2) * (x - x2) + (y - y2) * (y - y2) + (zi - zj) * (zi - zj));
            minGap = std::min(minGap, d - 2 * r);
        }
    }
    QVERIFY2(minGap > 0, qPrintable(QString::number(minGap)));
}

QTEST_MAIN(TestElementFile)
#include "tst_element_file.moc"
