#include "plots/LabelledSpectrogram.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <qwt_plot.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>

namespace {

// Slots of the four extreme searches.
enum LabelPlacementIndex { AT_MIN_X_IDX = 0, AT_MAX_X_IDX, AT_MIN_Y_IDX, AT_MAX_Y_IDX, PLACEMENT_SIZE };

// Segments are spaced at least this many points apart, so short lines get no
// spaced label and long ones only a few.
constexpr int kMinLabelStep = 100;

} // namespace

LabelledSpectrogram::LabelledSpectrogram()
    : QwtPlotSpectrogram(QString()),
      labelFont_(QStringLiteral("Helvetica"), 8, QFont::Bold, false),
      labelBackground_(Qt::NoBrush),
      labelsPerContourLevel_(2),
      labelMargin_(15),
      labelPlacement_(AT_MAX_Y),
      noBackground_(false)
{
}

LabelledSpectrogram::~LabelledSpectrogram() = default;

void LabelledSpectrogram::setLabelPlacement(unsigned int placement)
{
    labelPlacement_ = placement;
}

void LabelledSpectrogram::SetBackdroundTransparentMode(bool on)
{
    noBackground_ = on;
}

QVector<int> contourLabelSegments(const QPolygonF &lines, unsigned int placement, int perLevel,
                                  const QRect &labelArea,
                                  const std::function<QPoint(const QPointF &)> &toDevice)
{
    QVector<int> chosen;
    const int n = lines.size();

    if ((placement & LabelledSpectrogram::N_PER_LEVEL) && perLevel > 0) {
        int step = (n / 2) / perLevel;
        if (step % 2 != 0)
            --step; // keep k on the first point of a segment
        if (step < kMinLabelStep)
            step = kMinLabelStep;
        for (int k = step; k < n - 1; k += 2 * step)
            chosen << k;
    }

    int idx[PLACEMENT_SIZE] = {-1, -1, -1, -1};
    double testValue[PLACEMENT_SIZE] = {0.0, 0.0, 0.0, 0.0};
    const unsigned int bits[PLACEMENT_SIZE] = {LabelledSpectrogram::AT_MIN_X, LabelledSpectrogram::AT_MAX_X,
                                               LabelledSpectrogram::AT_MIN_Y, LabelledSpectrogram::AT_MAX_Y};
    if (placement & (LabelledSpectrogram::AT_MIN_X | LabelledSpectrogram::AT_MAX_X |
                     LabelledSpectrogram::AT_MIN_Y | LabelledSpectrogram::AT_MAX_Y)) {
        for (int k = 0; k < n; k += 2) {
            const QPointF &p = lines[k];
            if (!labelArea.contains(toDevice(p)))
                continue;
            for (int s = 0; s < PLACEMENT_SIZE; ++s) {
                if (!(placement & bits[s]))
                    continue;
                const double v = (s == AT_MIN_X_IDX || s == AT_MAX_X_IDX) ? p.x() : p.y();
                const bool beats = (s == AT_MIN_X_IDX || s == AT_MIN_Y_IDX) ? v < testValue[s]
                                                                           : v > testValue[s];
                if (idx[s] == -1 || beats) {
                    idx[s] = k;
                    testValue[s] = v;
                }
            }
        }
    }
    for (int s = 0; s < PLACEMENT_SIZE; ++s)
        if (idx[s] != -1 && idx[s] + 1 < n)
            chosen << idx[s];
    return chosen;
}

bool labelBoxesOverlap(const QPolygonF &a, const QPolygonF &b)
{
    // Separating axes: two convex shapes are apart when their shadows on the
    // normal of one of their edges do not overlap.
    for (const QPolygonF *shape : {&a, &b}) {
        const int n = shape->size();
        for (int i = 0; i < n; ++i) {
            const QPointF edge = shape->at((i + 1) % n) - shape->at(i);
            const QPointF normal(-edge.y(), edge.x());
            if (normal.isNull())
                continue;
            double minA = 0, maxA = 0, minB = 0, maxB = 0;
            for (int k = 0; k < a.size(); ++k) {
                const double v = QPointF::dotProduct(a[k], normal);
                minA = k ? std::min(minA, v) : v;
                maxA = k ? std::max(maxA, v) : v;
            }
            for (int k = 0; k < b.size(); ++k) {
                const double v = QPointF::dotProduct(b[k], normal);
                minB = k ? std::min(minB, v) : v;
                maxB = k ? std::max(maxB, v) : v;
            }
            if (maxA <= minB || maxB <= minA)
                return false;
        }
    }
    return !a.isEmpty() && !b.isEmpty();
}

double contourLabelAngle(const QPointF &first, const QPointF &second)
{
    const double dx = second.x() - first.x();
    const double dy = second.y() - first.y();
    double angle = std::atan2(dy, dx) * (-180.0 / M_PI);
    if (dx < 0)
        angle -= 180.0;
    return angle;
}

void LabelledSpectrogram::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                               const QRectF &canvasRect) const
{
    // The library may draw no contour lines at all (nothing of the data in view);
    // then no label of an earlier drawing may stand in this one.
    placedLabels_.clear();
    canvasRect_ = canvasRect;
    QwtPlotSpectrogram::draw(painter, xMap, yMap, canvasRect);
    canvasRect_ = QRectF();
    if (labelledSpectrogramFollows())
        return;
    // The last labelled set on the plot: every set's lines are drawn now, so the
    // labels of all of them go on top, each box hiding whatever line runs beneath.
    if (const QwtPlot *p = plot()) {
        for (const QwtPlotItem *item : p->itemList()) {
            if (const auto *other = dynamic_cast<const LabelledSpectrogram *>(item);
                other && other != this && other->isVisible())
                other->paintLabels(painter);
            if (item == this)
                break;
        }
    }
    paintLabels(painter);
}

bool LabelledSpectrogram::labelledSpectrogramFollows() const
{
    const QwtPlot *p = plot();
    if (!p)
        return false;
    const QwtPlotItemList &items = p->itemList();
    const int self = items.indexOf(const_cast<LabelledSpectrogram *>(this));
    if (self < 0)
        return false;
    return std::any_of(items.cbegin() + self + 1, items.cend(), [](const QwtPlotItem *item) {
        const auto *other = dynamic_cast<const LabelledSpectrogram *>(item);
        return other && other->isVisible();
    });
}

void LabelledSpectrogram::paintLabels(QPainter *painter) const
{
    if (placedLabels_.isEmpty())
        return;
    painter->save();
    if (noBackground_) {
        painter->setBackgroundMode(Qt::TransparentMode);
    } else if (labelBackground_ != QBrush(Qt::NoBrush)) {
        painter->setBrush(labelBackground_);
    } else if (const QwtPlot *p = plot()) {
        painter->setBrush(p->canvasBackground());
    }
    for (const PlacedLabel &label : placedLabels_) {
        painter->save();
        painter->setFont(label.font);
        painter->translate(label.anchor);
        painter->rotate(label.angle);
        painter->translate(label.centre);
        painter->setPen(Qt::NoPen);
        painter->drawRect(label.rect);
        painter->setPen(label.pen);
        painter->drawText(QPoint(0, 0), label.text);
        painter->restore();
    }
    painter->restore();
}

void LabelledSpectrogram::drawContourLines(QPainter *painter, const QwtScaleMap &xMap,
                                           const QwtScaleMap &yMap,
                                           const QwtRasterData::ContourLines &contourLines) const
{
    QwtPlotSpectrogram::drawContourLines(painter, xMap, yMap, contourLines);
    placedLabels_.clear();
    if (labelPlacement_ == NO_LABELS)
        return;

    // Whole device pixels, truncated toward zero.
    const auto toDevice = [&](const QPointF &p) {
        return QPoint(static_cast<int>(xMap.transform(p.x())), static_cast<int>(yMap.transform(p.y())));
    };
    // The labels keep their size relative to the plot on every device. The export
    // renders the plot's screen layout through a painter scaled by the device's
    // resolution over the screen's, so a font resolved at the device's own
    // resolution would come out that much larger again (3 times at 300 dpi).
    QFont font = labelFont_;
    if (const QPaintDevice *device = painter->device()) {
        const QwtPlot *p = plot();
        const int screenDpi = p ? p->logicalDpiY() : device->logicalDpiY();
        if (device->logicalDpiY() > 0 && screenDpi != device->logicalDpiY())
            font.setPointSizeF(labelFont_.pointSizeF() * screenDpi / device->logicalDpiY());
    }
    const QFontMetrics metrics(font, painter->device());

    // Labels already on the plot in this drawing: those of the labelled
    // spectrograms drawn before this one (the plot draws its items in list order).
    QVector<QPolygonF> taken;
    if (const QwtPlot *p = plot()) {
        for (const QwtPlotItem *item : p->itemList()) {
            if (item == this)
                break;
            if (const auto *other = dynamic_cast<const LabelledSpectrogram *>(item); other && other->isVisible())
                for (const PlacedLabel &label : other->placedLabels_)
                    taken << label.box;
        }
    }

    // Where labels can be seen: the plot's canvas, in the units the maps give
    // (on screen nearly the painter's window; in an export a part of the page).
    // Drawn outside a plot's drawing, the painter's window in those units.
    const QRect visible = canvasRect_.isValid()
                              ? canvasRect_.toRect()
                              : painter->worldTransform().inverted().mapRect(painter->window());
    const QRect labelArea = visible.adjusted(labelMargin_, labelMargin_, -labelMargin_, -labelMargin_);

    const QList<double> levels = contourLevels();
    for (const double level : levels) {
        QPen pen = defaultContourPen();
        if (pen.style() == Qt::NoPen)
            pen = contourPen(level);
        if (pen.style() == Qt::NoPen)
            continue;

        QString labelText;
        labelText.setNum(level, 'g', 6);
        const QRect labelRect = metrics.boundingRect(labelText);
        const QPoint labelCentre(-labelRect.width() / 2, labelRect.height() / 3);

        const QPolygonF allLines = contourLines.value(level);
        const QVector<int> segments =
            contourLabelSegments(allLines, labelPlacement_, labelsPerContourLevel_, labelArea, toDevice);
        // A label keeps this much room to every other one, so that two labels never
        // read as one longer number.
        const int gap = std::max(1, labelRect.height() / 4);
        for (const int k : segments) {
            const QPointF &first = allLines[k];
            const QPointF &second = allLines[k + 1];
            const double angle = contourLabelAngle(first, second);
            QTransform frame;
            frame.translate(toDevice(first).x(), toDevice(first).y());
            frame.rotate(angle);
            frame.translate(labelCentre.x(), labelCentre.y());
            const QPolygonF box = frame.map(QPolygonF(QRectF(labelRect)));
            const QPolygonF room = frame.map(QPolygonF(QRectF(labelRect.adjusted(-gap, -gap, gap, gap))));
            // A label cut by the canvas edge would show part of its number ("9" of
            // "0.9"), and one that would run into another label reads as one number
            // with it: neither is drawn.
            if (!QRectF(visible).contains(box.boundingRect())
                || std::any_of(taken.cbegin(), taken.cend(),
                               [&room](const QPolygonF &other) { return labelBoxesOverlap(room, other); }))
                continue;
            taken << box;
            placedLabels_ << PlacedLabel{box, toDevice(first), angle, labelCentre, labelRect, labelText, pen, font};
        }
    }
    // Drawn by its plot, the item paints its labels once every labelled set has
    // drawn its lines (draw()); drawn on its own, over its lines right away.
    if (!canvasRect_.isValid())
        paintLabels(painter);
}
