#pragma once
// The axial quality window: the last wizard page for the axial plane. Beside its
// 3D view the user sets the field-calculation region (the plane's region in
// `wizard`) and the focus-shift region (the focus positions, held only in the
// form and the view), fills both with a default set, and goes Back to the region
// window with the edited region.

#include "quality/estimation_run.h"
#include "quality/quality_shows.h"
#include "region/region_form.h"
#include "wizard/page_step.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class AxialQuality_wnd;
}

class AxialQuality_wnd : public QWidget {
    Q_OBJECT
public:
    explicit AxialQuality_wnd(QWidget *parent = nullptr);
    ~AxialQuality_wnd() override;

    // The region passed on by the region window: metres, degrees, counts.
    void SetCalcData(double zminpr, double zmaxpr, double rpr, double phipr, double Nrpr,
                     double Nzpr, double drpr, double dzpr);
    // Zooms the view to the plane's region alone (no repaint).
    void SetScaleGL();

    // Grid of the focus-shift region of the last run that started the
    // calculator; each single result window takes a copy.
    std::unique_ptr<Grid> G;
    bool main_is_ready = false;
    bool side_is_ready = false;
    // Field-calculation region of the last run attempt of either kind.
    double Zminpr = 0, Phipr = 0;
    int FNzpr = 0, FNrpr = 0;
    double Drpr = 0, Dzpr = 0;
    // Focus-shift region of the last main-maximum and side-maxima run attempt.
    double Zminpr_main = 0, Phipr_main = 0;
    int FNzpr_main = 0, FNrpr_main = 0;
    double Drpr_main = 0, Dzpr_main = 0;
    double Zminpr_side = 0, Phipr_side = 0;
    int FNzpr_side = 0, FNrpr_side = 0;
    double Drpr_side = 0, Dzpr_side = 0;

    // The field-calculation column's texts as they stand, in the order the
    // region window's NotFirst_prodol takes them (Back hands them over).
    QStringList fieldCalcTexts() const;

signals:
    // Back was pressed (PageStep::Back, tab 0).
    void stepAsked(PageStep step, int tab);

protected:
    void closeEvent(QCloseEvent *event) override;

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
    // The show buttons: main, side and combined.
    QualityShowButtons showButtons() const;
    void edited(int display);
    void fillDefaults(int Nrpr_qual, int Nzpr_qual);
    void storeFieldColumn();
    estimation_run::Region fieldRegion() const;
    estimation_run::Region shiftRegion() const;
    void startRun(estimation_run::Kind kind);

    Ui::AxialQuality_wnd *ui;
    QList<region_form::Display> m_displays;
};
