#pragma once
// The array preview: the second wizard page. Tab 0 shows the array from the
// front, tab 1 as a rotatable 3D model; each tab leads back to the parameter
// window and on to the region window.

#include <QRect>
#include <QTabWidget>

namespace Ui {
class Show_Tesk_wnd;
}

class Show_Tesk_wnd : public QTabWidget {
    Q_OBJECT
public:
    explicit Show_Tesk_wnd(QWidget *parent = nullptr);
    ~Show_Tesk_wnd() override;

    // Where the region window opens when it replaces a page with geometry `page`
    // whose frame stands at `framePos`: a page smaller than the region window's
    // form (701 x 529) hands over that size at its frame position, a larger one
    // its own geometry.
    static QRect regionWindowGeometry(const QRect &page, const QPoint &framePos);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_2_clicked(); // Back, front-view tab
    void on_pushButton_clicked();   // Back, 3D tab
    void on_pushButton_4_clicked(); // Next, front-view tab
    void on_pushButton_3_clicked(); // Next, 3D tab

private:
    void backToParameters(bool retitle);
    void nextToRegion();

    Ui::Show_Tesk_wnd *ui;
};
