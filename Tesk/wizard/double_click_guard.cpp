#include "wizard/double_click_guard.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>
#include <QWindow>

#include <QtGlobal>

DoubleClickGuard::DoubleClickGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

void DoubleClickGuard::pageShown(QWidget *page)
{
    m_page.clear();
    if (m_clicked && m_press) {
        m_page = page;
        m_click = *m_press;
    }
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Only what the window system delivers is a person's input.
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // A mouse event reaches its window before any widget: there each press
        // is seen once, and held back there, no control of the page sees it.
        return watched->isWindowType() && mouseEvent(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        // A step after this is the keyboard's (or another device's), not the last click's.
        m_clicked = false;
        return false;
    default:
        return false;
    }
}

namespace {

QWindow *topLevelOf(QWindow *window)
{
    while (QWindow *parent = window->parent())
        window = parent;
    return window;
}

} // namespace

bool DoubleClickGuard::mouseEvent(QWindow *window, QMouseEvent *e)
{
    QWindow *top = topLevelOf(window);
    // What the window system aimed at a page before a step took it away: that
    // page asks in vain, and the presses still to come at the new page are
    // judged as though these had not been.
    if (!top->isVisible())
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        m_clicked = false;
        // A button pressed anew, or found up, was released where we did not see it.
        if (m_held != Qt::NoButton && (e->button() == m_held || !(e->buttons() & m_held)))
            m_held = Qt::NoButton;
        if (belongsToClick(top, e)) {
            m_held = e->button();
            return true;
        }
        m_page.clear(); // a press taken ends the watch
        m_press = Press{e->screenPos(), e->timestamp(), e->button()};
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // The toolkit follows the second press of a double click with this event.
        return m_held != Qt::NoButton && e->button() == m_held;
    case QEvent::MouseMove:
        // A drag begun by the ignored press. The toolkit drops such moves itself
        // unless a widget holds the mouse, and then hands them all to it.
        return m_held != Qt::NoButton && (e->buttons() & m_held);
    case QEvent::MouseButtonRelease:
        if (m_held != Qt::NoButton && e->button() == m_held) {
            m_held = Qt::NoButton;
            return true;
        }
        m_clicked = m_press && e->button() == m_press->button;
        return false;
    default:
        return false;
    }
}

// A press that would make a double click with the press of the click that
// showed m_page, as the toolkit tells one: the same button, less than the
// double-click time after that press, and no farther from it than the
// double-click distance on either axis; on the page itself or any window within
// it (`top` is the press's top-level window).
bool DoubleClickGuard::belongsToClick(QWindow *top, const QMouseEvent *e) const
{
    if (!m_page || e->button() != m_click.button || top != m_page->windowHandle())
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    // The window system's clock counts 32-bit milliseconds and wraps (every 49.7
    // days under X): the time between the two presses is taken on that clock.
    // Unsigned: a press stamped before the click is not within its time.
    const quint32 elapsed = quint32(e->timestamp() - m_click.time);
    const bool soon = elapsed < quint32(hints->mouseDoubleClickInterval());
    const QPointF moved = e->screenPos() - m_click.at;
    const qreal near = hints->mouseDoubleClickDistance();
    return soon && qAbs(moved.x()) <= near && qAbs(moved.y()) <= near;
}
