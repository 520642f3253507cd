/*
 * Builds the array preview page from its form and turns each of its four buttons into one
 * stepAsked signal that names the step and the tab it was pressed on. Closing goes through the
 * shared wizard page handler.
 */
#include "array/show_tesk_wnd.h"
#include "ui_show_tesk_wnd.h"

#include "wizard/messages.h"
#include "wizard/window_look.h"

#include <QCloseEvent>

Show_Tesk_wnd::Show_Tesk_wnd(QWidget *parent) : QTabWidget(parent), ui(new Ui::Show_Tesk_wnd)
{
    ui->setupUi(this);
    setWindowTitle(tesk::msg::kPreviewWindowTitle);
    // The 3D model takes the keyboard after a click, so its keys turn and zoom it.
    ui->widget->setFocusPolicy(Qt::StrongFocus);
    applyWindowLook(this);
}

Show_Tesk_wnd::~Show_Tesk_wnd()
{
    // The page alone owns the form object, so it is freed here.
    delete ui;
}

void Show_Tesk_wnd::closeEvent(QCloseEvent *event)
{
    wizardPageCloseEvent(this, event);
}

void Show_Tesk_wnd::on_pushButton_2_clicked()
{
    emit stepAsked(PageStep::Back, 0);
}

void Show_Tesk_wnd::on_pushButton_clicked()
{
    emit stepAsked(PageStep::Back, 1);
}

void Show_Tesk_wnd::on_pushButton_4_clicked()
{
    emit stepAsked(PageStep::Next, 0);
}

void Show_Tesk_wnd::on_pushButton_3_clicked()
{
    emit stepAsked(PageStep::Next, 1);
}
