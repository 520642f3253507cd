/*
 * The form is built before setUpHelpWindow, which fixes the window at 648 by 537 and centres it;
 * moveToCenter re-centres it later.
 */
#include "region/helpwindowaxial.h"
#include "ui_helpwindowaxial.h"

#include "region/help_picture.h"

HelpWindowAxial::HelpWindowAxial(QWidget *parent) : QWidget(parent), ui(new Ui::HelpWindowAxial)
{
    ui->setupUi(this);
    setUpHelpWindow(this, QStringLiteral("Справка: выбор аксиальной плоскости расчета поля"), QSize(648, 537));
}

HelpWindowAxial::~HelpWindowAxial()
{
    delete ui;
}

void HelpWindowAxial::moveToCenter()
{
    moveHelpWindowToCenter(this);
}
