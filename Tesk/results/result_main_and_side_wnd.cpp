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
    applyResultWindowLook(this, QSize(518, 610),
                          planeTraits(type_is_prodol ? Plane::Axial : Plane::Transverse).doubleWidth);
    arrangeButtons();
}

Result_Main_and_Side_wnd::~Result_Main_and_Side_wnd()
{
    delete ui;
}

void Result_Main_and_Side_wnd::setRegions(const Region &main, const Region &side)
{
    m_plane = main.plane;
    m_main[size_t(main.plane)] = main;
    m_side[size_t(side.plane)] = side;
}

void Result_Main_and_Side_wnd::Axes_Title(double maxvalue)
{
    ui->Focus_Label->setText(mainMaximumLabel(m_plane, maxvalue, m_main[size_t(Plane::Axial)].at));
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
    showRegionParameters(this, m_main[size_t(m_plane)], true);
}

void Result_Main_and_Side_wnd::on_pushButton_3_clicked()
{
    showRegionParameters(this, m_side[size_t(m_plane)], true);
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
