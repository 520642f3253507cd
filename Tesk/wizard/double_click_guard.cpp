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

bool DoubleClickGuard::mouseEvent(QWindow *window, QMouseEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        m_clicked = false;
        const bool second = isSecondPress(window, e);
        m_page.clear(); // the first press after the step decides
        if (second) {
            m_held = e->button();
            return true;
        }
        m_press = Press{e->screenPos(), e->timestamp(), e->button()};
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // The toolkit follows the second press of a double click with this event.
        return m_held != Qt::NoButton && e->button() == m_held;
    case QEvent::MouseMove:
        // A drag begun by the ignored press (it would turn a 3D view).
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

// The second press of the click that showed m_page, as the toolkit tells a
// double click: the same button, less than the double-click time after the
// first press, and no farther from it than the double-click distance on either
// axis; on the page itself or any window within it.
bool DoubleClickGuard::isSecondPress(QWindow *window, const QMouseEvent *e) const
{
    if (!m_page || e->button() != m_click.button)
        return false;
    QWindow *top = window;
    while (QWindow *parent = top->parent())
        top = parent;
    if (top != m_page->windowHandle())
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    // Unsigned: a press stamped before the click is not within its time.
    const bool soon = e->timestamp() - m_click.time < ulong(hints->mouseDoubleClickInterval());
    const QPointF moved = e->screenPos() - m_click.at;
    const qreal near = hints->mouseDoubleClickDistance();
    return soon && qAbs(moved.x()) <= near && qAbs(moved.y()) <= near;
}
