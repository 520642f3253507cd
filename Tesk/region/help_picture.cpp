/*
 * Help windows are sized, then centred on the primary screen, then fixed at that size; their
 * picture is loaded anew at each paint.
 */
#include "region/help_picture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

void setUpHelpWindow(QWidget *window, const QString &title, QSize size)
{
    window->setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/icon.png"));
    window->setWindowTitle(title);
    // Size comes first because centring halves the current width and height: a 648-wide window
    // starts 324 px left of the screen's centre.
    window->setGeometry(window->x(), window->y(), size.width(), size.height());
    moveHelpWindowToCenter(window);
    window->setFixedSize(size);
}

void moveHelpWindowToCenter(QWidget *window)
{
    QPoint p = QGuiApplication::primaryScreen()->availableGeometry().center();
    p.rx() -= window->width() / 2;
    p.ry() -= window->height() / 2;
    window->move(p);
}

void openHelpWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void paintHelpPicture(QWidget *widget, const QString &fileName)
{
    QPainter painter(widget);
    const QImage picture(QCoreApplication::applicationDirPath() + '/' + fileName);
    // Source width and height of -1 draw the whole image unscaled.
    painter.drawImage(0, 0, picture, 0, 0, -1, -1, Qt::AutoColor);
}
