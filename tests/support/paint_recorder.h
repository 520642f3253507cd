#pragma once
// A paint device that records what is drawn on it instead of making pixels:
// lines with their pen, rectangles with their pen and brush, and texts with the
// painter's transform at the time. Plot items and whole plots (through
// QwtPlotRenderer::render) can be drawn on it to check what went where, in which
// colour and in which order.

#include <QBrush>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>

namespace tesk_test {

struct PaintOp {
    enum Kind { Line, Rect, Text, Other };
    Kind kind = Other;
    QPen pen;
    QBrush brush;
    QTransform transform; // painter's world transform at the call
    QLineF line;          // Line: device coordinates
    QRectF rect;          // Rect: logical coordinates
    QString text;         // Text
    QPointF origin;       // Text: baseline origin, logical coordinates
    QFont font;           // Text

    // Where the text's baseline origin lands on the device, and its rotation
    // in degrees (clockwise on screen).
    QPointF deviceOrigin() const { return transform.map(origin); }
    double rotation() const;
};

class PaintRecorder : public QPaintDevice {
public:
    explicit PaintRecorder(QSize size = QSize(400, 400), int dpi = 96);
    ~PaintRecorder() override;

    QPaintEngine *paintEngine() const override;
    const QList<PaintOp> &ops() const;
    QList<PaintOp> ops(PaintOp::Kind kind) const;
    void clear();

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace tesk_test
