#pragma once
// Shared helpers for Tesk's GUI tests: finding a form's members and the shown
// windows, filling and reading a form's fields, answering modal boxes and file
// dialogs, a person's clicks and closes through the window system, a temporary
// set of work folders in the application folder, and starting a run there and
// waiting for it.

#include <QApplication>
#include <QDir>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <QWidget>

#include "wizard/plane.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QWindow;
class plane_ch_wnd;
struct WizardState;

namespace tesk_test {

// The child of `w` of type T named `name` in its form; a missing one ends the
// test program with the name, as a test could not go on without it.
template <class T> T *named(const QWidget *w, const char *name)
{
    T *child = w->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return child;
}

// The shown top-level windows of type T.
template <class T> QList<T *> visibleTopLevels()
{
    QList<T *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            out << t;
    return out;
}

// The question every wizard page asks when the user closes it.
inline const QString kExitTitle = QStringLiteral("Выход из приложения");
inline const QString kExitText =
    QStringLiteral("Вы уверены, что хотите выйти? Все несохраненные результаты будут потеряны.");

// The form's line edit and push button of that name.
QLineEdit *edit(const QWidget *w, const char *name);
QPushButton *button(const QWidget *w, const char *name);
inline QLineEdit *edit(const QWidget &w, const char *name) { return edit(&w, name); }
inline QPushButton *button(const QWidget &w, const char *name) { return button(&w, name); }

// The names of `order` in the order the keyboard focus walks them, starting at
// the first; equal to `order` when the form's tab chain follows it.
QStringList focusChain(const QWidget *w, const QStringList &order);

// What to do with the next modal widget.
struct Answer {
    enum Kind { Ok, Yes, No, Reject, ChooseFile };
    Kind kind = Ok;
    QString file; // ChooseFile: the path typed into Qt's own file dialog

    static Answer ok() { return {Ok, {}}; }
    static Answer yes() { return {Yes, {}}; }
    static Answer no() { return {No, {}}; }
    static Answer reject() { return {Reject, {}}; } // Escape / Cancel / close the box
    static Answer chooseFile(const QString &path) { return {ChooseFile, path}; }
};

// One modal widget the catcher saw.
struct SeenBox {
    QString className; // "QMessageBox", "QFileDialog", ...
    QString title;     // window title
    QString text;      // message text (QMessageBox only)
    QStringList labels; // QFileDialog only: folder, name, type, accept, reject
};

// Arm before the call that opens modal boxes. Every 10 ms it looks at
// QApplication::activeModalWidget(); each new one is recorded and answered with
// the next answer of the list (the last answer repeats). A chosen file is typed
// into a file dialog's name field, whatever has the focus. After `timeoutMs`
// without finishing, it rejects whatever modal widget is open (so a test never
// hangs) and reports timedOut().
class ModalCatcher : public QObject {
    Q_OBJECT
public:
    explicit ModalCatcher(QList<Answer> answers = {Answer::ok()}, int timeoutMs = 10000);
    ~ModalCatcher() override;

    const QList<SeenBox> &seen() const { return m_seen; }
    int count() const { return m_seen.size(); }
    QStringList titles() const;
    QStringList texts() const;
    bool timedOut() const { return m_timedOut; }
    // A file dialog did not take the chosen file (Open left it open); it was rejected.
    bool refusedChoice() const { return m_refused; }
    void stop();

private:
    void poll();
    void answer(QWidget *modal, const Answer &a);

    QList<Answer> m_answers;
    QList<SeenBox> m_seen;
    QList<QPointer<QWidget>> m_handled;
    QTimer m_timer;
    int m_elapsedMs = 0;
    int m_timeoutMs;
    bool m_timedOut = false;
    bool m_refused = false;
};

// Deletes every top-level widget now: the windows a test opened and the pages
// its steps made, so that the next test starts with none.
void deleteTopLevels();

// Sends the window a close event as the window system does when the user clicks
// its close button: a spontaneous close. Returns whether the close was accepted.
bool userClose(QWidget *w);

// Waits until the window system shows the window of `w`, then brings the
// program level with the window system (every request answered, every event
// that came of them handled): the widgets of a tab just made current, or of a
// window with native children, stand where the window system has them only then.
bool settledOnScreen(QWidget *w);

// A click of `button` (the left one unless said) at the screen point `global`
// as the window system hands it over: the press at event time `time` (ms, the
// events' own clock, so no test waits for it) and the release 10 ms later,
// delivered at once to the top-level window of this program the window system
// shows at that point, as a user's click goes to whatever window is there.
// Returns that window; null when none of ours is there, and then nothing is
// sent. With `drag`, the pointer moves by that much with the button held, 5 ms
// after the press.
QWindow *clickAt(const QPoint &global, ulong time, const QPoint &drag = {},
                 Qt::MouseButton button = Qt::LeftButton);

// The press of such a click alone, as when its release goes astray; the same
// window or null.
QWindow *pressAt(const QPoint &global, ulong time, Qt::MouseButton button = Qt::LeftButton);

// A click of the left button at the screen point `global` of `window` as the
// window system hands it over: the press at event time `time`, the release 10 ms
// later, queued for that window and delivered by the next pass of the event
// loop (deliverQueued), to that window whatever has become of it since.
void queueClick(QWindow *window, const QPoint &global, ulong time);
// The same at the centre of `b`, for the window of b's page.
void queueClick(QPushButton *b, ulong time);
// Delivers what the window system has queued, and what that posted in turn.
void deliverQueued();

// The screen point at the centre of `w`.
QPoint centreOf(const QWidget *w);

// Event times for a test's clicks, each far beyond the last: the clock the
// window system stamps its events with, which no test waits for.
ulong nextEventTime();

// The platform's double-click time, ms: the gaps between presses are parts of it.
int doubleClickTime();

// The event time `fraction` of the double-click time after `time`, on the
// window system's clock, which counts 32-bit milliseconds and wraps.
ulong timeAfter(ulong time, double fraction);

// A test's application folder: the test binary's folder with the work folders
// calc, main_max and side_max, the pictures and the example element file of the
// built application, so that
// code using applicationDirPath() finds what the installation holds. Whatever it
// created is removed again at the end.
class AppFolder {
public:
    AppFolder();
    ~AppFolder();
    AppFolder(const AppFolder &) = delete;
    AppFolder &operator=(const AppFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const; // relative may start with '/'
    // Creates (or truncates) a file with the given content; a file that did not
    // exist before is removed again at the end.
    bool writeFile(const QString &relative, const QByteArray &content = {});
    bool exists(const QString &relative) const;
    // The real calculator behind calc: the built application's calc/calc.sh
    // copied into calc and the built pondrix linked in beside it, where the
    // script looks for it. Removed again at the end.
    bool installCalculator();
    // A file of the built application (such as main_max/Pondrix.sh) copied to
    // the same place here; removed again at the end when it was not there before.
    bool installAppFile(const QString &relative);
    // Puts a file with `content` (executable when asked) in the place of what is
    // at `relative` now (a file, a link or nothing), which is kept aside and put
    // back at the end, so the folder is left as it was found.
    bool replaceFile(const QString &relative, const QByteArray &content, bool executable = false);
    // Waits for the calculator's done marker in the work folder `folder`,
    // generously, as the sanitizer build of the calculator is slow.
    bool waitForDone(const QString &folder) const;

private:
    QDir m_dir;
    QStringList m_createdDirs;
    QStringList m_createdFiles;
    QList<QPair<QString, QString>> m_replaced; // (relative, where its original waits; empty: none)
};

// True when no process of that id runs (none at all, or a zombie).
bool processGone(qint64 pid);

// Path of a file of the built application folder (build/app).
QString builtAppFile(const QString &name);

// The bytes of a file; empty when it cannot be read.
QByteArray contentOf(const QString &path);

// The small array of the calculator's fixtures in water: aperture 10 cm, radius
// of curvature 8 cm, elements of 3 mm radius at 1 MHz, a hole of 1 cm. Leaves the
// element table, the focus and the regions as they are.
void setSmallArray(WizardState &s);

// A form's line-edit texts as "name=text" items, by member name. fill sets them
// in order; each set emits textChanged, so the form's edit slots run.
void fill(QWidget *w, const QStringList &texts);
// The same items with the field of `replacement` ("name=text") given its text;
// a name that is not among them ends the test program, as the case would test
// something other than it says.
QStringList with(QStringList texts, const QString &replacement);
// The current texts of the fields the items name, as "name=text" items: equal to
// `expected` when the form shows what it lists.
QStringList textsOf(const QWidget *w, const QStringList &expected);

// A new quality window of that plane, not shown.
std::unique_ptr<QWidget> makeQualityWindow(Plane plane);

// A shown region window, filled from `wizard` as on the way in from the array
// preview, on the tab `tab` with `region` typed into that tab's fields.
plane_ch_wnd *openRegionWindow(int tab, const QStringList &region);

// Clicks a run button of a window and answers the wait notice it shows; true
// when that notice ("Внимание!") was the one box, the boxes are shown otherwise.
bool startRun(QWidget *w, const char *runButton);

} // namespace tesk_test

// Tables of cases name a plane in a column of this type.
Q_DECLARE_METATYPE(Plane)

#include <functional>

namespace tesk_test {

// Runs the application's event loop (QApplication::exec) with `action` started
// from inside it, as the running program would; returns exec's result. Used for
// paths that end the program with QCoreApplication::quit(). If nothing quits
// within timeoutMs, the loop is ended with -1000.
int execUntilQuit(const std::function<void()> &action, int timeoutMs = 10000);

} // namespace tesk_test
