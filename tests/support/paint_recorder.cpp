/*
 * A QPaintDevice whose engine records each draw call as a PaintOp instead of making pixels.
 * PaintRecorder owns a RecordingEngine and hands it out from paintEngine(), so a QPainter opened
 * on the recorder sends its calls here. Each op takes the painter's pen, brush and transform as
 * they are at that call. Integer overloads and polylines are converted and routed through the
 * float line and rect methods; pixmaps, images, paths and other polygon modes become Other. ops()
 * exposes the list until clear() empties it.
 */
#include "paint_recorder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace tesk_test {

namespace {

class RecordingEngine : public QPaintEngine {
public:
    // Declaring every feature lets QPainter pass its primitives to this engine as they are, rather
    // than emulating features the engine lacks.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    QList<PaintOp> ops;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State is not tracked here; make() reads it from the painter at each draw.
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { add(PaintOp::Other); }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        add(PaintOp::Other);
    }

    void drawLines(const QLineF *lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            PaintOp op = make(PaintOp::Line);
            // Lines are stored mapped through the transform, so they are in device coordinates.
            // Rects and text origins stay in logical coordinates.
            op.line = op.transform.map(lines[i]);
            ops << op;
        }
    }
    void drawLines(const QLine *lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }
    void drawPolygon(const QPointF *points, int n, PolygonDrawMode mode) override
    {
        // Only polylines become lines. An n-point polyline gives n-1 segments, so 3 points give 2
        // Line ops; one point gives none.
        if (mode != PolylineMode) {
            add(PaintOp::Other);
            return;
        }
        for (int i = 0; i + 1 < n; ++i) {
            const QLineF l(points[i], points[i + 1]);
            drawLines(&l, 1);
        }
    }
    void drawPolygon(const QPoint *points, int n, PolygonDrawMode mode) override
    {
        QPolygonF p;
        for (int i = 0; i < n; ++i)
            p << QPointF(points[i]);
        drawPolygon(p.constData(), n, mode);
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            PaintOp op = make(PaintOp::Rect);
            op.rect = rects[i];
            ops << op;
        }
    }
    void drawRects(const QRect *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawPath(const QPainterPath &) override { add(PaintOp::Other); }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        PaintOp op = make(PaintOp::Text);
        op.text = item.text();
        op.origin = p;
        op.font = item.font();
        ops << op;
    }

private:
    PaintOp make(PaintOp::Kind kind) const
    {
        PaintOp op;
        op.kind = kind;
        // painter() is null outside an active painter, and then pen, brush and transform keep
        // their defaults.
        if (const QPainter *p = painter()) {
            op.pen = p->pen();
            op.brush = p->brush();
            op.transform = p->transform();
        }
        return op;
    }
    void add(PaintOp::Kind kind) { ops << make(kind); }
};

} // namespace

double PaintOp::rotation() const
{
    // This is the angle of the mapped x axis. A 90° rotation has m11 = 0 and m12 = 1, and atan2(1,
    // 0) gives 90. Because y grows downward on screen, the angle is clockwise.
    return std::atan2(transform.m12(), transform.m11()) * 180.0 / M_PI;
}

PaintRecorder::PaintRecorder(QSize size, int dpi)
    : m_size(size), m_dpi(dpi), m_engine(std::make_unique<RecordingEngine>())
{
}

PaintRecorder::~PaintRecorder() = default;

QPaintEngine *PaintRecorder::paintEngine() const
{
    return m_engine.get();
}

const QList<PaintOp> &PaintRecorder::ops() const
{
    // The cast holds because the constructor always creates a RecordingEngine.
    return static_cast<RecordingEngine *>(m_engine.get())->ops;
}

QList<PaintOp> PaintRecorder::ops(PaintOp::Kind kind) const
{
    QList<PaintOp> out;
    for (const PaintOp &op : ops())
        if (op.kind == kind)
            out << op;
    return out;
}

void PaintRecorder::clear()
{
    static_cast<RecordingEngine *>(m_engine.get())->ops.clear();
}

int PaintRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres come from pixels and dpi: 400 px at 96 dpi gives 400 × 25.4 / 96 = 105.83,
        // rounded to 106.
        return qRound(m_size.width() * 25.4 / m_dpi);
    case PdmHeightMM:
        return qRound(m_size.height() * 25.4 / m_dpi);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    // Metrics not listed above give 0.
    return 0;
}

} // namespace tesk_test
