#pragma once
// The plot of one quality estimation (main or side maximum): colour map with
// labelled contour lines at the chosen levels, colour bar, zoom and value tracker.
// Everything comes from WizardState and the estimation's binary result file when
// the plot is made.

#include "files/grid.h"

#include <qwt_plot.h>

class LabelledSpectrogram;

class Plot_main_max : public QwtPlot {
    Q_OBJECT
public:
    explicit Plot_main_max(QWidget *parent = nullptr);
    ~Plot_main_max() override;

    // The plotted data: coordinates in cm, values in the shown quantity.
    VDOUB3 GetZ() const;

private:
    LabelledSpectrogram *d_spectrogram;
    // Its raster data looks up the nodes through it: the plot frees its items
    // before the grid goes.
    Grid G{0, 0, 0, 0, 0, 0, 0, 0};
};
