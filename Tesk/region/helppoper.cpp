/*
 * Transverse help picture: help_poper.png, loaded from the application folder at each paint.
 */
#include "region/helppoper.h"

#include "region/help_picture.h"

HelpPoper::HelpPoper(QWidget *parent) : QWidget(parent) {}

HelpPoper::~HelpPoper() = default;

void HelpPoper::paintEvent(QPaintEvent *)
{
    paintHelpPicture(this, QStringLiteral("help_poper.png"));
}
