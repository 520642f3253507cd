// The region window's two help windows: fixed size in the middle of the screen,
// and a picture read from the application folder at every paint.
#include "region/helpwindowaxial.h"
#include "region/helpwindowpoper.h"
#include "tesk_test_support.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <memory>

using namespace tesk_test;

namespace {

// Any kind other than "poper" yields the axial window. Both are made with no parent, so each is a
// top-level window that is freed when the returned pointer goes.
std::unique_ptr<QWidget> makeWindow(const QString &kind)
{
    if (kind == "poper")
        return std::make_unique<HelpWindowPoper>(nullptr);
    return std::make_unique<HelpWindowAxial>(nullptr);
}

// A picture placed in the test's application folder for the life of the object.
class Picture {
public:
    // Any file already at the path is removed first, because QFile::copy in copyBuilt does not
    // overwrite and each test must start with no picture unless it writes one.
    Picture(const QString &name) : m_path(QCoreApplication::applicationDirPath() + '/' + name)
    {
        QFile::remove(m_path);
    }
    // The file is removed again so the next test finds no picture, whether this one passed or
    // failed.
    ~Picture() { QFile::remove(m_path); }
    bool copyBuilt() const { return QFile::copy(builtAppFile(QFileInfo(m_path).fileName()), m_path); }
    // Writes a one-colour PNG of the given size over whatever lies at the path, and returns
    // whether the save succeeded.
    bool fill(QSize size, QColor colour) const
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        return img.save(m_path, "PNG");
    }
    QString path() const { return m_path; }

private:
    QString m_path;
};

QImage shot(QWidget *w)
{
    // Only the view is grabbed, not the window's frame. The assert stops a window that lacks the
    // view before grab would be called on null.
    QWidget *view = w->findChild<QWidget *>("graphicsView");
    Q_ASSERT(view);
    // Converting to RGB32 lets pixels compare directly with qRgb values and with a picture loaded
    // from a file of another format.
    return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHelpWindows : public QObject {
    Q_OBJECT
private slots:
    void windowLook_data();
    void windowLook();
    void showsShippedPicture_data();
    void showsShippedPicture();
    void pictureReadAtEveryPaint();
};

void TestHelpWindows::windowLook_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("objectName");
    QTest::newRow("transverse") << "poper" << QSize(612, 544)
                                << QStringLiteral("Справка: выбор поперечной плоскости расчета поля")
                                << "HelpWindowPoper";
    QTest::newRow("axial") << "axial" << QSize(648, 537)
                           << QStringLiteral("Справка: выбор аксиальной плоскости расчета поля")
                           << "HelpWindowAxial";
}

void TestHelpWindows::windowLook()
{
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(QString, title);
    QFETCH(QString, objectName);
    auto w = makeWindow(kind);
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->objectName(), objectName);
    QCOMPARE(w->size(), size);
    QCOMPARE(w->minimumSize(), size); // fixed: the user cannot resize it
    QCOMPARE(w->maximumSize(), size);
    QCOMPARE(w->findChild<QWidget *>("graphicsView")->geometry(), QRect(QPoint(0, 0), size));
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The halves use integer division: a 612 x 544 window on a screen whose available centre is
    // (960, 540) sits at (960 - 306, 540 - 272) = (654, 268).
    QCOMPARE(w->pos(), centre - QPoint(size.width() / 2, size.height() / 2));
    QCOMPARE(w->windowModality(), Qt::NonModal);
}

void TestHelpWindows::showsShippedPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::newRow("transverse") << "poper" << "help_poper.png";
    QTest::newRow("axial") << "axial" << "help_prodol.png";
}

void TestHelpWindows::showsShippedPicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, file);
    Picture picture(file);
    // On failure the message names the built file that could not be copied.
    QVERIFY2(picture.copyBuilt(), qPrintable(builtAppFile(file)));
    const QImage expected = QImage(picture.path()).convertToFormat(QImage::Format_RGB32);
    auto w = makeWindow(kind);
    QCOMPARE(expected.size(), w->size()); // the shipped pictures fill their windows
    QCOMPARE(shot(w.get()), expected);
}

void TestHelpWindows::pictureReadAtEveryPaint()
{
    AppFolder app;
    Picture picture("help_poper.png");
    HelpWindowPoper w(nullptr);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    // No picture: nothing drawn, no message.
    const QImage empty = shot(&w);
    // Two distant pixels of the same colour show that the view is one plain background.
    QCOMPARE(empty.pixel(10, 10), empty.pixel(600, 500));

    // A smaller picture is drawn unscaled from the top-left corner.
    QVERIFY(picture.fill(QSize(100, 50), Qt::red));
    // Nothing reloads the picture here. The grab repaints the view, and the new file shows only
    // because the window reads it at every paint.
    QImage img = shot(&w);
    QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(99, 49), qRgb(255, 0, 0));
    // The column just right of the 100-pixel-wide picture keeps the empty background.
    QCOMPARE(img.pixel(100, 49), empty.pixel(100, 49));

    // A larger one is cut at the window's edges.
    QVERIFY(picture.fill(QSize(900, 900), Qt::blue));
    img = shot(&w);
    // The grab keeps the view's 612 x 544 size however large the picture is.
    QCOMPARE(img.size(), QSize(612, 544));
    QCOMPARE(img.pixel(611, 543), qRgb(0, 0, 255));
}

QTEST_MAIN(TestHelpWindows)
#include "tst_help_windows.moc"
