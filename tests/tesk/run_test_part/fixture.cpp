// The program the test of run-test-part.sh splits: a function without rows,
// rows whose names hold spaces, colons, brackets and quotes, and a row the
// table holds only under the offscreen platform. Each row run is written, as
// function:row (or function), to the file PART_FIXTURE_LOG names, so the test
// sees which rows each part ran. PART_FIXTURE_ROWS, a list of words, adds rows:
// "failing", a row that fails; "listing-only", a row in the listing (-datatags)
// and not in the run, as a table that depends on a file or the screen can
// change between the two; "empty-name" and "leading-colon", rows that cannot be
// named alone on the command line.
#include <QFile>
#include <QGuiApplication>
#include <QtTest>

namespace {

bool asked(const char *rows) { return qgetenv("PART_FIXTURE_ROWS").split(' ').contains(rows); }

bool listing() { return QCoreApplication::arguments().contains(QStringLiteral("-datatags")); }

} // namespace

class PartFixture : public QObject {
    Q_OBJECT
private slots:
    void init();
    void plain() {}
    void rows_data();
    void rows();
    void more_data();
    void more() {}
};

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
    QTest::addColumn<bool>("passes");
    QTest::newRow("one") << true;
    QTest::newRow("two words") << true;
    QTest::newRow("colon: space") << true;
    QTest::newRow("a:b::c") << true;
    if (asked("failing"))
        QTest::newRow("fails") << false;
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        QTest::newRow("offscreen only") << true;
    if (asked("listing-only") && listing())
        QTest::newRow("listing only") << true;
    if (asked("empty-name"))
        QTest::newRow("") << true;
    QTest::newRow("(brackets) and 'quotes'") << true;
    QTest::newRow(" spaces around ") << true;
}

void PartFixture::rows()
{
    QFETCH(bool, passes);
    QVERIFY(passes);
}

void PartFixture::more_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("m1") << 1;
    if (asked("leading-colon"))
        QTest::newRow(":colon first") << 2;
    QTest::newRow("m3") << 3;
}

QTEST_MAIN(PartFixture)
#include "fixture.moc"
