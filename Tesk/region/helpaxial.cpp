/*
 * Axial help picture: help_prodol.png, loaded from the application folder at each paint.
 */
#include "region/helpaxial.h"

#include "region/help_picture.h"

HelpAxial::HelpAxial(QWidget *parent) : QWidget(parent) {}

HelpAxial::~HelpAxial() = default;

void HelpAxial::paintEvent(QPaintEvent *)
{
    paintHelpPicture(this, QStringLiteral("help_prodol.png"));
}
