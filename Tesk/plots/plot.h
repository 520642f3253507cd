#pragma once
// The field plot: the modulus of the field on the transverse or the axial plane
// in one of four quantities, with a colour bar, zoom with a value tracker, and
// panning with the middle button. Everything it shows is decided in its
// constructor from `wizard` and the field text file of the last calculation.

#include "files/grid.h"
#include "wizard/quantity.h"

#include <qwt_plot.h>

class QwtPlotSpectrogram;

// A field result as read (metres, the modulus relative to the pressure on the
// element) turned into what the field plot shows in quantity `q`: coordinates in
// cm, values scaled with the source amplitude and the medium of `wizard`.
void toPlotted(VDOUB3 &z, FieldQuantity q);

class Plot : public QwtPlot {
    Q_OBJECT
public:
    explicit Plot(QWidget *parent = nullptr);
    ~Plot() override;

    // The full plotted data (cm, the chosen quantity), whatever the zoom.
    VDOUB3 GetZ() const;

private:
    QwtPlotSpectrogram *d_spectrogram;
    // Its raster data looks up the nodes through it: the plot frees its items
    // before the grid goes.
    Grid G{0, 0, 0, 0, 0, 0, 0, 0};
};
