#pragma once
// The window of one finished quality estimation (main or side maximum, either
// plane): the plot, a label with the largest main-maximum value and where it is
// reached, a save button and the list of the estimation's focus-shift region.
// A closed window is freed with its plot, its raster data and its grids.

#include "files/grid.h"
#include "results/region_names.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class Ui_Result_Wnd_qual;

class Result_Wnd_qual : public QWidget {
    Q_OBJECT
public:
    // The plot reads WizardState and the estimation's result file here; `g` is
    // the grid of the last run (may be null), of which the window keeps a copy of
    // its own and does not read it.
    Result_Wnd_qual(QWidget *parent, Grid *g);
    ~Result_Wnd_qual() override;

    // The focus-shift region of the estimation shown: the window's plane, listed
    // by its parameters box.
    void setRegion(const Region &shift);
    // The same by the names of the arguments (results/region_names.cpp): true an
    // estimation on the axial plane; the field-calculation region (not used here),
    // then the focus-shift region, each as (z min, φ, N z, N r, dr, dz, z0, half
    // widths x and y, N x, N y, dx, dy), of which the plane's is listed.
    void SetType(bool T);
    void SetData(double Szminpr, double Sphipr, int SNzpr, int SNrpr, double Sdrpr, double Sdzpr,
                 double Szop, double Srxp, double Sryp, double SNxp, double SNyp, double Sdxp,
                 double Sdyp, double Szminpr_qual, double Sphipr_qual, int SNzpr_qual,
                 int SNrpr_qual, double Sdrpr_qual, double Sdzpr_qual, double Szop_qual,
                 double Srxp_qual, double Sryp_qual, double SNxp_qual, double SNyp_qual,
                 double Sdxp_qual, double Sdyp_qual);
    // The label: empty for a side-maximum result (`is`), otherwise the largest
    // value and the focus point of the main maximum (XF_max_pos, YF_max_pos, zop).
    void Axes_Title(QString file_name, double maxvalue, QList<double> list, bool is);

    void exportDocument();

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Ui_Result_Wnd_qual *ui;
    Plane m_plane = Plane::Transverse;
    // The focus-shift region, by plane.
    PlaneRegions m_regions = noRegions();
    std::optional<Grid> G; // its own copy of the run's grid
};

// The label of a main-maximum result: the value and the focus point where it is
// reached, from XF_max_pos, YF_max_pos (metres) and, on the transverse plane, zop.
// On the axial plane at azimuth phi (degrees) the point is given in the array's
// frame: x = r sin φ, y = r cos φ, z, with r = YF_max_pos and z = XF_max_pos.
QString mainMaximumLabel(Plane plane, double maxvalue, double phi);
