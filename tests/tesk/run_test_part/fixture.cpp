// The program the test of run-test-part.sh splits: a function without rows,
// rows whose names hold spaces, colons, brackets and quotes, and a row the
// table holds only under the offscreen platform. Each row run is written, as
// function:row (or function), to the file PART_FIXTURE_LOG names, so the test
// sees which rows each part ran. PART_FIXTURE_ROWS, a list of words, adds rows
// or changes the program:
// - rows that end otherwise than with a pass: "failing", "skipping",
//   "expected-failure", "unexpected-pass", "crashing" (aborts), "exiting" (a
//   library calling exit(0)), "says-unknown" (passes after writing Qt Test's
//   words for a row it does not know to the error output);
// - "listing-only", a row in the listing (-datatags) and not in the run, as a
//   table that depends on a file or the screen can change between the two;
// - "empty-name", "leading-colon" and "duplicate", rows that cannot be named
//   alone on the command line;
// - "hash-order", rows from a QSet, whose order Qt's hash seed changes in
//   every process;
// - "after-init", rows of the function late that initTestCase makes, which
//   the listing never sees; "skip-all", an initTestCase that skips every row.
#include <QFile>
#include <QGuiApplication>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

bool asked(const char *word) { return qgetenv("PART_FIXTURE_ROWS").split(' ').contains(word); }

bool listing() { return QCoreApplication::arguments().contains(QStringLiteral("-datatags")); }

} // namespace

class PartFixture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void plain() {}
    void rows_data();
    void rows();
    void more_data();
    void more() {}
    void late_data();
    void late() {}

private:
    QList<int> m_late;
};

void PartFixture::initTestCase()
{
    if (asked("skip-all"))
        QSKIP("every row is skipped");
    if (asked("after-init"))
        m_late = {1, 2, 3};
}

void PartFixture::init()
{
    QFile log(QString::fromLocal8Bit(qgetenv("PART_FIXTURE_LOG")));
    QVERIFY(log.open(QIODevice::Append | QIODevice::Text));
    QByteArray line = QTest::currentTestFunction();
    if (const char *row = QTest::currentDataTag())
        line += ':' + QByteArray(row);
    log.write(line + '\n');
}

void PartFixture::rows_data()
{
    QTest::addColumn<QByteArray>("does"); // what the row does: empty, it passes
    QTest::newRow("one") << QByteArray();
    QTest::newRow("two words") << QByteArray();
    QTest::newRow("colon: space") << QByteArray();
    QTest::newRow("a:b::c") << QByteArray();
    const struct {
        const char *word, *row, *does;
    } asks[] = {
        {"failing", "fails", "fail"},
        {"skipping", "skips", "skip"},
        {"expected-failure", "fails as expected", "xfail"},
        {"unexpected-pass", "passes unexpectedly", "xpass"},
        {"crashing", "crashes", "crash"},
        {"exiting", "exits", "exit"},
        {"says-unknown", "says unknown", "say unknown"},
    };
    for (const auto &a : asks)
        if (asked(a.word))
            QTest::newRow(a.row) << QByteArray(a.does);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::newRow("offscreen only") << QByteArray();
    if (asked("listing-only") && listing())
        QTest::newRow("listing only") << QByteArray();
    if (asked("empty-name"))
        QTest::newRow("") << QByteArray();
    if (asked("duplicate")) {
        QTest::newRow("twice") << QByteArray();
        QTest::newRow("twice") << QByteArray();
    }
    QTest::newRow("(brackets) and 'quotes'") << QByteArray();
    QTest::newRow(" spaces around ") << QByteArray();
}

void PartFixture::rows()
{
    QFETCH(QByteArray, does);
    if (does == "fail")
        QFAIL("the row fails");
    if (does == "skip")
        QSKIP("the row skips");
    if (does == "xfail" || does == "xpass") {
        QEXPECT_FAIL("", "a known failure", Abort);
        QVERIFY(does == "xpass");
    }
    if (does == "crash")
        std::abort();
    if (does == "exit")
        std::exit(0);
    if (does == "say unknown")
        std::fputs("Unknown testdata for function rows(): 'somewhere else'.\n", stderr);
}

void PartFixture::more_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("m1") << 1;
    if (asked("leading-colon"))
        QTest::newRow(":colon first") << 2;
    QTest::newRow("m3") << 3;
    if (asked("hash-order")) {
        QSet<QString> names;
        for (int i = 0; i < 40; ++i)
            names << QStringLiteral("hashed %1").arg(i);
        for (const QString &name : qAsConst(names))
            QTest::newRow(qPrintable(name)) << 0;
    }
}

void PartFixture::late_data()
{
    QTest::addColumn<int>("n");
    for (int n : qAsConst(m_late))
        QTest::newRow(qPrintable(QStringLiteral("late %1").arg(n))) << n;
}

QTEST_MAIN(PartFixture)
#include "fixture.moc"
