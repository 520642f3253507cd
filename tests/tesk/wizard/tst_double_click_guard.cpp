// The page a click's step opens ignores the presses that make a double click
// with that click's: a double click on Back or Next, or more quick clicks, all
// through the window system at one screen point, make one step, whether the
// further clicks reach the old page or the new one in its place. A press later,
// elsewhere, with another button or on another window is taken at once, and a
// step the keyboard makes watches for nothing.
#include "wizard_navigator.h"

#include "array/show_tesk_wnd.h"
#include "tesk_test_support.h"
#include "wizard_pages.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QWindow>
#include <QtTest>

using namespace tesk_test;

namespace {

// A press a person adds after the click that made the step, once the new page
// shows, and whether that page takes it: by default a press of the left button
// at the click's point that the page ignores.
struct Press {
    explicit Press(double after = 0) : at(after) {}
    Press on(const char *name) const
    {
        Press p = *this;
        p.target = QString::fromLatin1(name);
        return p;
    }
    Press movedBy(QPoint offset) const
    {
        Press p = *this;
        p.moved = offset;
        return p;
    }
    Press with(Qt::MouseButton other) const
    {
        Press p = *this;
        p.button = other;
        return p;
    }
    Press taken() const
    {
        Press p = *this;
        p.isTaken = true;
        return p;
    }

    double at;      // after the click's press, in double-click times
    QString target; // the button of the new page it is aimed at; empty: the click's point
    QPoint moved;   // from the click's point, when it is aimed there
    Qt::MouseButton button = Qt::LeftButton;
    bool isTaken = false;
};

} // namespace

Q_DECLARE_METATYPE(WizardNavigator::Page)
Q_DECLARE_METATYPE(Press)

namespace {

// A preview once the region holds values: the region window reached on its
// transverse tab with its defaults, then Back to a new preview, shown on `tab`.
QWidget *previewWithRegion(WizardNavigator &navigator, int tab)
{
    QWidget *region = reach(navigator, WizardNavigator::Page_Region, 0);
    if (!region)
        return nullptr;
    button(region, "pushButton_8")->click();
    auto *preview = shownPage<Show_Tesk_wnd>();
    preview->setCurrentIndex(tab);
    return preview;
}

// A step a click made: the click through the window system at the Next of
// `region` (the region window on its transverse tab), its press's event time,
// and the transverse quality window it opened, settled and shown at that point
// (null when the click did not open it there).
struct ClickedStep {
    QPoint point;
    ulong time = 0;
    QWidget *opened = nullptr;
};

ClickedStep clickNext(QWidget *region)
{
    ClickedStep step;
    if (!settledOnScreen(region))
        return step;
    step.point = centreOf(tesk_test::button(region, "pushButton_7"));
    step.time = nextEventTime();
    if (clickAt(step.point, step.time) != region->windowHandle() ||
        shownWindows() != QStringList{QStringLiteral("RadialQuality_wnd")})
        return step;
    QWidget *opened = shownPage<QWidget>();
    if (settledOnScreen(opened) &&
        QTest::qWaitFor([&] { return QGuiApplication::topLevelAt(step.point) == opened->windowHandle(); }))
        step.opened = opened;
    return step;
}

// A click on the transverse region window's Next, made through the window
// system, and what it left: the quality window it opened, and a catcher armed
// after the region was reached that counts every modal box since.
struct ClickedFromRegion {
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *region = reach(navigator, WizardNavigator::Page_Region, 0);
    ModalCatcher none;
    ClickedStep step = region ? clickNext(region) : ClickedStep{};
};

// The mouse presses, releases, double clicks and moves with a button held that
// reach `page` or any widget on it, as "type name" items, whichever window the
// window system gave them to.
class PageMouseSpy : public QObject {
public:
    explicit PageMouseSpy(QWidget *page) : m_page(page) { qApp->installEventFilter(this); }
    const QStringList &seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const char *type = e->type() == QEvent::MouseButtonPress      ? "press"
                           : e->type() == QEvent::MouseButtonRelease  ? "release"
                           : e->type() == QEvent::MouseButtonDblClick ? "double click"
                           : e->type() == QEvent::MouseMove && static_cast<QMouseEvent *>(e)->buttons() != Qt::NoButton
                               ? "move"
                               : nullptr;
        auto *w = qobject_cast<QWidget *>(o);
        if (type && w && m_page && (w == m_page || m_page->isAncestorOf(w)))
            m_seen << QString::fromLatin1(type) + QLatin1Char(' ') + w->objectName();
        return false;
    }

private:
    QPointer<QWidget> m_page;
    QStringList m_seen;
};

} // namespace

class TestDoubleClickGuard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void secondClickOfDoubleClick_data();
    void secondClickOfDoubleClick();
    void pressOnAnotherWindowIsTaken();
    void ignoredDragMovesNoWidget();
    void lostReleaseTakesNextClick();
    void keyboardStepTakesNextClick();
};

void TestDoubleClickGuard::init() { resetWizard(); }

void TestDoubleClickGuard::cleanup() { deleteTopLevels(); }

void TestDoubleClickGuard::secondClickOfDoubleClick_data()
{
    using N = WizardNavigator;
    QTest::addColumn<N::Page>("page"); // the preview: once the region holds values
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button"); // the old page's button, clicked first
    QTest::addColumn<QString>("next");   // the class of the page that click opens
    QTest::addColumn<QString>("under");  // the button of that page at the same point
    QTest::addColumn<bool>("wraps"); // the first press 16 ms before the window system's clock wraps
    // Further presses at the click's point that reach the old page before it
    // goes (queued with the click), in double-click times after its press.
    QTest::addColumn<QList<double>>("early");
    QTest::addColumn<QList<Press>>("presses"); // the presses aimed at the new page once it shows
    QTest::addColumn<QString>("then");         // the class of the one page shown at the end
    const struct {
        const char *name;
        N::Page page;
        int tab;
        const char *button, *next, *under, *twice;
    } steps[] = {
        {"region transverse, next", N::Page_Region, 0, "pushButton_7", "RadialQuality_wnd", "pushButton_3",
         "plane_ch_wnd"},
        {"region axial, next", N::Page_Region, 1, "pushButton_9", "AxialQuality_wnd", "pushButton_3", "plane_ch_wnd"},
        {"transverse quality, back", N::Page_TransverseQuality, 0, "pushButton_3", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
        {"axial quality, back", N::Page_AxialQuality, 0, "pushButton_3", "plane_ch_wnd", "pushButton_9",
         "AxialQuality_wnd"},
        {"preview front view, next", N::Page_Preview, 0, "pushButton_4", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
        {"preview 3D, next", N::Page_Preview, 1, "pushButton_3", "plane_ch_wnd", "pushButton_7",
         "RadialQuality_wnd"},
    };
    const int near = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    using Presses = QList<Press>;
    for (const auto &s : steps) {
        // A left click the new page takes at the click's point is a click on
        // the button there: a second step.
        const auto row = [&](const char *when, const Presses &presses, const QList<double> &early = {},
                             bool wraps = false) {
            const Press &last = presses.last();
            const bool twice = last.isTaken && last.target.isEmpty() && last.button == Qt::LeftButton;
            QTest::addRow("%s, %s", s.name, when)
                << s.page << s.tab << QString::fromLatin1(s.button) << QString::fromLatin1(s.next)
                << QString::fromLatin1(s.under) << wraps << early << presses
                << QString::fromLatin1(twice ? s.twice : s.next);
        };
        // The spacing of an ordinary double click, quick to slow.
        for (const auto &[when, at] : {std::pair{"second press at a tenth", 0.1}, {"second press at 3/8", 0.375},
                                       {"second press at 7/8", 0.875}})
            row(when, {Press(at)});
        // A person who clicks again as the next page is slow to appear: every
        // press within the double-click time of the first belongs to it.
        row("three presses", {Press(0.3), Press(0.75)});
        row("four presses", {Press(0.25), Press(0.5), Press(0.8)});
        // As the toolkit counts: a press as long after the first as the
        // double-click time, or longer, begins a click of its own.
        row("second press at the double-click time", {Press(1.0).taken()});
        const bool firstTwo = &s < steps + 2;
        if (firstTwo) {
            // The time runs from the first press, not from the last one ignored.
            row("three presses, the third at the double-click time", {Press(0.6), Press(1.0).taken()});
            // The second press reached the old page before it went: it does not
            // end what the new page ignores.
            row("three presses, the second on the old page", {Press(0.6)}, {0.3});
            // Event times are the window system's 32-bit milliseconds.
            row("second press across the clock's wrap", {Press(0.1)}, {}, true);
        }
        const bool transverse = &s == steps || &s == steps + 2;
        if (transverse) {
            // A click of its own on another button of the new page, at once.
            row("elsewhere at an eighth", {Press(0.125).on("Button_def").taken()});
        }
        if (&s == steps) {
            // That click ends the watch: a press back at the first click's
            // point, still within its time, is taken too.
            row("elsewhere at an eighth, back at a quarter",
                {Press(0.125).on("Button_def").taken(), Press(0.25).taken()});
            // Another button makes no double click with the first, nor does a
            // press farther than the double-click distance on one axis alone; a
            // press at that distance on both axes is still the first click's.
            row("right button at a quarter", {Press(0.25).with(Qt::RightButton).taken()});
            row("second press beyond the double-click distance, vertically",
                {Press(0.25).movedBy(QPoint(0, near + 1)).taken()});
            row("second press at the double-click distance on both axes",
                {Press(0.25).movedBy(QPoint(near, near))});
            // The distance runs from the first press, not from the last one
            // ignored: a third press twice that distance away, as near to the
            // second as the second is to the first, is a click of its own.
            row("second press at the double-click distance, third at twice it",
                {Press(0.25).movedBy(QPoint(near, 0)), Press(0.5).movedBy(QPoint(2 * near, 0)).taken()});
        }
    }
}

// A person's double click on Back or Next, or more clicks, all through the
// window system: the first takes the step, and the page it opens, in the old
// page's place, has a button of its own at that point; each further click goes
// to whatever window is there by then, and moves the pointer a pixel with the
// button held. Within the double-click time and distance of the first press,
// with its button, it is the same person's double click: no control of the new
// page sees it and no second step is taken. Otherwise it is a click like any
// other: the control at its point takes it.
void TestDoubleClickGuard::secondClickOfDoubleClick()
{
    using N = WizardNavigator;
    QFETCH(N::Page, page);
    QFETCH(int, tab);
    QFETCH(QString, button);
    QFETCH(QString, next);
    QFETCH(QString, under);
    QFETCH(bool, wraps);
    QFETCH(QList<double>, early);
    QFETCH(QList<Press>, presses);
    QFETCH(QString, then);
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *old = page == N::Page_Preview ? previewWithRegion(navigator, tab) : reach(navigator, page, tab);
    QVERIFY(old);
    QVERIFY(settledOnScreen(old));
    QPushButton *first = tesk_test::button(old, button.toLatin1().constData());
    QVERIFY(first->isVisible() && first->isEnabled());
    const QPoint point = centreOf(first);

    ModalCatcher none;
    const ulong time = wraps ? 0xFFFFFFF0 : nextEventTime();
    if (wraps)
        QVERIFY(timeAfter(time, presses.value(0).at) < time);
    if (!early.isEmpty()) {
        queueClick(first, time);
        for (double at : early)
            queueClick(old->windowHandle(), point, timeAfter(time, at));
        deliverQueued();
    } else {
        QCOMPARE(clickAt(point, time), old->windowHandle());
    }
    QCOMPARE(shownWindows(), QStringList{next});
    const QPointer<QWidget> opened = shownPage<QWidget>();
    QVERIFY(settledOnScreen(opened));
    QTRY_COMPARE(QGuiApplication::topLevelAt(point), opened->windowHandle());
    QWindow *const openedWindow = opened->windowHandle();
    QPushButton *below = tesk_test::button(opened, under.toLatin1().constData());
    QCOMPARE(opened->childAt(opened->mapFromGlobal(point)), below);
    QVERIFY(below->isEnabled());

    // Where each press goes, and the button of the new page there.
    QList<QPoint> points;
    QList<QPushButton *> targets;
    for (const Press &p : presses) {
        QPushButton *target = p.target.isEmpty() ? below : tesk_test::button(opened, p.target.toLatin1().constData());
        points << (p.target.isEmpty() ? point + p.moved : centreOf(target));
        targets << target;
        QCOMPARE(opened->childAt(opened->mapFromGlobal(points.last())), target);
        QVERIFY(target->isEnabled());
    }
    const QSignalSpy clicks(targets.last(), &QAbstractButton::clicked);
    const PageMouseSpy reached(opened);
    const QPoint drag(1, 1);
    bool anyTaken = false;
    for (int i = 0; i < presses.size(); ++i) {
        const Press &p = presses[i];
        const int before = reached.seen().size();
        QCOMPARE(clickAt(points[i], timeAfter(time, p.at), drag, p.button), openedWindow);
        const QStringList seen = reached.seen().mid(before);
        if (p.isTaken)
            QVERIFY2(seen.contains(QStringLiteral("press ") + targets[i]->objectName()),
                     qPrintable(QStringLiteral("press %1 reached: %2").arg(i + 1).arg(seen.join(", "))));
        else
            QCOMPARE(seen, QStringList());
        anyTaken = anyTaken || p.isTaken;
    }
    freeLeftPages();
    deliverQueued();
    QCOMPARE(shownWindows(), QStringList{then});
    const Press &last = presses.last();
    QCOMPARE(clicks.count(), last.isTaken && last.button == Qt::LeftButton ? 1 : 0);
    if (!anyTaken)
        QVERIFY(opened && opened->isVisible()); // the page the first click opened
    QCOMPARE(none.count(), 0);
}

// Right after a click's step, a press at the same point and time that the window
// system gives to another window of the program (a message box standing over the
// page there) is that window's, and it takes the click.
void TestDoubleClickGuard::pressOnAnotherWindowIsTaken()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;
    QCOMPARE(none.count(), 0);
    none.stop(); // the box is the test's to click

    QMessageBox box(QMessageBox::Information, QStringLiteral("box"), QStringLiteral("over the page"),
                    QMessageBox::Ok);
    box.show();
    QVERIFY(settledOnScreen(&box));
    QAbstractButton *ok = box.button(QMessageBox::Ok);
    box.move(box.pos() + step.point - centreOf(ok));
    QVERIFY(settledOnScreen(&box));
    QTRY_COMPARE(QGuiApplication::topLevelAt(step.point), box.windowHandle());
    QCOMPARE(box.childAt(box.mapFromGlobal(step.point)), ok);

    const QSignalSpy clicks(ok, &QAbstractButton::clicked);
    const PageMouseSpy reached(step.opened);
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 0.25)), box.windowHandle());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(shownWindows().count(QStringLiteral("RadialQuality_wnd")), 1);
}

// The pointer moved with the button of an ignored press held: no widget of the
// page sees the drag, not even one that holds the mouse (a view being dragged,
// an open list), which the toolkit hands every move.
void TestDoubleClickGuard::ignoredDragMovesNoWidget()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;

    QWidget *holder = step.opened->childAt(step.opened->mapFromGlobal(step.point));
    QVERIFY(holder);
    holder->grabMouse();
    const PageMouseSpy reached(step.opened);
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 0.25), QPoint(2, 1)), step.opened->windowHandle());
    holder->releaseMouse();
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(shownWindows(), QStringList{"RadialQuality_wnd"});
    QCOMPARE(none.count(), 0);
}

// A press the page ignored whose release never came (the window system gave it
// elsewhere): the next click, once the double-click time is over, is the page's
// with its release.
void TestDoubleClickGuard::lostReleaseTakesNextClick()
{
    ClickedFromRegion clicked;
    QVERIFY(clicked.region);
    const ClickedStep &step = clicked.step;
    QVERIFY(step.opened);
    ModalCatcher &none = clicked.none;
    QPushButton *back = tesk_test::button(step.opened, "pushButton_3");
    QCOMPARE(step.opened->childAt(step.opened->mapFromGlobal(step.point)), back);

    const QSignalSpy clicks(back, &QAbstractButton::clicked);
    const PageMouseSpy reached(step.opened);
    QCOMPARE(pressAt(step.point, timeAfter(step.time, 0.25)), step.opened->windowHandle());
    QCOMPARE(reached.seen(), QStringList());
    QCOMPARE(clickAt(step.point, timeAfter(step.time, 2)), step.opened->windowHandle());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(shownWindows(), QStringList{"plane_ch_wnd"});
    QCOMPARE(none.count(), 0);
}

// A step made with the keyboard comes from no click, even right after one: the
// page it opens takes a click at once at the point of that earlier click.
void TestDoubleClickGuard::keyboardStepTakesNextClick()
{
    AppFolder app; // the example's element file beside the program
    WizardNavigator navigator;
    QWidget *old = reach(navigator, WizardNavigator::Page_Region, 0);
    QVERIFY(old);
    QVERIFY(settledOnScreen(old));
    const QPoint point = centreOf(tesk_test::button(old, "Button_def"));
    const ulong time = nextEventTime();
    ModalCatcher none;
    QCOMPARE(clickAt(point, time), old->windowHandle()); // the defaults once more: no step
    QCOMPARE(shownWindows(), QStringList{"plane_ch_wnd"});

    QTest::keyClick(tesk_test::button(old, "pushButton_7"), Qt::Key_Space);
    QCOMPARE(shownWindows(), QStringList{"RadialQuality_wnd"});
    QWidget *opened = shownPage<QWidget>();
    QVERIFY(settledOnScreen(opened));
    QTRY_COMPARE(QGuiApplication::topLevelAt(point), opened->windowHandle());
    // The control there takes the press, as the double click the toolkit makes
    // of a second press so soon at that point, and its release.
    const QWidget *at = opened->childAt(opened->mapFromGlobal(point));
    QVERIFY(at);
    const PageMouseSpy reached(opened);
    QVERIFY(clickAt(point, timeAfter(time, 0.1)));
    QVERIFY(reached.seen().contains(QStringLiteral("double click ") + at->objectName()));
    QVERIFY(reached.seen().contains(QStringLiteral("release ") + at->objectName()));
    QCOMPARE(none.count(), 0);
}

QTEST_MAIN(TestDoubleClickGuard)
#include "tst_double_click_guard.moc"
