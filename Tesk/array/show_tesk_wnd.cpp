#include "array/show_tesk_wnd.h"
#include "ui_show_tesk_wnd.h"

#include "array/mainwindow.h"
#include "region/plane_ch_wnd.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>

namespace {
constexpr int kRegionFormWidth = 701;
constexpr int kRegionFormHeight = 529;
} // namespace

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
    delete ui;
}

QRect Show_Tesk_wnd::regionWindowGeometry(const QRect &page, const QPoint &framePos)
{
    if (page.width() < kRegionFormWidth || page.height() < kRegionFormHeight)
        return QRect(framePos.x(), framePos.y(), kRegionFormWidth, kRegionFormHeight);
    return page;
}

void Show_Tesk_wnd::closeEvent(QCloseEvent *event)
{
    wizardPageCloseEvent(this, event);
}

void Show_Tesk_wnd::backToParameters(bool retitle)
{
    auto *w = new MainWindow(nullptr);
    freeWhenLeft(w);
    w->not_first();
    w->setGeometry(geometry());
    leavePage(this);
    if (retitle) {
        w->setWindowTitle(QStringLiteral("Выбор начальных параметров"));
        w->setWindowIcon(QIcon(QCoreApplication::applicationDirPath() + "/logo_png.png"));
    }
    w->show();
}

void Show_Tesk_wnd::on_pushButton_2_clicked()
{
    backToParameters(true);
}

void Show_Tesk_wnd::on_pushButton_clicked()
{
    // From the 3D tab the parameter window keeps the title its constructor gives it.
    backToParameters(false);
}

void Show_Tesk_wnd::nextToRegion()
{
    auto *w = new plane_ch_wnd(nullptr);
    freeWhenLeft(w);
    wizard.is_side = false;
    wizard.is_prodol = false;
    wizard.is_poper = false;
    wizard.is_foc = false;
    w->setGeometry(regionWindowGeometry(geometry(), pos()));
    leavePage(this);
    w->SetFocusDefault();
    w->show();
    w->CheckData();
}

void Show_Tesk_wnd::on_pushButton_4_clicked()
{
    nextToRegion();
}

void Show_Tesk_wnd::on_pushButton_3_clicked()
{
    nextToRegion();
}
