#pragma once
// The second click of a double click is not a click of its own. A page step
// gives the next page the old page's geometry, so the second click of a double
// click on Back or Next lands on the page the first one opened, on whatever
// control sits at that point there: a second step, or a change the user never
// saw. The guard watches the application's mouse input; when a page is shown by
// a step that a click made, that page ignores the next press if it comes within
// the platform's double-click time and distance of that click's press (the
// toolkit's own test for a double click, on the events' own time stamps), with
// the double click, moves and release that belong to it. Any other press (later,
// elsewhere, another button, on another window) is taken and ends the watch, so
// there is no dead time; the keyboard is never held back, and a step the
// keyboard makes watches for nothing.

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <optional>

class QMouseEvent;
class QWidget;
class QWindow;

class DoubleClickGuard : public QObject {
    Q_OBJECT
public:
    // Watches the input of the whole application (when there is one) until it goes.
    DoubleClickGuard();

    // `page` has just been shown by a step: when the step came from a click, the
    // page ignores that click's second press.
    void pageShown(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press {
        QPointF at;             // screen point
        ulong time = 0;         // the event's time stamp, ms
        Qt::MouseButton button = Qt::NoButton;
    };

    bool mouseEvent(QWindow *window, QMouseEvent *e);
    bool isSecondPress(QWindow *window, const QMouseEvent *e) const;

    std::optional<Press> m_press;  // the last press taken
    bool m_clicked = false;        // the last input was the release that ended m_press: a click
    QPointer<QWidget> m_page;      // the page that ignores the second press of m_click
    Press m_click;
    Qt::MouseButton m_held = Qt::NoButton; // the button of the ignored press, until its release
};
