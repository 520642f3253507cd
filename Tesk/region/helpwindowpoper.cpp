/*
 * The form is built before setUpHelpWindow, which fixes the window at 612 by 544 and centres it;
 * moveToCenter re-centres it later.
 */
#include "region/helpwindowpoper.h"
#include "ui_helpwindowpoper.h"

#include "region/help_picture.h"

HelpWindowPoper::HelpWindowPoper(QWidget *parent) : QWidget(parent), ui(new Ui::HelpWindowPoper)
{
    ui->setupUi(this);
    setUpHelpWindow(this, QStringLiteral("Справка: выбор поперечной плоскости расчета поля"), QSize(612, 544));
}

HelpWindowPoper::~HelpWindowPoper()
{
    delete ui;
}

void HelpWindowPoper::moveToCenter()
{
    moveHelpWindowToCenter(this);
}
