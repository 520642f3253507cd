#pragma once
// The field result window: the field plot over a row with the save button, the
// focus of the calculation and the button that lists the calculation region.
// The opener sets `wizard`'s quantity flags, creates the window, calls SetType,
// SetData and Axes_Title, then shows it; the window never reads `wizard` again.
// A closed window is freed with its plot, its raster data and its grids.

#include "files/grid.h"
#include "results/region_names.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace Ui {
class Result_wnd;
}

class Result_wnd : public QWidget {
    Q_OBJECT
public:
    // g: the grid of the run (may be null); the window keeps a copy of its own
    // and does not read it, so the run's grid may go before the window.
    Result_wnd(QWidget *parent, Grid *g);
    ~Result_wnd() override;

    // The region of the run: the window's plane, listed by its parameters box.
    void setRegion(const Region &region);
    // The same by the names of the arguments (results/region_names.cpp): true an
    // axial-plane result; the regions of both planes (metres, degrees, counts), of
    // which the plane's is listed.
    void SetType(bool T);
    void SetData(double Szminpr, double Sphipr, int SNzpr, int SNrpr, double Sdrpr, double Sdzpr,
                 double Szop, double Srxp, double Sryp, double SNxp, double SNyp, double Sdxp,
                 double Sdyp);
    // The focus label; the coordinates are in cm, file_name takes no part.
    void Axes_Title(QString file_name, double X_Focus, double Y_Focus, double Z_Focus);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();

private:
    Ui::Result_wnd *ui;
    std::optional<Grid> m_grid; // its own copy of the run's grid
    Plane m_plane = Plane::Transverse;
    PlaneRegions m_regions = noRegions();
};
