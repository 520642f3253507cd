/*
 * Two Qwt zoomers whose tracker text is the library's own coordinate text with the raster value at
 * the cursor appended, both passed through one helper that adds the translucent backdrop. The
 * raster pointers start null and are only stored, not owned; until a setter runs, the tracker
 * shows coordinates alone. A free function gives any zoomer the shared mouse buttons and pens.
 */
#include "plots/zoomer.h"

#include "plots/spectrogram_data.h"

#include <QBrush>
#include <QColor>
#include <QPen>

namespace {

// The library's coordinates, an optional appended text, on a backdrop that keeps
// the text readable over the image.
QwtText withBackdrop(QwtText text, const QString &appended)
{
    if (!appended.isEmpty())
        text.setText(text.text() + appended, QwtText::AutoText);
    // Alpha 200 of 255 lets the image show faintly through the label.
    text.setBackgroundBrush(QBrush(QColor(255, 255, 255, 200)));
    return text;
}

} // namespace

MyZoomer::MyZoomer(QWidget *canvas) : QwtPlotZoomer(canvas, true)
{
    // AlwaysOn shows the tracker whenever the cursor is over the canvas, not only while a rubber
    // band is dragged.
    setTrackerMode(QwtPicker::AlwaysOn);
}
MyZoomer::~MyZoomer() = default;

void MyZoomer::setSpectrogramdata(SpectrogramData *data) { d_spectrogramdata = data; }
void MyZoomer::setSpectrogramdata(SpectrogramData_main_max *data) { d_spectrogramdata = data; }

QwtText MyZoomer::trackerTextF(const QPointF &pos) const
{
    QString appended;
    if (d_spectrogramdata)
        appended = QString::asprintf(" (%f)", d_spectrogramdata->value(pos.x(), pos.y()));
    return withBackdrop(QwtPlotZoomer::trackerTextF(pos), appended);
}

MyZoomer_Main_and_Side::MyZoomer_Main_and_Side(QWidget *canvas) : QwtPlotZoomer(canvas, true)
{
    setTrackerMode(QwtPicker::AlwaysOn);
}
MyZoomer_Main_and_Side::~MyZoomer_Main_and_Side() = default;

void MyZoomer_Main_and_Side::setSpectrogramdata(SpectrogramData_Main *main,
                                                SpectrogramData_Side *side)
{
    d_spectrogramdata_main = main;
    d_spectrogramdata_side = side;
}

QwtText MyZoomer_Main_and_Side::trackerTextF(const QPointF &pos) const
{
    QString appended;
    // With only one source set, the tracker shows bare coordinates rather than half of the pair.
    if (d_spectrogramdata_main && d_spectrogramdata_side)
        appended = QString::asprintf(" (M = %f, S = %f)",
                                     d_spectrogramdata_main->value(pos.x(), pos.y()),
                                     d_spectrogramdata_side->value(pos.x(), pos.y()));
    return withBackdrop(QwtPlotZoomer::trackerTextF(pos), appended);
}

void configureResultZoomer(QwtPlotZoomer *zoomer)
{
    zoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ControlModifier);
    zoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::RightButton);
    zoomer->setRubberBandPen(QPen(Qt::darkBlue));
    zoomer->setTrackerPen(QPen(Qt::darkBlue));
}
