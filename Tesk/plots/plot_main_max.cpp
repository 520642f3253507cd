/*
 * Builds the single quality plot from the result that w.is_side selects, the side maximum or the
 * main maximum. The values are converted to the shown quantity and to cm, and a grid is rebuilt
 * from the plotted nodes. One spectrogram then shows them as a colour image with labelled contour
 * lines, together with a colour bar and a zoomer. The raster data keep a pointer to the member G,
 * so the grid must be filled before the data are made and must outlive them.
 */
#include "plots/plot_main_max.h"

#include "plots/LabelledSpectrogram.h"
#include "plots/color_map.h"
#include "plots/quality_plot_frame.h"
#include "plots/result_plot_frame.h"
#include "plots/spectrogram_data.h"
#include "plots/zoomer.h"
#include "wizard/messages.h"
#include "wizard/wizard_state.h"
#include "wizard/work_folders.h"


using namespace quality_plot;

Plot_main_max::Plot_main_max(QWidget *parent) : QwtPlot(parent)
{
    const WizardState &w = wizard;
    const bool side = w.is_side;
    const QualityQuantity quantity = chosenQualityQuantity();
    VDOUB3 z = readEstimation(side ? WorkFolder::SideMax : WorkFolder::MainMax);
    toShownQuantity(z, quantity);
    scaleCoordinatesToCm(z);
    G = gridOfResult(z, w.Nx_G_qual, w.Ny_G_qual);
    // Values that are not numbers are skipped here; with no positive finite value the top is 1.0.
    const double Maximum = plotMaximum(z);

    d_spectrogram = new LabelledSpectrogram;
    d_spectrogram->setLabelPlacement(LabelledSpectrogram::N_PER_LEVEL | LabelledSpectrogram::AT_MIN_X);
    // Unlike the combined plot, labels here have a transparent backdrop over the colour image.
    d_spectrogram->SetBackdroundTransparentMode(true);
    d_spectrogram->setRenderThreadCount(0);
    d_spectrogram->setDisplayMode(QwtPlotSpectrogram::ContourMode, true);
    d_spectrogram->setColorMap(new ColorMap_main_max);
    // The constructor reads G's extent immediately, which is why gridOfResult has to come first.
    auto *data = new SpectrogramData_main_max(&G, Maximum);
    d_spectrogram->setData(data);
    d_spectrogram->attach(this);
    // z is moved in and is empty from here on.
    data->SetData(std::move(z), &G, Maximum);
    d_spectrogram->setContourLevels(w.contourLevels);

    QString title;
    if (quantity == QualityQuantity::Pressure)
        title = side ? tesk::msg::kSidePressureTitle : tesk::msg::kMainPressureTitle;
    if (quantity == QualityQuantity::Intensity)
        title = side ? tesk::msg::kSideIntensityTitle : tesk::msg::kMainIntensityTitle;
    setTitle(QwtText(title, QwtText::RichText));

    // The bar reads the data's value range [0, Maximum], so it comes after the data are set; the
    // axis gets a colour map of its own.
    showColourBar(this, d_spectrogram, new ColorMap_main_max);

    setAxisScale(QwtPlot::xBottom, G.Xmin, G.Xmax);
    setAxisScale(QwtPlot::yLeft, G.Ymin, G.Ymax);
    setPlaneAxisTitles(this);

    replot();
    auto *zoomer = new MyZoomer(canvas());
    zoomer->setSpectrogramdata(data);
    finishResultPlot(this, zoomer);
}

// The spectrogram and its raster data go before the grid they read.
Plot_main_max::~Plot_main_max()
{
    // This runs before the member G is destroyed, which keeps the raster data from outliving their
    // grid.
    detachItems(QwtPlotItem::Rtti_PlotItem, true);
}

VDOUB3 Plot_main_max::GetZ() const
{
    return static_cast<const SpectrogramData_main_max *>(d_spectrogram->data())->GetZ();
}
