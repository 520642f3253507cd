#pragma once
// The window that shows the main-maximum and the side-maximum estimation
// together: the combined contour plot, the label of the main maximum, one save
// button per estimation and the focus-shift region of each.
// A closed window is freed with its plot, its raster data and its grids.

#include "results/region_names.h"

#include <QWidget>

class Ui_Result_Main_and_Side_wnd;

class Result_Main_and_Side_wnd : public QWidget {
    Q_OBJECT
public:
    // The plot reads WizardState and both result files here; true gives the
    // axial (double-width) size.
    Result_Main_and_Side_wnd(QWidget *parent, bool type_is_prodol);
    ~Result_Main_and_Side_wnd() override;

    // The focus-shift regions of the main and of the side estimation, on the
    // window's plane, each listed by its own parameters box.
    void setRegions(const Region &main, const Region &side);
    // The same by the names of the arguments (results/region_names.cpp): true
    // the axial plane; the field-calculation region (not listed), then the
    // focus-shift regions of the main and of the side estimation.
    void SetType(bool T);
    void SetData_prodol(double Szminpr, double Sphipr, int SNzpr, int SNrpr, double Sdrpr, double Sdzpr,
                        double Szminpr_main, double Sphipr_main, int SNzpr_main, int SNrpr_main,
                        double Sdrpr_main, double Sdzpr_main, double Szminpr_side, double Sphipr_side,
                        int SNzpr_side, int SNrpr_side, double Sdrpr_side, double Sdzpr_side);
    void SetData_poper(double Szop, double Srxp, double Sryp, double SNxp, double SNyp, double Sdxp,
                       double Sdyp, double Szop_main, double Srxp_main, double Sryp_main,
                       double SNxp_main, double SNyp_main, double Sdxp_main, double Sdyp_main,
                       double Szop_side, double Srxp_side, double Sryp_side, double SNxp_side,
                       double SNyp_side, double Sdxp_side, double Sdyp_side);
    // The label with the largest main-maximum value and its focus point.
    void Axes_Title(double maxvalue);

    void exportDocument_main();
    void exportDocument_side();

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Puts the four buttons in as few rows as the window's width allows them
    // with their whole texts in the window's font.
    void arrangeButtons();

    Ui_Result_Main_and_Side_wnd *ui;
    int m_buttonsPerRow = 4; // as the form places them
    Plane m_plane = Plane::Transverse;
    // The focus-shift regions, by plane.
    PlaneRegions m_main = noRegions();
    PlaneRegions m_side = noRegions();
};
