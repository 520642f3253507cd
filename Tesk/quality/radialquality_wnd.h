#pragma once
// The transverse quality window: the last wizard page for the transverse plane.
// Beside its 3D view the user sets the field-calculation region (the plane's
// region in `wizard`) and the focus-shift region (the focus positions, held only
// in the form and the view), fills both with a default set, and goes Back to the
// region window with the edited region.

#include "quality/quality_window.h"
#include "region/region_form.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class RadialQuality_wnd;
}

// The regions of its runs it keeps in the members of TransverseQualityRecord
// (Zop … Dyp_side), as results/region_names.cpp records and lists them.
class RadialQuality_wnd : public QualityWindow, public TransverseQualityRecord {
    Q_OBJECT
public:
    explicit RadialQuality_wnd(QWidget *parent = nullptr);
    ~RadialQuality_wnd() override;

    // The region passed on by the region window: metres, counts.
    void SetCalcData(double SZop, double Srxp, double Sryp, double SNxp, double SNyp, double Sdxp,
                     double Sdyp);
    // Zooms the view to the plane's region alone (no repaint).
    void SetScaleGL();

    QStringList fieldCalcTexts() const override;

private slots:
    void on_lineEdit_4_textChanged(QString);
    void on_lineEdit_5_textChanged(QString);
    void on_lineEdit_6_textChanged(QString);
    void on_lineEdit_17_textChanged(QString);
    void on_lineEdit_16_textChanged(QString);
    void on_lineEdit_2_textChanged(QString);
    void on_lineEdit_3_textChanged(QString);
    void on_lineEdit_10_textChanged(QString);
    void on_lineEdit_11_textChanged(QString);

    void on_Button_def_clicked();
    void on_Button_def_2_clicked();

    void on_pushButton_clicked();   // main-maximum estimation
    void on_pushButton_2_clicked(); // side-maxima estimation
    // Show the main-maximum, the side-maximum and the combined result.
    void on_pushButton_4_clicked();
    void on_pushButton_6_clicked();
    void on_pushButton_7_clicked();

    void on_pushButton_3_clicked();

private:
    // What the three shows need of this window: quantity, levels, recorded regions.
    QualityShowRequest showRequest();
    void storeFieldColumn() override;
    Region fieldRegion() const override;
    Region shiftRegion() const override;
    QualityShowButtons showButtons() const override;
    void edited(int display);
    void fillDefaults(double Nxp_qual, double Nyp_qual);

    Ui::RadialQuality_wnd *ui;
    QList<region_form::Display> m_displays;
};
