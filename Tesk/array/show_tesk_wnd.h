#pragma once
// The array preview: the second wizard page. Tab 0 shows the array from the
// front, tab 1 as a rotatable 3D model; each tab's buttons ask for the step back
// to the parameter window and on to the region window.

#include "wizard/page_step.h"

#include <QTabWidget>

namespace Ui {
class Show_Tesk_wnd;
}

class Show_Tesk_wnd : public QTabWidget {
    Q_OBJECT
public:
    explicit Show_Tesk_wnd(QWidget *parent = nullptr);
    ~Show_Tesk_wnd() override;

signals:
    // Back or Next, pressed on the front-view tab (0) or the 3D tab (1).
    void stepAsked(PageStep step, int tab);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_2_clicked(); // Back, front-view tab
    void on_pushButton_clicked();   // Back, 3D tab
    void on_pushButton_4_clicked(); // Next, front-view tab
    void on_pushButton_3_clicked(); // Next, 3D tab

private:
    Ui::Show_Tesk_wnd *ui;
};
