#pragma once
// What the two help windows of the region window share: a fixed-size window in
// the middle of the primary screen, and a picture read from the application
// folder at every paint and drawn unscaled from the top-left corner.

#include <QSize>
#include <QString>

class QWidget;

// Icon, title, size and place of a help window whose form is already set up.
void setUpHelpWindow(QWidget *window, const QString &title, QSize size);

// Puts the window in the middle of the primary screen's available area.
void moveHelpWindowToCenter(QWidget *window);

// Shows a help window made by a click beside the wizard; a close frees it, as
// nothing shows a closed help window again (the next click makes a new one).
void openHelpWindow(QWidget *window);

// Paints the picture `fileName` of the application folder onto `widget`; a
// missing or unreadable file draws nothing.
void paintHelpPicture(QWidget *widget, const QString &fileName);
