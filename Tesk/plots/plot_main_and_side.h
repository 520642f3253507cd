#pragma once
// The combined quality plot: the contour lines of the main-maximum estimation
// (black) and of the side-maximum estimation (red, drawn over the black ones),
// labelled (the labels of both sets over the lines of both), over the area both
// results cover; no image and no colour bar.

#include "files/grid.h"

#include <qwt_plot.h>

class LabelledSpectrogram;

class Plot_Main_and_Side : public QwtPlot {
    Q_OBJECT
public:
    explicit Plot_Main_and_Side(QWidget *parent = nullptr);
    ~Plot_Main_and_Side() override;

    // The plotted data of each result: coordinates in cm, values in the shown quantity.
    VDOUB3 GetZ_main() const;
    VDOUB3 GetZ_side() const;

private:
    // Both raster data look up their extent through both grids: the plot frees
    // its items before the grids go.
    LabelledSpectrogram *d_spectrogram_main;
    Grid G_main{0, 0, 0, 0, 0, 0, 0, 0};
    LabelledSpectrogram *d_spectrogram_side;
    Grid G_side{0, 0, 0, 0, 0, 0, 0, 0};
};
