/*
 * Builds the combined quality plot from both estimation results: each is read, converted to the
 * shown quantity and to cm, given a rebuilt grid, and handed to its own contour-only spectrogram
 * whose raster data spans only the area both grids cover. Both raster data keep pointers to G_main
 * and G_side, so these grids must be filled before the data are made and must outlive the plot
 * items. The zoomer is made after the replot and reads both raster data.
 */
#include "plots/plot_main_and_side.h"

#include "plots/LabelledSpectrogram.h"
#include "plots/color_map.h"
#include "plots/quality_plot_frame.h"
#include "plots/result_plot_frame.h"
#include "plots/spectrogram_data.h"
#include "plots/zoomer.h"
#include "wizard/messages.h"
#include "wizard/wizard_state.h"
#include "wizard/work_folders.h"

#include <algorithm>

using namespace quality_plot;

namespace {

// One contour-only set of labelled lines.
LabelledSpectrogram *contourSet(const QPen &pen)
{
    // Lines only, no image; each call makes its own colour map, so the two sets never share one.
    auto *s = new LabelledSpectrogram;
    s->SetBackdroundTransparentMode(false); // labels on a box of the canvas colour
    // A thread count of 0 leaves Qwt to choose the number of render threads; value() is only read
    // once the data are set.
    s->setRenderThreadCount(0);
    s->setDisplayMode(QwtPlotSpectrogram::ContourMode, true);
    s->setDisplayMode(QwtPlotSpectrogram::ImageMode, false);
    s->setColorMap(new ColorMap_Main_and_Side);
    s->setLabelPlacement(LabelledSpectrogram::N_PER_LEVEL | LabelledSpectrogram::AT_MIN_X);
    s->setDefaultContourPen(pen);
    return s;
}

} // namespace

Plot_Main_and_Side::Plot_Main_and_Side(QWidget *parent) : QwtPlot(parent)
{
    const WizardState &w = wizard;
    const QualityQuantity quantity = chosenQualityQuantity();
    VDOUB3 z_main = readEstimation(WorkFolder::MainMax);
    VDOUB3 z_side = readEstimation(WorkFolder::SideMax);
    toShownQuantity(z_side, quantity);
    toShownQuantity(z_main, quantity);
    scaleCoordinatesToCm(z_side);
    scaleCoordinatesToCm(z_main);
    G_main = gridOfResult(z_main, w.Nx_G_qual_main, w.Ny_G_qual_main);
    G_side = gridOfResult(z_side, w.Nx_G_qual_side, w.Ny_G_qual_side);
    const double Maximum_main = plotMaximum(z_main);
    const double Maximum_side = plotMaximum(z_side);
    // Both raster data get this shared top for their value range, so both sets share the range [0,
    // larger]; for example, maxima of 2.5 (main) and 0.8 (side) give [0, 2.5] for each. Each
    // result's own maximum goes to SetData.
    const double larger = std::max(Maximum_main, Maximum_side);

    d_spectrogram_main = contourSet(QPen(Qt::black, 2, Qt::SolidLine));
    // The constructor reads both grids at once to find their common extent, so G_main and G_side
    // must already be filled by gridOfResult.
    auto *mainData = new SpectrogramData_Main(&G_main, &G_side, larger);
    d_spectrogram_main->setData(mainData);
    d_spectrogram_main->attach(this);
    // z_main is moved in here and is empty afterwards; the data keep a pointer to the member grid.
    mainData->SetData(std::move(z_main), &G_main, Maximum_main);
    d_spectrogram_main->setContourLevels(w.contourLevels_main);

    // Attached second: its lines go over the main set's, and it draws the labels
    // of both sets once all lines are drawn.
    d_spectrogram_side = contourSet(QPen(Qt::red, 3, Qt::SolidLine));
    auto *sideData = new SpectrogramData_Side(&G_main, &G_side, larger);
    d_spectrogram_side->setData(sideData);
    d_spectrogram_side->attach(this);
    sideData->SetData(std::move(z_side), &G_side, Maximum_side);
    d_spectrogram_side->setContourLevels(w.contourLevels_side);

    QString title;
    // For any other quantity the title stays empty.
    if (quantity == QualityQuantity::Pressure)
        title = tesk::msg::kCombinedPressureTitle;
    if (quantity == QualityQuantity::Intensity)
        title = tesk::msg::kCombinedIntensityTitle;
    // The title is longer than the transverse window is wide: let it break.
    QwtText titleText(title, QwtText::RichText);
    titleText.setRenderFlags(Qt::AlignCenter | Qt::TextWordWrap);
    setTitle(titleText);

    // The axes show only the overlap of the two grids: main x from -2 to 5 and side x from -1 to 6
    // give an axis from -1 to 5.
    setAxisScale(QwtPlot::xBottom, std::max(G_main.Xmin, G_side.Xmin), std::min(G_main.Xmax, G_side.Xmax));
    setAxisScale(QwtPlot::yLeft, std::max(G_main.Ymin, G_side.Ymin), std::min(G_main.Ymax, G_side.Ymax));
    setPlaneAxisTitles(this);

    // The zoomer is made only after this replot, so it starts from the axis scales set above.
    replot();
    auto *zoomer = new MyZoomer_Main_and_Side(canvas());
    zoomer->setSpectrogramdata(mainData, sideData);
    finishResultPlot(this, zoomer);
}

// The spectrograms and their raster data go before the grids they read.
Plot_Main_and_Side::~Plot_Main_and_Side()
{
    // Members are destroyed only after this body has run, so deleting the items here is what
    // removes them while the grids still exist.
    detachItems(QwtPlotItem::Rtti_PlotItem, true);
}

VDOUB3 Plot_Main_and_Side::GetZ_main() const
{
    // The cast holds because the constructor gave this spectrogram a SpectrogramData_Main; the
    // result is returned by value.
    return static_cast<const SpectrogramData_Main *>(d_spectrogram_main->data())->GetZ();
}

VDOUB3 Plot_Main_and_Side::GetZ_side() const
{
    return static_cast<const SpectrogramData_Side *>(d_spectrogram_side->data())->GetZ();
}
