// The frame every wizard page shares: minimum size, exit question, clean-up.
#include "wizard/del_temp_files.h"
#include "wizard/window_look.h"
#include "tesk_test_support.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace tesk_test;

namespace {

// A minimal wizard page: the shared look and the shared close rule.
class Page : public QWidget {
public:
    // Applying the shared look in the constructor means the minimum size and icon are already set
    // when the tests read them, before the page is shown.
    Page() { applyWindowLook(this); }
    int closes = 0;

protected:
    // Routes every close through the shared wizard rule; the tests below show that only a user
    // close asks the exit question, while a programmatic close() passes silently.
    void closeEvent(QCloseEvent *e) override
    {
        ++closes;
        wizardPageCloseEvent(this, e);
    }
};

// Uses the result-window close rule instead, so a Yes answer closes just this window and leaves
// other pages open and the work files in place.
class ResultWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent *e) override { resultWindowCloseEvent(this, e); }
};


} // namespace

// QtTest runs these private slots in declaration order, each filling its own data table first when
// it has a matching _data slot.
class TestWindowLook : public QObject {
    Q_OBJECT
private slots:
    void minimumSize_data();
    void minimumSize();
    void pageGetsLookAt96Dpi();
    void programCloseAsksNothing();
    void userCloseNoKeepsEverything();
    void userCloseYesCleansAndQuits();
    void resultWindowYesClosesOnlyIt();
    void cleanupRemovesExactlyTheWorkFiles();
    void cleanupWithoutFoldersIsQuiet();
    void messageBoxes();
};

// The expected rows are consistent with 823 x 652 scaled by dpi/96, truncated, then clamped per
// axis to the available size: at 120 dpi, 823*1.25 = 1028.75 gives 1028 and 652*1.25 = 815; at 72
// dpi, 823*0.75 = 617.25 gives 617 and 652*0.75 = 489.
void TestWindowLook::minimumSize_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("96 dpi") << 96.0 << QSize(1920, 1050) << QSize(823, 652);
    QTest::newRow("120 dpi truncates") << 120.0 << QSize(1920, 1050) << QSize(1028, 815);
    QTest::newRow("120 dpi both clamped") << 120.0 << QSize(1024, 738) << QSize(1024, 738);
    QTest::newRow("width clamped only") << 120.0 << QSize(1000, 1050) << QSize(1000, 815);
    QTest::newRow("height clamped only") << 120.0 << QSize(1920, 700) << QSize(1028, 700);
    QTest::newRow("72 dpi shrinks") << 72.0 << QSize(1920, 1050) << QSize(617, 489);
}

void TestWindowLook::minimumSize()
{
    QFETCH(double, dpi);
    QFETCH(QSize, available);
    QFETCH(QSize, expected);
    QCOMPARE(wizardMinimumSize(dpi, available), expected);
}

void TestWindowLook::pageGetsLookAt96Dpi()
{
    AppFolder app;
    Page page;
    // The size check below assumes a 96 dpi test display, where scaling leaves the base size
    // unchanged.
    QCOMPARE(page.physicalDpiX(), 96);
    const QSize avail = QGuiApplication::primaryScreen()->availableGeometry().size();
    QCOMPARE(page.minimumSize(), wizardMinimumSize(96, avail));
    QCOMPARE(page.minimumSize(), QSize(823, 652)); // the test screen is 1920 x 1080
    // The icon is checked only when the icon file is present, so the test still passes in
    // environments without it.
    if (QFile::exists(windowIconPath()))
        QVERIFY(!page.windowIcon().isNull());
}

void TestWindowLook::programCloseAsksNothing()
{
    Page page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ModalCatcher catcher({Answer::yes()}, 2000);
    // close() called from code counts as a program close, so no exit dialog should appear even
    // though the catcher stands ready to answer Yes.
    QVERIFY(page.close());
    // The short wait lets any queued dialog surface before the count is read, so a late question
    // would still be caught.
    QTest::qWait(50);
    QCOMPARE(catcher.count(), 0);
    QVERIFY(!page.isVisible());
}

void TestWindowLook::userCloseNoKeepsEverything()
{
    AppFolder app;
    QVERIFY(app.writeFile("/calc/array.txt", "0.1\r\n"));
    Page page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Both an explicit No and a dismissed dialog must leave the page open and the work file
    // untouched, each with exactly one exit question.
    for (const Answer &a : {Answer::no(), Answer::reject()}) {
        ModalCatcher catcher({a});
        QVERIFY(!userClose(&page));
        QCOMPARE(catcher.titles(), QStringList{kExitTitle});
        QCOMPARE(catcher.texts(), QStringList{kExitText});
        QVERIFY(page.isVisible());
        QVERIFY(app.exists("/calc/array.txt"));
    }
}

void TestWindowLook::userCloseYesCleansAndQuits()
{
    AppFolder app;
    QVERIFY(app.writeFile("/calc/calcdone"));
    QVERIFY(app.writeFile("/side_max/side_maxes.txt", "x"));
    QVERIFY(app.writeFile("/main_max/Pondrix.sh", "#!/bin/sh\n"));
    Page page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ModalCatcher catcher({Answer::yes()});
    // Yes is expected to quit the application, so the close runs inside an event loop that must
    // end with exit code 0.
    const int rc = execUntilQuit([&] { userClose(&page); });
    QCOMPARE(rc, 0);
    QCOMPARE(catcher.titles(), QStringList{kExitTitle});
    QVERIFY(!page.isVisible());
    // Work files go, but the script and the calc folder itself stay, showing the clean-up deletes
    // listed files rather than folders.
    QVERIFY(!app.exists("/calc/calcdone"));
    QVERIFY(!app.exists("/side_max/side_maxes.txt"));
    QVERIFY(app.exists("/main_max/Pondrix.sh"));
    QVERIFY(app.exists("/calc"));
}

// The first block answers No and the second Yes, proving the result window asks the same exit
// question but on Yes neither quits nor deletes anything.
void TestWindowLook::resultWindowYesClosesOnlyIt()
{
    AppFolder app;
    QVERIFY(app.writeFile("/calc/AbsField_XY.txt", "1"));
    Page page;
    page.show();
    ResultWindow result;
    result.show();
    QVERIFY(QTest::qWaitForWindowExposed(&result));
    {
        ModalCatcher catcher({Answer::no()});
        QVERIFY(!userClose(&result));
        QCOMPARE(catcher.titles(), QStringList{kExitTitle});
        QVERIFY(result.isVisible());
    }
    ModalCatcher catcher({Answer::yes()});
    QVERIFY(userClose(&result));
    QCOMPARE(catcher.count(), 1);
    QVERIFY(!result.isVisible());
    QVERIFY(page.isVisible());
    QVERIFY(app.exists("/calc/AbsField_XY.txt"));
}

void TestWindowLook::cleanupRemovesExactlyTheWorkFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The work folders' table gives these 34, in this order.
    const QStringList &files = workFileList();
    QCOMPARE(files, (QStringList{
        "/calc/AbsField_XY.txt", "/calc/AbsField_YZ.txt", "/calc/array.txt", "/calc/array_elements.txt",
        "/calc/calcdone", "/calc/focus.txt", "/calc/grid_calc.txt", "/calc/log.txt", "/calc/medium.txt",
        "/main_max/AbsField_XY.txt", "/main_max/AbsField_YZ.txt", "/main_max/AbsField_XY.bin",
        "/main_max/AbsField_YZ.bin", "/main_max/array.txt", "/main_max/array_elements.txt", "/main_max/calcdone",
        "/main_max/focus.txt", "/main_max/grid_calc.txt", "/main_max/grid_scan.txt", "/main_max/log.txt",
        "/main_max/medium.txt",
        "/side_max/AbsField_XY.txt", "/side_max/AbsField_YZ.txt", "/side_max/AbsField_XY.bin",
        "/side_max/AbsField_YZ.bin", "/side_max/array.txt", "/side_max/array_elements.txt", "/side_max/calcdone",
        "/side_max/focus.txt", "/side_max/grid_calc.txt", "/side_max/grid_scan.txt", "/side_max/log.txt",
        "/side_max/medium.txt", "/side_max/side_maxes.txt"}));
    // Converting to a set and getting 34 again proves no path is listed twice.
    QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), 34);
    // Several kept names also appear in the work list but under another folder or at the root, so
    // passing requires deletion to match the full folder-and-name path, not the file name alone.
    const QStringList keep = {"/calc/calc.sh", "/main_max/Pondrix.sh", "/side_max/Pondrix.sh",
                              "/calc/AbsField_XY.bin", "/calc/grid_scan.txt",
                              "/calc/side_maxes.txt", "/main_max/side_maxes.txt",
                              "/side_max/field.gob", "/array.txt", "/calc/notes.txt"};
    QDir root(dir.path());
    for (const char *sub : {"calc", "main_max", "side_max"})
        QVERIFY(root.mkdir(sub));
    // Opening in write-only mode creates each file empty, which is enough because only existence
    // is checked.
    for (const QString &f : files + keep) {
        QFile file(dir.path() + f);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    del_temp_files(dir.path());
    // QVERIFY2 prints the failing path, so a wrong deletion or survivor is named directly.
    for (const QString &f : files)
        QVERIFY2(!QFile::exists(dir.path() + f), qPrintable(f));
    for (const QString &f : keep)
        QVERIFY2(QFile::exists(dir.path() + f), qPrintable(f));
    for (const char *sub : {"calc", "main_max", "side_max"})
        QVERIFY(root.exists(sub));
}

void TestWindowLook::cleanupWithoutFoldersIsQuiet()
{
    QTemporaryDir dir;
    // The temporary folder has no work subfolders; clean-up must neither fail nor create anything,
    // leaving the folder empty.
    del_temp_files(dir.path());
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

void TestWindowLook::messageBoxes()
{
    QWidget parent;
    ModalCatcher catcher;
    showError(&parent, QStringLiteral("Текст ошибки"));
    showNotice(&parent, QStringLiteral("Текст замечания"));
    // Both boxes must be caught in call order, the error first, each with its own title and the
    // text passed in unchanged.
    QCOMPARE(catcher.titles(), (QStringList{QStringLiteral("Ошибка!"), QStringLiteral("Внимание!")}));
    QCOMPARE(catcher.texts(),
             (QStringList{QStringLiteral("Текст ошибки"), QStringLiteral("Текст замечания")}));
    QVERIFY(!catcher.timedOut());
}

QTEST_MAIN(TestWindowLook)
#include "tst_window_look.moc"
