#pragma once
// Saving a result plot: as a document or picture (PDF, SVG, PostScript, any image
// format this Qt can write) of the plot as it is shown, or as the plot data text
// file of its numbers (a name ending in ".txt"). One operation for every save
// button of the result windows; each passes its plot and where its numbers come from.

#include "files/grid.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class QwtPlot;
class QWidget;

// Where the numbers of a text export come from: a copy of the plotted data
// (coordinates in cm, values as shown), e.g. [plot] { return plot->GetZ(); }.
using PlotNumbers = std::function<VDOUB3()>;

// The save dialog's filters, in order: PDF, SVG, PostScript, one "Images (...)"
// entry listing the given formats (none when the list is empty), text; joined by ";;".
QString exportFilters(const QList<QByteArray> &imageFormats);

// Document size in mm: the plot widget's size in whole inches at the horizontal
// resolution dpiX (used for both sides); a resolution of 0 or less counts as 96.
QSizeF exportDocumentSize(const QSize &widgetPixels, int dpiX);

// Writes `plot` (or, for a name ending in ".txt", the numbers) to `name`, replacing
// any file of that name. Returns an empty string on success, otherwise the text to
// show the user; a failed export (a full disk included) leaves an existing file of
// that name untouched and no partial file behind.
QString exportPlotTo(const QString &name, QwtPlot *plot, int dpiX, const PlotNumbers &numbers);

// The save button: asks for the name (proposing "result.pdf"; cancelling does
// nothing), writes, and reports a failure in an "Ошибка!" box over `window`.
void exportPlot(QWidget *window, QwtPlot *plot, const PlotNumbers &numbers);
