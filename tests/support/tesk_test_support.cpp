/*
 * Implements the GUI test helpers. ModalCatcher polls for the active modal widget on a timer,
 * records it and answers it; it has to be made before the call that opens the box, because its
 * timer only fires while an event loop runs, such as the box's own exec. The click and close
 * helpers feed events to the window system interface: synchronous ones are handled before they
 * return, queued ones wait for deliverQueued. AppFolder adds folders and files to the test
 * binary's folder and keeps three lists (created folders, created files, replaced files) that its
 * destructor walks to undo them.
 */
#include "tesk_test_support.h"

#include "quality/axialquality_wnd.h"
#include "region/plane_ch_wnd.h"
#include "quality/radialquality_wnd.h"
#include "wizard/wizard_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QtDebug>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

namespace tesk_test {

namespace {
// The catcher's timer interval, and also what each poll adds to the elapsed count, so the timeout
// counts ticks rather than wall time: 10000 ms is 1000 ticks.
constexpr int kPollMs = 10;

// Qt's file dialog keeps its last folder and its history in the user's settings
// (QtProject.conf under the configuration folder) and starts from them the next
// time. Every test process gets a configuration folder of its own, so no test
// sees what a dialog of an earlier run left behind.
struct PrivateConfiguration {
    QTemporaryDir dir;
    PrivateConfiguration()
    {
        // If the temporary folder could not be made, the environment is left as it was.
        if (dir.isValid())
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    }
};
// A namespace-scope object, so the variable is set when this file's static objects are
// initialised, and the folder is removed when they are destroyed at exit.
const PrivateConfiguration privateConfiguration;
} // namespace

ModalCatcher::ModalCatcher(QList<Answer> answers, int timeoutMs)
    : m_answers(std::move(answers)), m_timeoutMs(timeoutMs)
{
    // An empty list becomes a single Ok, so poll always has an answer to take.
    if (m_answers.isEmpty())
        m_answers.append(Answer::ok());
    m_timer.setInterval(kPollMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalCatcher::poll);
    m_timer.start();
}

ModalCatcher::~ModalCatcher() { stop(); }

void ModalCatcher::stop() { m_timer.stop(); }

QStringList ModalCatcher::titles() const
{
    QStringList out;
    for (const SeenBox &s : m_seen)
        out << s.title;
    return out;
}

QStringList ModalCatcher::texts() const
{
    QStringList out;
    for (const SeenBox &s : m_seen)
        out << s.text;
    return out;
}

// The elapsed count starts at construction and is never reset by an answered box, so the timeout
// bounds the catcher's whole life, not the wait for one box.
void ModalCatcher::poll()
{
    m_elapsedMs += kPollMs;
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget that is hidden (closed but not yet deleted) counts as none, so it is neither
    // recorded nor answered again.
    if (modal && !modal->isVisible())
        modal = nullptr;
    bool known = false;
    // m_handled holds guarded pointers: an entry whose dialog was deleted reads as null and cannot
    // match a live widget.
    for (const QPointer<QWidget> &p : m_handled)
        known = known || p == modal;

    if (modal && !known) {
        SeenBox seen;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen.text = box->text();
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                                     QFileDialog::Accept, QFileDialog::Reject})
                seen.labels << dialog->labelText(label);
        }
        m_seen.append(seen);
        m_handled.append(modal);
        // While more than one answer is left the first is used up; the last one stays and repeats.
        // For example {No, Ok} gives No to the first box and Ok to every later one.
        const Answer a = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.first();
        answer(modal, a);
        // A tick that answered a box skips the timeout check, though its time was counted.
        return;
    }
    // After the timeout the timer is stopped, so no later box is recorded or answered.
    if (m_elapsedMs >= m_timeoutMs) {
        m_timedOut = true;
        m_timer.stop();
        if (modal)
            static_cast<QDialog *>(modal)->reject();
    }
}

// Message boxes get the standard button matching Ok, Yes or No; file dialogs take or refuse a
// chosen file; other dialogs are accepted or rejected. A modal widget that is none of these is
// recorded but left open.
void ModalCatcher::answer(QWidget *modal, const Answer &a)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        QMessageBox::StandardButton which = QMessageBox::NoButton;
        switch (a.kind) {
        case Answer::Ok: which = QMessageBox::Ok; break;
        case Answer::Yes: which = QMessageBox::Yes; break;
        case Answer::No: which = QMessageBox::No; break;
        default: break;
        }
        // button() is null when the box lacks that button, for example Yes on a box with only Ok,
        // and then the box is rejected instead.
        if (QAbstractButton *b = which != QMessageBox::NoButton ? box->button(which) : nullptr) {
            b->click();
            return;
        }
        box->reject(); // also what Escape or the box's own close does
        return;
    }
    if (auto *dlg = qobject_cast<QFileDialog *>(modal)) {
        if (a.kind == Answer::ChooseFile) {
            // The path goes into the dialog's file name field as typed text.
            // selectFile() alone is not enough: it leaves that field as it is
            // while the field has the keyboard focus, and whether the window
            // system has already given the dialog the focus when we come by
            // depends on timing (then Open did nothing and the dialog stayed).
            dlg->selectFile(a.file);
            // The object name of the name field in Qt's widget-based file dialog; if it is not
            // found, only the effect of selectFile remains.
            if (auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(a.file);
            static_cast<QDialog *>(dlg)->accept();
            if (dlg->isVisible()) { // Open refused the name: do not wait for the timeout
                m_refused = true;
                static_cast<QDialog *>(dlg)->reject();
            }
        } else {
            static_cast<QDialog *>(dlg)->reject();
        }
        return;
    }
    // Reject and No reject the dialog; every other kind accepts it.
    if (auto *d = qobject_cast<QDialog *>(modal)) {
        if (a.kind == Answer::Reject || a.kind == Answer::No)
            d->reject();
        else
            d->accept();
    }
}

// Deletion is posted for each window, and the posted DeferredDelete events are sent at once, so
// the windows are deleted before this returns instead of on a later pass of the loop.
void deleteTopLevels()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool userClose(QWidget *w)
{
    // Without this, windowHandle() can be null for a widget that was never shown.
    w->winId(); // make sure the native window exists
    QWindow *win = w->windowHandle();
    if (!win)
        return false;
    // With synchronous delivery the close event is handled before this returns, so the result
    // tells whether the widget accepted it.
    return QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(win);
}

bool settledOnScreen(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w->window()))
        return false;
    // sync waits until the window system has answered every request; the posted events those
    // answers caused are then handled.
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
    return true;
}

QWindow *pressAt(const QPoint &global, ulong time, Qt::MouseButton button)
{
    using W = QWindowSystemInterface;
    // The window is whichever of this program's windows lies under the point, which need not be
    // the one the test had in mind.
    QWindow *window = QGuiApplication::topLevelAt(global);
    if (window)
        W::handleMouseEvent<W::SynchronousDelivery>(window, time, window->mapFromGlobal(global), global, button, button,
                                                    QEvent::MouseButtonPress);
    return window;
}

QWindow *clickAt(const QPoint &global, ulong time, const QPoint &drag, Qt::MouseButton button)
{
    using W = QWindowSystemInterface;
    QWindow *window = pressAt(global, time, button);
    if (!window)
        return nullptr;
    // What follows the press goes where the press went, as the window system's grab sends it.
    const QPoint end = global + drag;
    const QPointF local = window->mapFromGlobal(end);
    // The move is sent only for a real drag; a plain click's release lands on the press point.
    // Event times are press t, move t+5, release t+10.
    if (!drag.isNull())
        W::handleMouseEvent<W::SynchronousDelivery>(window, time + 5, local, end, button, Qt::NoButton,
                                                    QEvent::MouseMove);
    W::handleMouseEvent<W::SynchronousDelivery>(window, time + 10, local, end, Qt::NoButton, button,
                                                QEvent::MouseButtonRelease);
    return window;
}

void queueClick(QWindow *window, const QPoint &global, ulong time)
{
    using W = QWindowSystemInterface;
    const QPointF local = window->mapFromGlobal(global);
    // Asynchronous delivery only queues the events; nothing reaches the window until deliverQueued
    // or an event loop runs.
    W::handleMouseEvent<W::AsynchronousDelivery>(window, time, local, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
    W::handleMouseEvent<W::AsynchronousDelivery>(window, time + 10, local, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
}

void queueClick(QPushButton *b, ulong time) { queueClick(b->window()->windowHandle(), centreOf(b), time); }

void deliverQueued()
{
    // processEvents hands over the queued window-system events; sendPostedEvents then delivers
    // what their handlers posted.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QPoint centreOf(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

ulong nextEventTime()
{
    // Shared by every test in the process, and each call is 100000 ms after the last (1100000,
    // 1200000, and so on), far beyond any double-click interval, so clicks from separate calls
    // never pair up.
    static ulong time = 1000000;
    return time += 100000;
}

int doubleClickTime() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

ulong timeAfter(ulong time, double fraction)
{
    // For example, time 1000000, fraction 0.5 and a 400 ms interval give 1000200; the quint32 cast
    // wraps the sum to 32 bits like the window system's clock.
    return quint32(time + ulong(std::lround(fraction * doubleClickTime())));
}

QLineEdit *edit(const QWidget *w, const char *name) { return named<QLineEdit>(w, name); }

QPushButton *button(const QWidget *w, const char *name) { return named<QPushButton>(w, name); }

QStringList focusChain(const QWidget *w, const QStringList &order)
{
    // An empty order, or a first name with no child, gives an empty list.
    QWidget *first = w->findChild<QWidget *>(order.value(0));
    QStringList walked;
    if (!first)
        return walked;
    QWidget *at = first;
    // Only listed names are recorded. The walk ends when it comes back to the first widget or has
    // as many names as the order, so a chain a, c, b for order {a, b, c} gives {a, c, b}.
    do {
        if (order.contains(at->objectName()))
            walked << at->objectName();
        at = at->nextInFocusChain();
    } while (at != first && walked.size() < order.size());
    return walked;
}

// TESK_APP_DIR is a string literal set at build time, and it is joined to the name by literal
// concatenation.
QString builtAppFile(const QString &name) { return QStringLiteral(TESK_APP_DIR "/") + name; }

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty bytes as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lengths are in metres and frequency in hertz, as the header's figures show: A 0.1 for 10 cm, r
// 0.003 for 3 mm, nu 1e6 for 1 MHz.
void setSmallArray(WizardState &s)
{
    s.A = 0.1;
    s.R = 0.08f;
    s.r = 0.003;
    s.nu = 1e6;
    s.rotv = 0.01;
    s.ro = 1000;
    s.c = 1500;
}

// Only folders and files that were absent are recorded, so the destructor removes only what this
// object added; a failed copy is not recorded.
AppFolder::AppFolder() : m_dir(QCoreApplication::applicationDirPath())
{
    for (const char *sub : {"calc", "main_max", "side_max"}) {
        const QString name = QString::fromLatin1(sub);
        if (!m_dir.exists(name)) {
            m_dir.mkdir(name);
            m_createdDirs << name;
        }
    }
    for (const char *pic : {"logo_png.png", "icon.png", "Elements_Brel_Toskin.txt"}) {
        const QString name = QString::fromLatin1(pic);
        if (!m_dir.exists(name) && QFile::copy(builtAppFile(name), m_dir.filePath(name)))
            m_createdFiles << name;
    }
}

AppFolder::~AppFolder()
{
    // The replaced files first, in reverse order, so a file replaced twice ends as it began.
    for (int i = m_replaced.size() - 1; i >= 0; --i) {
        const QString path = filePath(m_replaced[i].first);
        QFile::remove(path);
        // An empty aside path means nothing was there before, so the new file is only removed.
        if (!m_replaced[i].second.isEmpty())
            QFile::rename(m_replaced[i].second, path);
    }
    for (const QString &f : m_createdFiles)
        m_dir.remove(f); // files inside the created folders go with them below
    for (const QString &d : m_createdDirs)
        QDir(m_dir.filePath(d)).removeRecursively();
}

QString AppFolder::filePath(const QString &relative) const
{
    QString rel = relative;
    // Leading slashes are stripped because QDir::filePath returns an absolute name unchanged:
    // "/calc/x" would otherwise point at the root.
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    return m_dir.filePath(rel);
}

bool AppFolder::writeFile(const QString &relative, const QByteArray &content)
{
    QString rel = relative;
    while (rel.startsWith('/'))
        rel.remove(0, 1);
    // A file that was already there is truncated and overwritten, with no copy kept, and stays at
    // the end.
    if (!m_dir.exists(rel) && !m_createdFiles.contains(rel))
        m_createdFiles << rel;
    QFile f(filePath(rel));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // True only when every byte was written.
    return f.write(content) == content.size();
}

bool AppFolder::exists(const QString &relative) const { return QFile::exists(filePath(relative)); }

namespace {
// The text before the first '='. textOf keeps everything after it, so "lineEdit=a=b" has the name
// lineEdit and the text a=b.
QString nameOf(const QString &item)
{
    return item.section(QLatin1Char('='), 0, 0);
}
QString textOf(const QString &item)
{
    return item.section(QLatin1Char('='), 1);
}
} // namespace

void fill(QWidget *w, const QStringList &texts)
{
    for (const QString &t : texts)
        edit(w, nameOf(t).toLatin1().constData())->setText(textOf(t));
}

// Every item with that name is replaced, not only the first.
QStringList with(QStringList texts, const QString &replacement)
{
    const QString name = nameOf(replacement);
    bool found = false;
    for (QString &t : texts)
        if (nameOf(t) == name) {
            t = replacement;
            found = true;
        }
    if (!found)
        qFatal("with: no field %s among the texts", qPrintable(name));
    return texts;
}

QStringList textsOf(const QWidget *w, const QStringList &expected)
{
    QStringList out;
    for (const QString &t : expected)
        out << nameOf(t) + QLatin1Char('=') + edit(w, nameOf(t).toLatin1().constData())->text();
    return out;
}

std::unique_ptr<QWidget> makeQualityWindow(Plane plane)
{
    // Plane::Axial gives the axial window; any other value gives the radial one.
    if (plane == Plane::Axial)
        return std::make_unique<AxialQuality_wnd>(nullptr);
    return std::make_unique<RadialQuality_wnd>(nullptr);
}

plane_ch_wnd *openRegionWindow(int tab, const QStringList &region)
{
    // The window has no parent, so the caller owns it; deleteTopLevels also disposes of it.
    auto *w = new plane_ch_wnd(nullptr);
    w->SetFocusDefault();
    w->setCurrentIndex(tab);
    fill(w, region);
    w->show();
    return w;
}

bool startRun(QWidget *w, const char *runButton)
{
    // Armed before the click, so it polls inside the box's modal loop and answers every box with
    // Ok; it stops when it goes out of scope.
    ModalCatcher catcher;
    button(w, runButton)->click();
    // True only when exactly one box appeared and it had that title.
    if (catcher.titles() == QStringList{QStringLiteral("Внимание!")})
        return true;
    qWarning().noquote() << runButton << "showed" << catcher.titles() << catcher.texts();
    return false;
}

bool AppFolder::installAppFile(const QString &relative)
{
    QFile built(builtAppFile(relative));
    return built.open(QIODevice::ReadOnly) && writeFile(relative, built.readAll());
}

bool processGone(qint64 pid)
{
    // This reads the Linux /proc entry; if it cannot be opened, no process has that id.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray s = stat.readAll();
    // The state is the character two places after the last ')', because the command name in
    // parentheses may itself hold ')' or spaces: "123 (sh) S ..." gives S. Z and X count as gone.
    const QByteArray state = s.mid(s.lastIndexOf(')') + 2, 1);
    return state == "Z" || state == "X";
}

bool AppFolder::replaceFile(const QString &relative, const QByteArray &content, bool executable)
{
    const QString path = filePath(relative);
    QString aside;
    const QFileInfo info(path);
    // exists() is false for a dangling link, so isSymLink is checked as well, so that a broken
    // link is also kept aside.
    if (info.exists() || info.isSymLink()) {
        // A rename moves a link itself, never what it points to.
        aside = path + QStringLiteral(".kept-by-test.%1").arg(m_replaced.size());
        QFile::remove(aside);
        if (!QFile::rename(path, aside))
            return false;
    }
    // Recorded before writing, so that even a failed write is undone at the end.
    m_replaced.append({relative, aside});
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return false;
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

bool AppFolder::waitForDone(const QString &folder) const
{
    const QString marker = folder + QStringLiteral("/calcdone");
    // qWaitFor processes events while it polls, for up to 120000 ms.
    return QTest::qWaitFor([&] { return exists(marker); }, 120000);
}

bool AppFolder::installCalculator()
{
    if (!installAppFile(QStringLiteral("calc/calc.sh")))
        return false;
    const QString calculator = QStringLiteral("pondrix");
    const QFileInfo present(filePath(calculator));
    // canonicalFilePath resolves links, so a link that already leads to the built calculator is
    // kept.
    if (present.exists() && present.canonicalFilePath() == QFileInfo(builtAppFile(calculator)).canonicalFilePath())
        return true; // an earlier link of ours, or the application folder itself
    // Anything else there is a stand-in a killed test left behind (a wrapper
    // script that waits): every later run would go through it.
    if ((present.exists() || present.isSymLink()) && !QFile::remove(present.filePath()))
        return false;
    if (!QFile::link(builtAppFile(calculator), filePath(calculator)))
        return false;
    // Recorded so the destructor removes the link; removing a link leaves its target alone.
    m_createdFiles << calculator;
    return true;
}

} // namespace tesk_test

namespace tesk_test {

int execUntilQuit(const std::function<void()> &action, int timeoutMs)
{
    // The zero-delay timer runs the action once exec's loop has started.
    QTimer::singleShot(0, qApp, action);
    QTimer guard;
    guard.setSingleShot(true);
    // The guard is local and is destroyed when exec returns, so it cannot end a later loop.
    QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(-1000); });
    guard.start(timeoutMs);
    return QApplication::exec();
}

} // namespace tesk_test
