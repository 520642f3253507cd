#include "plots/plot.h"

#include "plots/color_map.h"
#include "files/read_from_file.h"
#include "plots/result_plot_frame.h"
#include "plots/spectrogram_data.h"
#include "plots/zoomer.h"
#include "wizard/messages.h"
#include "wizard/wizard_state.h"

#include <qwt_plot_layout.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_spectrogram.h>

namespace {

// The file holds the pressure modulus relative to the pressure on the element.
double plotted(FieldQuantity q, double v)
{
    switch (q) {
    case FieldQuantity::Pressure:
        return v * wizard.initpres / 1000000;
    case FieldQuantity::Intensity:
        return wizard.initpres * wizard.initpres / 2 / wizard.ro / wizard.c * v * v / 10000;
    case FieldQuantity::DlIntensity:
        return v * v;
    default:
        return v;
    }
}

QString titleOf(FieldQuantity q)
{
    switch (q) {
    case FieldQuantity::DlPressure:
        return tesk::msg::kDlPressureTitle;
    case FieldQuantity::Pressure:
        return tesk::msg::kPressureTitle;
    case FieldQuantity::Intensity:
        return tesk::msg::kIntensityTitle;
    case FieldQuantity::DlIntensity:
        return tesk::msg::kDlIntensityTitle;
    default:
        return QString();
    }
}

} // namespace

void toPlotted(VDOUB3 &z, FieldQuantity q)
{
    if (z.size() == 3)
        for (VDOUB &row : z[2])
            for (double &v : row)
                v = plotted(q, v);
    scaleCoordinatesToCm(z);
}

Plot::Plot(QWidget *parent) : QwtPlot(parent)
{
    const FieldQuantity q = chosenFieldQuantity();
    VDOUB3 z; // no quantity chosen: nothing to show
    if (q != FieldQuantity::None)
        z = read_from_file(wizard.file_to_calc, wizard.Nx_G, wizard.Ny_G);
    toPlotted(z, q);
    G = gridOfResult(z, wizard.Nx_G, wizard.Ny_G);
    const double maximum = maximumOfResult(z);

    d_spectrogram = new QwtPlotSpectrogram(QString());
    d_spectrogram->setRenderThreadCount(0); // as many threads as processors
    d_spectrogram->setColorMap(new ColorMap);
    auto *data = new SpectrogramData(&G, maximum);
    d_spectrogram->setData(data);
    d_spectrogram->attach(this);
    data->SetData(std::move(z), &G, maximum); // the plot keeps no copy of its own

    // The long titles wrap instead of being cut at the sides of a narrow window.
    QwtText title(titleOf(q), QwtText::AutoText);
    title.setRenderFlags(Qt::AlignCenter | Qt::TextWordWrap);
    setTitle(title);

    showColourBar(this, d_spectrogram, new ColorMap);

    setAxisScale(QwtPlot::xBottom, G.Xmin, G.Xmax);
    setAxisScale(QwtPlot::yLeft, G.Ymin, G.Ymax);
    plotLayout()->setAlignCanvasToScales(true);
    setPlaneAxisTitles(this);

    replot(); // the zoomer takes the area shown now as its base view
    auto *zoomer = new MyZoomer(canvas());
    zoomer->setSpectrogramdata(data);

    auto *panner = new QwtPlotPanner(canvas());
    panner->setAxisEnabled(QwtPlot::yRight, false); // the colour bar stays
    panner->setMouseButton(Qt::MiddleButton);

    finishResultPlot(this, zoomer);
}

// The spectrogram and its raster data go before the grid they read.
Plot::~Plot()
{
    detachItems(QwtPlotItem::Rtti_PlotItem, true);
}

VDOUB3 Plot::GetZ() const
{
    return static_cast<const SpectrogramData *>(d_spectrogram->data())->GetZ();
}
