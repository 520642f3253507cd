#include "results/result_main_and_side_wnd.h"
#include "ui_result_main_and_side_wnd.h"

#include "plots/plot_export.h"
#include "plots/plot_main_and_side.h"
#include "results/result_window_look.h"
#include "results/result_wnd_qual.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>

Result_Main_and_Side_wnd::Result_Main_and_Side_wnd(QWidget *parent, bool type_is_prodol)
    : QWidget(parent), ui(new Ui_Result_Main_and_Side_wnd)
{
    // Nothing shows a closed result window again: closing frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->setupUi(this);
    setWindowTitle(tesk::msg::kQualityResultTitle);
    applyResultWindowLook(this, QSize(518, 610), type_is_prodol);
    arrangeButtons();
}

Result_Main_and_Side_wnd::~Result_Main_and_Side_wnd()
{
    delete ui;
}

void Result_Main_and_Side_wnd::SetType(bool T)
{
    Type_prodol = T;
}

void Result_Main_and_Side_wnd::SetData_prodol(double Szminpr, double Sphipr, int SNzpr, int SNrpr,
                                              double Sdrpr, double Sdzpr, double Szminpr_main,
                                              double Sphipr_main, int SNzpr_main, int SNrpr_main,
                                              double Sdrpr_main, double Sdzpr_main, double Szminpr_side,
                                              double Sphipr_side, int SNzpr_side, int SNrpr_side,
                                              double Sdrpr_side, double Sdzpr_side)
{
    m_axial = {Szminpr, Sphipr, SNzpr, SNrpr, Sdrpr, Sdzpr};
    m_axialMain = {Szminpr_main, Sphipr_main, SNzpr_main, SNrpr_main, Sdrpr_main, Sdzpr_main};
    m_axialSide = {Szminpr_side, Sphipr_side, SNzpr_side, SNrpr_side, Sdrpr_side, Sdzpr_side};
}

void Result_Main_and_Side_wnd::SetData_poper(double Szop, double Srxp, double Sryp, double SNxp, double SNyp,
                                             double Sdxp, double Sdyp, double Szop_main, double Srxp_main,
                                             double Sryp_main, double SNxp_main, double SNyp_main,
                                             double Sdxp_main, double Sdyp_main, double Szop_side,
                                             double Srxp_side, double Sryp_side, double SNxp_side,
                                             double SNyp_side, double Sdxp_side, double Sdyp_side)
{
    m_transverse = {Szop, Srxp, Sryp, SNxp, SNyp, Sdxp, Sdyp};
    m_transverseMain = {Szop_main, Srxp_main, Sryp_main, SNxp_main, SNyp_main, Sdxp_main, Sdyp_main};
    m_transverseSide = {Szop_side, Srxp_side, Sryp_side, SNxp_side, SNyp_side, Sdxp_side, Sdyp_side};
}

void Result_Main_and_Side_wnd::Axes_Title(double maxvalue)
{
    ui->Focus_Label->setText(mainMaximumLabel(Type_prodol, maxvalue, m_axialMain.Phipr));
}

void Result_Main_and_Side_wnd::exportDocument_main()
{
    auto *plot = ui->widget;
    exportPlot(this, plot, [plot] { return plot->GetZ_main(); });
}

void Result_Main_and_Side_wnd::exportDocument_side()
{
    auto *plot = ui->widget;
    exportPlot(this, plot, [plot] { return plot->GetZ_side(); });
}

void Result_Main_and_Side_wnd::on_pushButton_clicked()
{
    exportDocument_main();
}

void Result_Main_and_Side_wnd::on_pushButton_2_clicked()
{
    exportDocument_side();
}

void Result_Main_and_Side_wnd::on_pushButton_4_clicked()
{
    showRegionParameters(this, Type_prodol, m_axialMain, m_transverseMain, true);
}

void Result_Main_and_Side_wnd::on_pushButton_3_clicked()
{
    showRegionParameters(this, Type_prodol, m_axialSide, m_transverseSide, true);
}

// The four buttons keep the window's font. With the desktop's usual fonts their
// three-line texts need more than a quarter of the narrowest window each: where
// one row of four does not fit the window's width, they stand in two rows of two
// (one under the other if even two do not fit), and the plot above gives up the
// height.
void Result_Main_and_Side_wnd::arrangeButtons()
{
    const QList<QPushButton *> buttons{ui->pushButton, ui->pushButton_2, ui->pushButton_4, ui->pushButton_3};
    QGridLayout *grid = ui->gridLayout;
    int spacing = grid->horizontalSpacing();
    if (spacing < 0)
        spacing = style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
    const QMargins margins = grid->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const auto rowsFit = [&](int perRow) {
        for (int first = 0; first < buttons.size(); first += perRow) {
            int needed = (perRow - 1) * std::max(0, spacing);
            for (int i = first; i < first + perRow; ++i)
                needed += buttons[i]->sizeHint().width();
            if (needed > room)
                return false;
        }
        return true;
    };
    int perRow = buttons.size();
    while (perRow > 1 && !rowsFit(perRow))
        perRow /= 2;
    if (perRow == m_buttonsPerRow)
        return;
    m_buttonsPerRow = perRow;
    const int span = buttons.size() / perRow;
    for (QPushButton *b : buttons)
        grid->removeWidget(b);
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], 2 + i / perRow, (i % perRow) * span, 1, span);
}

void Result_Main_and_Side_wnd::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrangeButtons();
}

void Result_Main_and_Side_wnd::closeEvent(QCloseEvent *event)
{
    resultWindowCloseEvent(this, event);
}
