#pragma once
// The second click of a double click is not a click of its own, nor is a third
// or fourth click a person adds while the next page is slow to appear. A page
// step gives the next page the old page's geometry, so such clicks on Back or
// Next land on the page the first one opened, on whatever control sits at that
// point there: a second step, or a change the user never saw. The guard watches
// the application's mouse input; when a page is shown by a step that a click
// made, that page ignores every press that comes within the platform's
// double-click time and distance of that click's press (the toolkit's own test
// for a double click, on the events' own time stamps), with the double clicks,
// moves and releases that belong to them. A press that is not such a press
// (later, elsewhere, another button, on another window) is taken and ends the
// watch, so there is no dead time; a press the window system aimed at a page the
// step has left (it came before the page went) reaches a page that asks in vain
// and leaves the watch as it is. The keyboard is never held back, and a step the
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
    // page ignores the presses that would make a double click with that click's.
    void pageShown(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Press {
        QPointF at;             // screen point
        ulong time = 0;         // the event's time stamp: the window system's ms clock
        Qt::MouseButton button = Qt::NoButton;
    };

    bool mouseEvent(QWindow *window, QMouseEvent *e);
    bool belongsToClick(QWindow *top, const QMouseEvent *e) const;

    std::optional<Press> m_press;  // the last press taken
    bool m_clicked = false;        // the last input was the release that ended m_press: a click
    QPointer<QWidget> m_page;      // the page that ignores the presses belonging to m_click
    Press m_click;
    Qt::MouseButton m_held = Qt::NoButton; // the button of the last ignored press, while it is down
};
