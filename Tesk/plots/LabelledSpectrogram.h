#pragma once
// A spectrogram that writes each contour level's value onto its lines: after
// the library has drawn the lines, a few labels per level are placed on chosen
// segments, each turned to run along its segment. A label whose box would
// overlap the box of a label already drawn on the plot (of any level, or of a
// labelled spectrogram drawn earlier), or would be cut by the edge of the
// plot's canvas, is left out, so that every label drawn reads as its level.
// On a plot with several labelled spectrograms the labels of all of them go
// over the lines of all of them, so that no line of one set runs through a
// label of another.

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>

#include <functional>

#include <qwt_plot_spectrogram.h>

class LabelledSpectrogram : public QwtPlotSpectrogram {
public:
    // Where labels go; the flags combine by bitwise or.
    enum LabelPlacementFlags : unsigned int {
        NO_LABELS = 0,
        N_PER_LEVEL = 1, // labelsPerContourLevel_ segments spread over the level's list
        AT_MIN_X = 2,    // the segment starting furthest left inside the label area
        AT_MAX_X = 4,    // ... furthest right
        AT_MIN_Y = 8,    // ... lowest y (plot coordinates)
        AT_MAX_Y = 16,   // ... highest y
    };

    LabelledSpectrogram();
    ~LabelledSpectrogram() override;

    void setLabelPlacement(unsigned int placement);
    unsigned int labelPlacement() const { return labelPlacement_; }

    // Transparent mode: the label boxes get no brush of ours, so the lines and
    // the image beneath stay visible around the text.
    void SetBackdroundTransparentMode(bool on);
    bool backdroundTransparentMode() const { return noBackground_; }

    // Draws the item. The labels it places are kept until its next drawing: the
    // labelled spectrograms drawn after it on the same plot keep their labels off
    // these, and the last of them paints the labels of all, over every set's lines.
    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;

protected:
    void drawContourLines(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QwtRasterData::ContourLines &contourLines) const override;

private:
    // A label placed in the latest drawing: its text, centred on `anchor` and
    // turned by `angle`, over its box `rect` (in the text's own frame).
    struct PlacedLabel {
        QPolygonF box; // `rect` in the painter's coordinates of that drawing
        QPoint anchor;
        double angle;
        QPoint centre;
        QRect rect;
        QString text;
        QPen pen;
        QFont font;
    };

    // Whether another visible labelled spectrogram of the plot is drawn after this one.
    bool labelledSpectrogramFollows() const;
    // Paints the placed labels, each text over its box.
    void paintLabels(QPainter *painter) const;

    QFont labelFont_;
    QBrush labelBackground_;
    int labelsPerContourLevel_;
    int labelMargin_;
    unsigned int labelPlacement_;
    bool noBackground_;
    // The labels of this item's latest drawing.
    mutable QVector<PlacedLabel> placedLabels_;
    // The plot's canvas while the item is drawn by its plot; invalid otherwise.
    // While it is valid the labels are placed, not painted: draw() paints them.
    mutable QRectF canvasRect_;
};

// Whether two label boxes (convex quadrilaterals, possibly turned) share more
// than a border.
bool labelBoxesOverlap(const QPolygonF &a, const QPolygonF &b);

// The segments of one level that get a label: start indices into `lines` (whose
// points pair up as segment ends 0-1, 2-3, ...), spaced ones first, then the
// extremes in the order smallest x, largest x, smallest y, largest y. The
// extremes only consider segments whose first point, mapped by `toDevice` (and
// truncated to whole pixels), lies in `labelArea`, border included; ties keep
// the earlier segment. A segment chosen twice is listed twice.
QVector<int> contourLabelSegments(const QPolygonF &lines, unsigned int placement, int perLevel,
                                  const QRect &labelArea,
                                  const std::function<QPoint(const QPointF &)> &toDevice);

// Rotation in degrees (clockwise on screen, as QPainter::rotate takes it) of the
// label of the segment from `first` to `second` in plot coordinates. A segment
// running leftwards is turned a further half circle so its text is not upside down.
double contourLabelAngle(const QPointF &first, const QPointF &second);
