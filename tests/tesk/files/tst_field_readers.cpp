// Readers of the calculator's field files: on files written by the real pondrix,
// and on small hand-made files for the orders, the header and damaged files.
#include "field_results.h"
#include "files/read_from_file.h"
#include "files/read_from_file_main_max.h"
#include "files/read_maximum.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace tesk_test;

namespace {

// Builds a binary field file in memory: two little-endian 64-bit counts at offsets 0 and 8, then
// each value as 8 little-endian bytes, then `trailerBytes` bytes of 0x01. Six nodes of three
// values with a 72-byte trailer come to 16 + 144 + 72 = 232 bytes.
QByteArray binaryFile(qint64 s0, qint64 s1, const QList<double> &items, int trailerBytes = 0)
{
    // The 16-byte header is zero-filled first so that both counts can be written in place at fixed
    // offsets.
    QByteArray b(16, '\0');
    qToLittleEndian<qint64>(s0, b.data());
    qToLittleEndian<qint64>(s1, b.data() + 8);
    for (double v : items) {
        char raw[8];
        qToLittleEndian<double>(v, raw);
        b.append(raw, 8);
    }
    // The trailer bytes are not zero, so a reader that took them as node data would put values
    // other than the expected ones into the result.
    b.append(QByteArray(trailerBytes, '\x01'));
    return b;
}

// Node (i, j) of a result as the triple [0], [1], [2].
QList<double> node(const VDOUB3 &z, int i, int j)
{
    // The index order is plane, then row i, then column j. The result is compared as a list with
    // the three numbers of one node line.
    return {z[0][i][j], z[1][i][j], z[2][i][j]};
}

// Gives true only for exactly three planes, each with `rows` rows of `cols` values. An empty
// result fails the first check.
bool hasShape(const VDOUB3 &z, size_t rows, size_t cols)
{
    if (z.size() != 3)
        return false;
    for (const VDOUB2 &p : z) {
        if (p.size() != rows)
            return false;
        for (const VDOUB &r : p)
            if (r.size() != cols)
                return false;
    }
    return true;
}

// Also gives true for an empty result, so it is always paired with `hasShape` where zeros of a
// full shape are meant.
bool allZero(const VDOUB3 &z)
{
    for (const VDOUB2 &p : z)
        for (const VDOUB &r : p)
            for (double v : r)
                if (v != 0)
                    return false;
    return true;
}

} // namespace

// Each `_data` slot feeds rows to the slot of the same name. Every file is written into one
// temporary directory, and files with the same name are overwritten between tests and rows.
class TestFieldReaders : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void pondrixTransverseFiles();
    void pondrixAxialFiles();
    void textOrders_data();
    void textOrders();
    void damagedTextFiles_data();
    void damagedTextFiles();
    void binaryFiles_data();
    void binaryFiles();
    void hugeCountsAllocateNothing();
    void maximum_data();
    void maximum();

private:
    QString write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

// A failure here stops QtTest from running any test function.
void TestFieldReaders::initTestCase() { QVERIFY(m_dir.isValid()); }

QString TestFieldReaders::write(const QString &name, const QByteArray &content)
{
    QFile f(m_dir.filePath(name));
    // Aborts the run instead of handing a reader a path that was never written.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    // The QFile is closed when it goes out of scope, so the content is on disk before the returned
    // path reaches a reader.
    f.write(content);
    return f.fileName();
}

// 3 x 2 nodes in x and y: the text file is x outer, y inner, and both readers
// put x into [0] and y into [1].
void TestFieldReaders::pondrixTransverseFiles()
{
    const QString folder = m_dir.filePath("xy");
    QVERIFY(runPondrixOn(TESK_SOURCE_DIR "/tests/fixtures/calc_xy", folder));
    const QString txt = folder + "/AbsField_XY.txt";
    const QList<double> numbers = numbersOfFile(txt);
    // Seven header numbers plus three per node for 3 x 2 nodes: 7 + 18 = 25.
    QCOMPARE(numbers.size(), 7 + 3 * 6);

    FieldFileCheck check;
    const VDOUB3 z = read_from_file(txt, 3, 2, &check);
    QVERIFY(check.opened && check.matched);
    QVERIFY(hasShape(z, 3, 2));
    // With j_size 2, file node k lands at (k / 2, k % 2). For example, k = 3 goes to (1, 1) and is
    // taken from numbers 16 to 18.
    for (int k = 0; k < 6; ++k)
        QCOMPARE(node(z, k / 2, k % 2), numbers.mid(7 + 3 * k, 3));
    QCOMPARE(z[0][0][0], -0.001);
    QCOMPARE(z[1][0][1], 0.0005);
    QVERIFY(z[2][1][1] > 0);

    const VDOUB3 b = read_from_file_main_max(folder + "/AbsField_XY.bin", 3, 2, false, &check);
    QVERIFY(check.opened && check.matched);
    // The binary and text files of the same run must agree to within 5e-7 per value.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            for (int p = 0; p < 3; ++p)
                QVERIFY2(qAbs(b[p][i][j] - z[p][i][j]) <= 5e-7, qPrintable(QString::number(p)));

    // Counts that do not fit the file: shape of the caller, reported as a mismatch.
    const VDOUB3 wrong = read_from_file(txt, 2, 2, &check);
    // The file opens, but with other counts the result still takes the caller's 2 x 2 shape.
    QVERIFY(check.opened && !check.matched);
    QVERIFY(hasShape(wrong, 2, 2));
    // Swapped counts (2 x 3) give the same node total as the file's 3 x 2 but still count as a
    // mismatch.
    read_from_file_main_max(folder + "/AbsField_XY.bin", 2, 3, false, &check);
    QVERIFY(!check.matched);
}

// y across 3 nodes, z along 4: the file lists y outer and z inner; the result
// has z (4 rows, i fastest in the file) in [0] and y in [1].
void TestFieldReaders::pondrixAxialFiles()
{
    const QString folder = m_dir.filePath("yz");
    QVERIFY(runPondrixOn(TESK_SOURCE_DIR "/tests/fixtures/calc_yz", folder));
    const QString txt = folder + "/AbsField_YZ.txt";
    const QList<double> numbers = numbersOfFile(txt);
    // Seven header numbers plus three for each of 3 x 4 nodes: 7 + 36 = 43.
    QCOMPARE(numbers.size(), 7 + 3 * 12);

    FieldFileCheck check;
    const VDOUB3 z = read_from_file(txt, 4, 3, &check);
    QVERIFY(check.opened && check.matched);
    QVERIFY(hasShape(z, 4, 3));
    for (int k = 0; k < 12; ++k) {
        const QList<double> line = numbers.mid(7 + 3 * k, 3);
        // Since z runs fastest, file node k goes to (k % 4, k / 4), with the first two numbers
        // swapped. For example, k = 5 goes to (1, 1).
        QCOMPARE(node(z, k % 4, k / 4), (QList<double>{line[1], line[0], line[2]}));
    }
    QCOMPARE(z[0][0][0], 0.06);  // first z
    QCOMPARE(z[0][3][0], 0.075); // last z
    QCOMPARE(z[1][0][2], 0.002); // last y

    // The YZ file ends with nine node indices; they are not node data.
    const QString bin = folder + "/AbsField_YZ.bin";
    // A 16-byte header, 24 bytes for each of 12 nodes, and a 72-byte trailer: 376 bytes.
    QCOMPARE(QFileInfo(bin).size(), 16 + 24 * 12 + 72);
    const VDOUB3 b = read_from_file_main_max(bin, 4, 3, true, &check);
    QVERIFY(check.opened && check.matched);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            for (int p = 0; p < 3; ++p)
                QVERIFY(qAbs(b[p][i][j] - z[p][i][j]) <= 5e-7);
    // The flag changes what the reader expects of the file, so the same file does not match
    // without it.
    read_from_file_main_max(bin, 4, 3, false, &check); // read as a transverse file
    QVERIFY(!check.matched);
}

void TestFieldReaders::textOrders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transverse");
    QTest::newRow("XY") << "AbsField_XY.txt" << true;
    // Going by these rows, a name is transverse when an upper-case "XY" is followed by at most
    // four characters. "AbsField_XY.text" has five, so it is not.
    QTest::newRow("XY with any suffix") << "p_XYabcd" << true;
    QTest::newRow("YZ") << "AbsField_YZ.txt" << false;
    QTest::newRow("small xy") << "AbsField_xy.txt" << false;
    QTest::newRow("XZ") << "AbsField_XZ.txt" << false;
    QTest::newRow("XY too far from the end") << "AbsField_XY.text" << false;
}

// Six node lines read with i_size 3 and j_size 2, after seven header numbers
// that must not reach the result.
void TestFieldReaders::textOrders()
{
    QFETCH(QString, name);
    QFETCH(bool, transverse);
    // Seven header lines, 91 to 97, whose values differ from every node value, so any of them
    // reaching the result would fail a comparison.
    QByteArray text = "91\r\n92\r\n93\r\n94\r\n95\r\n96\r\n97\r\n";
    for (int k = 0; k < 6; ++k)
        text += QByteArray::number(k) + " " + QByteArray::number(10 + k) + " "
              + QByteArray::number(100 + k) + "\r\n";
    FieldFileCheck check;
    const VDOUB3 z = read_from_file(write(name, text), 3, 2, &check);
    QVERIFY(check.matched);
    QVERIFY(hasShape(z, 3, 2));
    for (int k = 0; k < 6; ++k) {
        // A transverse file fills the result row-major as (k / 2, k % 2). Any other name is
        // i-fastest as (k % 3, k / 3), with the first two numbers swapped.
        if (transverse)
            QCOMPARE(node(z, k / 2, k % 2), (QList<double>{double(k), 10.0 + k, 100.0 + k}));
        else
            QCOMPARE(node(z, k % 3, k / 3), (QList<double>{10.0 + k, double(k), 100.0 + k}));
    }
}

void TestFieldReaders::damagedTextFiles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<int>("nodesRead"); // nodes filled before reading failed
    // Node values 1 to 4 in plane [2] show how many nodes were filled before reading stopped.
    const QByteArray header = "0 0.01 0.02 0 0.01 0.01 3.5\r\n";
    const QByteArray nodes = "0 0 1\r\n0 0.01 2\r\n0.01 0 3\r\n0.01 0.01 4\r\n";
    QTest::newRow("exact") << header + nodes << true << 4;
    QTest::newRow("no last line end, blanks") << "  " + header + nodes.trimmed() << true << 4;
    // Cutting the text at the start of the last node line leaves three complete nodes.
    QTest::newRow("one node short") << header + nodes.left(nodes.lastIndexOf("0.01 0.01"))
                                    << false << 3;
    // Removing the last "4\r\n" leaves the fourth node without its value, so only three nodes are
    // filled.
    QTest::newRow("value missing") << header + nodes.chopped(3) << false << 3;
    // All four nodes are filled, but the extra line still makes it a mismatch.
    QTest::newRow("one node too many") << header + nodes + "0.02 0 5\r\n" << false << 4;
    QTest::newRow("trailing word") << header + nodes + "end" << false << 4;
    // Once the second node fails, the valid lines after it are not read: only node 0 keeps its
    // value.
    QTest::newRow("bad number stops the rest")
        << header + "0 0 1\r\n0 x 2\r\n0.01 0 3\r\n0.01 0.01 4\r\n" << false << 1;
    // "0,01" is not read as a number, so reading stops after the first node.
    QTest::newRow("comma as point") << header + "0 0 1\r\n0 0,01 2\r\n" << false << 1;
    QTest::newRow("header only") << header << false << 0;
    QTest::newRow("short header") << QByteArray("0 0.01 0.02") << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

void TestFieldReaders::damagedTextFiles()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, matched);
    QFETCH(int, nodesRead);
    FieldFileCheck check;
    // For a 2 x 2 result, node k of the file is z[2][k / 2][k % 2].
    const VDOUB3 z = read_from_file(write("AbsField_XY.txt", text), 2, 2, &check);
    QVERIFY(check.opened);
    QCOMPARE(check.matched, matched);
    QVERIFY(hasShape(z, 2, 2));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(z[2][k / 2][k % 2], k < nodesRead ? double(k + 1) : 0.0);

    // A missing file: the full shape of zeros.
    const VDOUB3 none = read_from_file(m_dir.filePath("missing_XY.txt"), 3, 2, &check);
    QVERIFY(!check.opened && !check.matched);
    QVERIFY(hasShape(none, 3, 2) && allZero(none));
}

void TestFieldReaders::binaryFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("iSize");
    QTest::addColumn<int>("jSize");
    QTest::addColumn<bool>("isProd");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QList<double>>("firstNode");  // node (0, 0)
    QTest::addColumn<QList<double>>("secondNode"); // the node read second
    QTest::addColumn<QList<double>>("lastNode");   // node (I-1, J-1)

    QList<double> items;
    // Node k holds (k, 10 + k, 100 + k), so any value identifies its node.
    for (int k = 0; k < 6; ++k)
        items << k << 10 + k << 100 + k;
    // XY: x outer; node k is (k / J, k % J).
    QTest::newRow("xy 3x2") << binaryFile(3, 2, items) << 3 << 2 << false << true
                            << QList<double>{0, 10, 100} << QList<double>{1, 11, 101}
                            << QList<double>{5, 15, 105};
    // YZ: i fastest and the first number into [1]; its trailer is ignored.
    QTest::newRow("yz 3x2 with trailer") << binaryFile(2, 3, items, 72) << 3 << 2 << true << true
                                         << QList<double>{10, 0, 100} << QList<double>{11, 1, 101}
                                         << QList<double>{15, 5, 105};
    // The same data without the trailer is still filled in, but it is reported as a mismatch in
    // this mode.
    QTest::newRow("yz without trailer") << binaryFile(2, 3, items) << 3 << 2 << true << false
                                        << QList<double>{10, 0, 100} << QList<double>{11, 1, 101}
                                        << QList<double>{15, 5, 105};
    // Stored counts that differ from the caller's give a mismatch, yet the nodes are still read.
    QTest::newRow("stored sizes differ") << binaryFile(5, 5, items) << 3 << 2 << false << false
                                         << QList<double>{0, 10, 100} << QList<double>{1, 11, 101}
                                         << QList<double>{5, 15, 105};
    // Cut inside the last node: its whole items stay, the cut one is 0.
    QTest::newRow("cut in the last value") << binaryFile(3, 2, items).chopped(3) << 3 << 2 << false
                                           << false << QList<double>{0, 10, 100}
                                           << QList<double>{1, 11, 101} << QList<double>{5, 15, 0};
    // A header with no node data leaves every node at zero.
    QTest::newRow("sizes only") << binaryFile(3, 2, {}) << 3 << 2 << false << false
                                << QList<double>{0, 0, 0} << QList<double>{0, 0, 0}
                                << QList<double>{0, 0, 0};
    // Ten bytes cannot hold the 16-byte header, so nothing is read and every node is 0.
    QTest::newRow("shorter than the sizes") << QByteArray(10, '\x02') << 3 << 2 << false << false
                                            << QList<double>{0, 0, 0} << QList<double>{0, 0, 0}
                                            << QList<double>{0, 0, 0};
}

void TestFieldReaders::binaryFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(int, iSize);
    QFETCH(int, jSize);
    QFETCH(bool, isProd);
    QFETCH(bool, matched);
    QFETCH(QList<double>, firstNode);
    QFETCH(QList<double>, secondNode);
    QFETCH(QList<double>, lastNode);
    FieldFileCheck check;
    const VDOUB3 z = read_from_file_main_max(write("f.bin", content), iSize, jSize, isProd, &check);
    QVERIFY(check.opened);
    QCOMPARE(check.matched, matched);
    QVERIFY(hasShape(z, size_t(iSize), size_t(jSize)));
    QCOMPARE(node(z, 0, 0), firstNode);
    // In this mode the second node read is (1, 0) because i runs fastest; otherwise it is (0, 1).
    QCOMPARE(isProd ? node(z, 1, 0) : node(z, 0, 1), secondNode);
    QCOMPARE(node(z, iSize - 1, jSize - 1), lastNode);

    const VDOUB3 none = read_from_file_main_max(m_dir.filePath("none.bin"), 7, 5, true, &check);
    QVERIFY(!check.opened && !check.matched);
    QVERIFY(hasShape(none, 7, 5) && allZero(none));
}

// Counts reach 199 997 per axis. A small or missing file read with the largest
// counts must not try to allocate 4e10 nodes: it gives no planes and a mismatch.
// Counts whose zeros fit in memory keep the full shape.
void TestFieldReaders::hugeCountsAllocateNothing()
{
    // 199 997 squared is about 4.0e10 nodes per plane.
    const int n = 199997;
    FieldFileCheck check;
    const QString txt = write("AbsField_XY.txt", "0 0 0 0 0 0 1\r\n0 0 1\r\n");
    // A file that is too small for these counts gives an empty result rather than the full shape.
    QVERIFY(read_from_file(txt, n, n, &check).empty());
    QVERIFY(check.opened && !check.matched);
    const QString bin = write("big.bin", binaryFile(n, n, {0, 0, 1}));
    QVERIFY(read_from_file_main_max(bin, n, n, false, &check).empty());
    QVERIFY(check.opened && !check.matched);
    // A negative count also gives no planes.
    QVERIFY(read_from_file(txt, -1, 2, &check).empty());

    // With n x 2 counts, a missing file gives 399 994 zero nodes per plane, which fits.
    const VDOUB3 line = read_from_file(m_dir.filePath("missing_XY.txt"), n, 2, &check);
    QVERIFY(hasShape(line, size_t(n), 2) && allZero(line));
    // 64-bit offsets: a file of 2 x 199 997 nodes is read to its last node.
    QList<double> items;
    // There are 2n nodes: node k is (k, 0.5, 2k).
    for (int k = 0; k < 2 * n; ++k)
        items << k << 0.5 << 2.0 * k;
    const VDOUB3 z = read_from_file_main_max(write("long.bin", binaryFile(2, n, items, 72)), n, 2,
                                             true, &check);
    QVERIFY(check.matched);
    // With i fastest, node (n - 1, 1) is file node k = 2n - 1, whose first number goes into [1].
    // That gives {0.5, k, 2k}.
    QCOMPARE(node(z, n - 1, 1), (QList<double>{0.5, double(2 * n - 1), 2.0 * (2 * n - 1)}));
}

void TestFieldReaders::maximum_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("matched");
    // The maximum is the seventh header number, 3.25, and the node line after it is not used.
    QTest::newRow("header") << QByteArray("0.0\r\n0.01\r\n0.5\r\n-0.1\r\n0.01\r\n0.1\r\n3.25\r\n1 2 3\r\n")
                            << 3.25 << true;
    // With only six numbers there is no seventh, so the result is 0 and a mismatch.
    QTest::newRow("six numbers") << QByteArray("0 0.01 0.5 -0.1 0.01 0.1") << 0.0 << false;
    // An unreadable third number fails the read even though the seventh is valid.
    QTest::newRow("bad third number") << QByteArray("0 0.01 x -0.1 0.01 0.1 3.25") << 0.0 << false;
}

void TestFieldReaders::maximum()
{
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    QFETCH(bool, matched);
    FieldFileCheck check;
    QCOMPARE(read_maximum(write("AbsField_XY.txt", text), &check), expected);
    QCOMPARE(check.matched, matched);
    // A missing file gives 0 with opened false.
    QCOMPARE(read_maximum(m_dir.filePath("nothing.txt"), &check), 0.0);
    QVERIFY(!check.opened);
}

QTEST_MAIN(TestFieldReaders)
#include "tst_field_readers.moc"
