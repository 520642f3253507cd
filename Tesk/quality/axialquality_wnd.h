#pragma once
// The axial quality window: the last wizard page for the axial plane. Beside its
// 3D view the user sets the field-calculation region (the plane's region in
// `wizard`) and the focus-shift region (the focus positions, held only in the
// form and the view), fills both with a default set, and goes Back to the region
// window with the edited region.

#include "quality/quality_window.h"
#include "region/region_form.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class AxialQuality_wnd;
}

// The regions of its runs it keeps in the members of AxialQualityRecord (Zminpr
// … Dzpr_side), as results/region_names.cpp records and lists them.
class AxialQuality_wnd : public QualityWindow, public AxialQualityRecord {
    Q_OBJECT
public:
    explicit AxialQuality_wnd(QWidget *parent = nullptr);
    ~AxialQuality_wnd() override;

    // The region passed on by the region window: metres, degrees, counts.
    void SetCalcData(double zminpr, double zmaxpr, double rpr, double phipr, double Nrpr,
                     double Nzpr, double drpr, double dzpr);
    // Zooms the view to the plane's region alone (no repaint).
    void SetScaleGL();

    QStringList fieldCalcTexts() const override;

private slots:
    void on_lineEdit_21_textChanged(QString);
    void on_lineEdit_20_textChanged(QString);
    void on_lineEdit_19_textChanged(QString);
    void on_lineEdit_16_textChanged(QString);
    void on_lineEdit_15_textChanged(QString);
    void on_lineEdit_17_textChanged(QString);
    void on_lineEdit_6_textChanged(QString);
    void on_lineEdit_7_textChanged(QString);
    void on_lineEdit_8_textChanged(QString);
    void on_lineEdit_10_textChanged(QString);
    void on_lineEdit_11_textChanged(QString);

    void on_Button_def_main_clicked();
    void on_Button_def_side_clicked();

    void on_pushButton_clicked();   // main-maximum estimation
    void on_pushButton_2_clicked(); // side-maxima estimation
    // Show the main-maximum, the side-maximum and the combined result.
    void on_pushButton_4_clicked();
    void on_pushButton_7_clicked();
    void on_pushButton_6_clicked();

    void on_pushButton_3_clicked();

private:
    // What the three shows need of this window: quantity, levels, recorded regions.
    QualityShowRequest showRequest();
    void storeFieldColumn() override;
    Region fieldRegion() const override;
    Region shiftRegion() const override;
    QualityShowButtons showButtons() const override;
    void edited(int display);
    void fillDefaults(int Nrpr_qual, int Nzpr_qual);

    Ui::AxialQuality_wnd *ui;
    QList<region_form::Display> m_displays;
};
