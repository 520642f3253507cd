// Draws the two help pictures of the region window: how the transverse plane
// (help_poper.png, 612 x 544) and the axial plane (help_prodol.png, 648 x 537)
// are chosen. Run through scripts/draw-help-pictures.sh, which writes them into
// dist/app, from where the build copies them beside tesk.
//
// Usage: draw_help_pictures <output folder>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextDocument>

#include <cmath>
#include <cstdio>

namespace {

const QColor kInk(30, 30, 30);
const QColor kBowl(238, 81, 74);
const QColor kElement(42, 112, 182);
const QColor kPlane(78, 186, 111, 120);
const QColor kPlaneEdge(40, 130, 70);
const QColor kDim(0, 80, 160);

QFont font(int px, bool bold = false, bool italic = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void arrowHead(QPainter &p, QPointF tip, QPointF from, double size = 9)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * size + n * size * 0.4 << tip - u * size - n * size * 0.4;
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.restore();
}

void arrow(QPainter &p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    arrowHead(p, to, from);
}

// A dimension line with heads at both ends.
void dimension(QPainter &p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    arrowHead(p, a, b, 7);
    arrowHead(p, b, a, 7);
}

// A symbol with a subscript, e.g. ("z", "0"), drawn with its baseline at `at`.
void symbol(QPainter &p, QPointF at, const QString &sym, const QString &sub = {}, int px = 16)
{
    p.setFont(font(px, false, true));
    p.drawText(at, sym);
    if (sub.isEmpty())
        return;
    const double w = p.fontMetrics().horizontalAdvance(sym);
    p.setFont(font(px * 2 / 3, false, true));
    p.drawText(at + QPointF(w + 1, px * 0.3), sub);
}

// A paragraph of rich text (for the subscripts) wrapped into `box`.
void text(QPainter &p, QRectF box, const QString &html, int px = 13)
{
    QTextDocument doc;
    doc.setDefaultFont(font(px));
    doc.setTextWidth(box.width());
    doc.setHtml(QStringLiteral("<div style=\"color:#1e1e1e\">") + html + QStringLiteral("</div>"));
    p.save();
    p.translate(box.topLeft());
    doc.drawContents(&p, QRectF(0, 0, box.width(), box.height()));
    p.restore();
}

// The bowl seen from the side: an arc of the curvature circle between the hole
// and the rim, with a few elements on it. The apex is at `apex`, the axis runs
// to the right; `R` is the curvature radius in pixels.
void sideBowl(QPainter &p, QPointF apex, double R, double rimAngle, double holeAngle)
{
    const QPointF centre = apex + QPointF(R, 0);
    QPen pen(kBowl, 6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    for (int side : {-1, 1}) {
        QPainterPath path;
        for (int i = 0; i <= 40; ++i) {
            const double a = holeAngle + (rimAngle - holeAngle) * i / 40.0;
            const QPointF pt = centre + QPointF(-R * std::cos(a), side * R * std::sin(a));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.drawPath(path);
        p.setPen(QPen(kElement, 4, Qt::SolidLine, Qt::FlatCap));
        for (int k = 0; k < 4; ++k) {
            const double a = holeAngle + (rimAngle - holeAngle) * (k + 0.5) / 4.0;
            const QPointF c = centre + QPointF(-R * std::cos(a), side * R * std::sin(a));
            const QPointF t(std::sin(a), side * std::cos(a)); // along the arc
            const QPointF in = (centre - c) / R * 6.0; // on the concave side
            p.drawLine(c + in - t * 7, c + in + t * 7);
        }
        p.setPen(pen);
    }
}

// What both pictures start with: the white page with its title, and the side
// view of the bowl with its apex at `apex` (marked 0) and the axis z drawn to
// `axisEnd`.
void sideViewPage(QPainter &p, const QString &title, QPointF apex, double R, double axisEnd)
{
    const int width = p.device()->width();
    p.fillRect(0, 0, width, p.device()->height(), Qt::white);
    p.setPen(kInk);
    p.setFont(font(17, true));
    p.drawText(QRectF(0, 10, width, 26), Qt::AlignHCenter, title);

    sideBowl(p, apex, R, 0.62, 0.13);
    p.setPen(QPen(kInk, 1.5));
    const QPointF end(axisEnd, apex.y());
    arrow(p, apex, end);
    symbol(p, end + QPointF(2, 6), QStringLiteral("z"));
    symbol(p, apex + QPointF(-18, 18), QStringLiteral("0"), {}, 13);
}

void drawTransverse(QPainter &p)
{
    // Side view: the bowl, the axes z and y, the plane z = z0 seen edge-on as a
    // slanted rectangle, and the focus F on it.
    const QPointF apex(40, 170);
    const double R = 210;
    sideViewPage(p, QStringLiteral("Выбор поперечной плоскости расчета поля"), apex, R, 560);
    arrow(p, QPointF(40, 290), QPointF(40, 60));
    symbol(p, QPointF(46, 68), QStringLiteral("y"));

    const double z0 = 40 + R; // the plane through the centre of curvature
    QPolygonF plane;
    plane << QPointF(z0 - 28, 80) << QPointF(z0 + 28, 110) << QPointF(z0 + 28, 260) << QPointF(z0 - 28, 230);
    p.setPen(QPen(kPlaneEdge, 1.5));
    p.setBrush(kPlane);
    p.drawPolygon(plane);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kPlaneEdge, 0.8));
    for (int i = 1; i < 6; ++i) {
        const double f = i / 6.0;
        p.drawLine(QPointF(z0 - 28 + 56 * f, 80 + 30 * f), QPointF(z0 - 28 + 56 * f, 230 + 30 * f));
        p.drawLine(QPointF(z0 - 28, 80 + 150 * f), QPointF(z0 + 28, 110 + 150 * f));
    }
    p.setPen(kInk);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(z0, 150), 4.5, 4.5);
    p.setBrush(Qt::NoBrush);
    symbol(p, QPointF(z0 + 8, 146), QStringLiteral("F"));

    p.setPen(QPen(kDim, 1.2));
    dimension(p, QPointF(40, 310), QPointF(z0, 310));
    p.setPen(QPen(kDim, 0.8, Qt::DashLine));
    p.drawLine(QPointF(z0, 262), QPointF(z0, 318));
    p.setPen(kDim);
    symbol(p, QPointF((40 + z0) / 2 - 8, 304), QStringLiteral("z"), QStringLiteral("0"));

    // The plane seen along the axis: its grid of (2 Nx - 1) x (2 Ny - 1) nodes.
    const QPointF c(455, 380);
    const double step = 22;
    const int n = 3; // nodes from the centre to the edge, centre included
    const double half = (n - 1) * step;
    p.setPen(QPen(kPlaneEdge, 1.5));
    p.setBrush(kPlane);
    p.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1));
    arrow(p, c + QPointF(-half - 25, 0), c + QPointF(half + 35, 0));
    symbol(p, c + QPointF(half + 38, 5), QStringLiteral("x"));
    arrow(p, c + QPointF(0, half + 25), c + QPointF(0, -half - 35));
    symbol(p, c + QPointF(6, -half - 30), QStringLiteral("y"));
    p.setBrush(kPlaneEdge);
    p.setPen(Qt::NoPen);
    for (int i = -(n - 1); i <= n - 1; ++i)
        for (int j = -(n - 1); j <= n - 1; ++j)
            p.drawEllipse(c + QPointF(i * step, j * step), 3, 3);
    p.setBrush(Qt::NoBrush);

    p.setPen(QPen(kDim, 1.2));
    dimension(p, c + QPointF(0, half + 12), c + QPointF(half, half + 12));
    dimension(p, c + QPointF(half + 12, 0), c + QPointF(half + 12, -half));
    dimension(p, c + QPointF(-half, -half - 12), c + QPointF(-half + step, -half - 12));
    dimension(p, c + QPointF(-half - 12, half), c + QPointF(-half - 12, half - step));
    p.setPen(kDim);
    symbol(p, c + QPointF(half / 2 - 8, half + 30), QStringLiteral("R"), QStringLiteral("x"));
    symbol(p, c + QPointF(half + 18, -half / 2 + 5), QStringLiteral("R"), QStringLiteral("y"));
    symbol(p, c + QPointF(-half - 4, -half - 18), QStringLiteral("dr"), QStringLiteral("x"));
    symbol(p, c + QPointF(-half - 52, half - step / 2 + 5), QStringLiteral("dr"), QStringLiteral("y"));

    p.setPen(kInk);
    text(p, QRectF(20, 336, 330, 200),
         QStringLiteral("Плоскость расчета перпендикулярна оси решетки и отстоит от ее вершины "
                        "на <i>z</i><sub>0</sub>. Узлы сетки лежат симметрично относительно оси: "
                        "<i>N</i><sub>x</sub> и <i>N</i><sub>y</sub> — число точек от центра "
                        "до края, включая центр, так что по x получается 2<i>N</i><sub>x</sub> − 1 "
                        "узлов с шагом <i>dr</i><sub>x</sub>, по y — 2<i>N</i><sub>y</sub> − 1 "
                        "узлов с шагом <i>dr</i><sub>y</sub>.<br>"
                        "Полуширины <i>R</i><sub>x</sub> = (<i>N</i><sub>x</sub> − 1)·<i>dr</i><sub>x</sub> "
                        "и <i>R</i><sub>y</sub> = (<i>N</i><sub>y</sub> − 1)·<i>dr</i><sub>y</sub> "
                        "программа считает сама.<br>"
                        "Фокус <i>F</i> задается координатами x, y, z; все длины — в см."));
}

void drawAxial(QPainter &p)
{
    // Side view: the plane contains the axis and runs from z_min to z_max,
    // from -R to R across the axis.
    const QPointF apex(40, 200);
    const double R = 230;
    sideViewPage(p, QStringLiteral("Выбор аксиальной плоскости расчета поля"), apex, R, 610);

    const double zmin = 40 + R / 2, zmax = 40 + 3 * R / 2, half = 66;
    const int nz = 9, nr = 3;
    p.setPen(QPen(kPlaneEdge, 1.5));
    p.setBrush(kPlane);
    p.drawRect(QRectF(zmin, 200 - half, zmax - zmin, 2 * half));
    p.setBrush(Qt::NoBrush);
    p.setBrush(kPlaneEdge);
    p.setPen(Qt::NoPen);
    const double dz = (zmax - zmin) / (nz - 1), dr = half / (nr - 1);
    for (int i = 0; i < nz; ++i)
        for (int j = -(nr - 1); j <= nr - 1; ++j)
            p.drawEllipse(QPointF(zmin + i * dz, 200 + j * dr), 2.5, 2.5);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(40 + R, 200), 4.5, 4.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(kInk);
    symbol(p, QPointF(40 + R + 6, 194), QStringLiteral("F"));

    p.setPen(QPen(kDim, 1.2));
    dimension(p, QPointF(40, 300), QPointF(zmin, 300));
    dimension(p, QPointF(40, 330), QPointF(zmax, 330));
    dimension(p, QPointF(zmax + 14, 200), QPointF(zmax + 14, 200 - half));
    dimension(p, QPointF(zmin, 200 - half - 12), QPointF(zmin + dz, 200 - half - 12));
    dimension(p, QPointF(zmin - 12, 200 + half), QPointF(zmin - 12, 200 + half - dr));
    p.setPen(QPen(kDim, 0.8, Qt::DashLine));
    p.drawLine(QPointF(zmin, 200 + half), QPointF(zmin, 306));
    p.drawLine(QPointF(zmax, 200 + half), QPointF(zmax, 336));
    p.setPen(kDim);
    symbol(p, QPointF((40 + zmin) / 2 - 12, 294), QStringLiteral("z"), QStringLiteral("min"));
    symbol(p, QPointF((40 + zmax) / 2 - 12, 324), QStringLiteral("z"), QStringLiteral("max"));
    symbol(p, QPointF(zmax + 20, 200 - half / 2 + 5), QStringLiteral("R"));
    symbol(p, QPointF(zmin + 2, 200 - half - 18), QStringLiteral("dz"));
    symbol(p, QPointF(zmin - 40, 200 + half - dr / 2 + 5), QStringLiteral("dr"));

    // The array seen along its axis: the plane is the line at the azimuth phi,
    // counted from the y axis towards the x axis.
    const QPointF c(530, 440);
    const double rim = 62, phi = 35 * M_PI / 180;
    p.setPen(QPen(kBowl, 2));
    p.drawEllipse(c, rim, rim);
    p.drawEllipse(c, 12, 12);
    p.setPen(QPen(kInk, 1));
    arrow(p, c + QPointF(-rim - 14, 0), c + QPointF(rim + 22, 0));
    symbol(p, c + QPointF(rim + 24, 5), QStringLiteral("x"));
    arrow(p, c + QPointF(0, rim + 14), c + QPointF(0, -rim - 22));
    symbol(p, c + QPointF(6, -rim - 16), QStringLiteral("y"));
    const QPointF e(std::sin(phi), -std::cos(phi));
    p.setPen(QPen(kPlaneEdge, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c - e * (rim + 8), c + e * (rim + 8));
    p.setPen(QPen(kDim, 1.2));
    const QRectF arcBox(c.x() - 36, c.y() - 36, 72, 72);
    p.drawArc(arcBox, 90 * 16, -int(35 * 16));
    p.setPen(kDim);
    symbol(p, c + QPointF(6, -42), QStringLiteral("\u03c6"));

    p.setPen(kInk);
    text(p, QRectF(20, 350, 430, 185),
         QStringLiteral("Плоскость расчета проходит через ось решетки под углом φ к оси y "
                        "(φ = 0° — плоскость y–z, φ = 90° — плоскость x–z). "
                        "Вдоль оси она начинается на <i>z</i><sub>min</sub> и содержит <i>N</i><sub>z</sub> "
                        "узлов с шагом <i>dz</i>; поперек оси <i>N</i><sub>r</sub> — число точек от оси "
                        "до края, включая ось (2<i>N</i><sub>r</sub> − 1 узлов с шагом <i>dr</i>).<br>"
                        "<i>z</i><sub>max</sub> = <i>z</i><sub>min</sub> + (<i>N</i><sub>z</sub> − 1)·<i>dz</i> "
                        "и <i>R</i> = (<i>N</i><sub>r</sub> − 1)·<i>dr</i> программа считает сама.<br>"
                        "Фокус <i>F</i> задается координатами x, y, z; все длины — в см, угол — в градусах."));
}

bool save(void (*draw)(QPainter &), QSize size, const QString &path)
{
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    p.end();
    return img.save(path, "PNG");
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_help_pictures <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const bool ok = save(drawTransverse, QSize(612, 544), out.filePath(QStringLiteral("help_poper.png")))
        && save(drawAxial, QSize(648, 537), out.filePath(QStringLiteral("help_prodol.png")));
    if (!ok) {
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
