#pragma once
// Zoomers of the result plots: zoom with the mouse and a tracker that shows the
// cursor's position and the plotted value there, on a white translucent backdrop.

#include <qwt_plot_zoomer.h>

class PlaneRasterData;
class SpectrogramData;
class SpectrogramData_main_max;
class SpectrogramData_Main;
class SpectrogramData_Side;

// Field plot and single quality plot: "x, y (value)".
class MyZoomer : public QwtPlotZoomer {
public:
    // A zoomer on a plot canvas; it takes the scales shown now as its base.
    explicit MyZoomer(QWidget *canvas);
    ~MyZoomer() override;

    void setSpectrogramdata(SpectrogramData *data);
    void setSpectrogramdata(SpectrogramData_main_max *data);

    QwtText trackerTextF(const QPointF &pos) const override;

private:
    const PlaneRasterData *d_spectrogramdata = nullptr;
};

// Combined quality plot: "x, y (M = main, S = side)".
class MyZoomer_Main_and_Side : public QwtPlotZoomer {
public:
    explicit MyZoomer_Main_and_Side(QWidget *canvas);
    ~MyZoomer_Main_and_Side() override;

    void setSpectrogramdata(SpectrogramData_Main *main, SpectrogramData_Side *side);

    QwtText trackerTextF(const QPointF &pos) const override;

private:
    const PlaneRasterData *d_spectrogramdata_main = nullptr;
    const PlaneRasterData *d_spectrogramdata_side = nullptr;
};

// What every result plot sets on its zoomer: right button one step back, Ctrl +
// right button back to the full view, dark blue rubber band and tracker.
void configureResultZoomer(QwtPlotZoomer *zoomer);
