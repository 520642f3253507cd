// Builds the installation data that is drawn or computed rather than written by
// hand: the window pictures, the example element file and the help document.
//
//   make_app_data logo <out.png> <size>
//   make_app_data elements <out.txt>
//   make_app_data help <in.html> <out.pdf>
//
// Runs at build time without a display (QT_QPA_PLATFORM=offscreen).

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Point {
    double x, y;
};

// The example array: 256 elements of radius 0.35 cm on a 17 cm bowl with a 2 cm
// hole, laid out on a sunflower spiral over the ring between the hole and the rim.
// The spiral has no regular rows, which keeps the grating lobes of the steered
// field low, and its nearest neighbours are about 0.8 cm apart.
constexpr int kElements = 256;
constexpr double kElementRadius = 0.35;   // cm
constexpr double kApertureRadius = 8.5;   // cm
constexpr double kHoleRadius = 2.0;       // cm
constexpr double kRimClearance = 0.10;    // cm between an element and the rim
constexpr double kHoleClearance = 0.15;   // cm between an element and the hole
constexpr double kMinGap = 0.05;          // cm between two elements at least

std::vector<Point> exampleLayout()
{
    const double rhoMin = kHoleRadius + kElementRadius + kHoleClearance;
    const double rhoMax = kApertureRadius - kElementRadius - kRimClearance;
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    std::vector<Point> pts;
    for (int i = 0; i < kElements; ++i) {
        // Equal areas of the ring per element: rho^2 grows linearly.
        const double t = (i + 0.5) / kElements;
        const double rho = std::sqrt(rhoMin * rhoMin + t * (rhoMax * rhoMax - rhoMin * rhoMin));
        const double phi = i * golden;
        pts.push_back({rho * std::cos(phi), rho * std::sin(phi)});
    }
    return pts;
}

int writeElements(const QString &out)
{
    const std::vector<Point> pts = exampleLayout();
    // The projected distance is never more than the distance on the bowl, so a
    // gap in the plane is a gap on the bowl.
    for (size_t i = 0; i < pts.size(); ++i) {
        for (size_t j = i + 1; j < pts.size(); ++j) {
            const double d = std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y);
            if (d < 2 * kElementRadius + kMinGap) {
                std::fprintf(stderr, "make_app_data: elements %zu and %zu overlap\n", i, j);
                return 1;
            }
        }
    }
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        std::fprintf(stderr, "make_app_data: cannot write %s\n", qPrintable(out));
        return 1;
    }
    QTextStream s(&file);
    for (const Point &p : pts)
        s << QString::number(p.x, 'f', 4) << ' ' << QString::number(p.y, 'f', 4) << '\n';
    return 0;
}

// The bowl seen from the front: a blue dish with its central hole and the
// elements on the spiral, the steered focus as a red spot with its beam.
int writeLogo(const QString &out, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(size / 2.0, size / 2.0);
    const double R = size * 0.46;
    const double scale = R / kApertureRadius;

    QRadialGradient dish(QPointF(-R * 0.3, -R * 0.3), R * 1.6);
    dish.setColorAt(0.0, QColor(120, 180, 235));
    dish.setColorAt(1.0, QColor(20, 60, 130));
    p.setPen(QPen(QColor(15, 40, 90), std::max(1.0, size / 64.0)));
    p.setBrush(dish);
    p.drawEllipse(QPointF(0, 0), R, R);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 248, 252));
    p.drawEllipse(QPointF(0, 0), kHoleRadius * scale, kHoleRadius * scale);

    // At small sizes every element would be a blur: draw fewer, larger ones.
    const std::vector<Point> pts = exampleLayout();
    const int step = size >= 128 ? 1 : 4;
    const double er = kElementRadius * scale * (step == 1 ? 1.0 : 1.6);
    p.setBrush(QColor(255, 214, 90));
    for (size_t i = 0; i < pts.size(); i += step)
        p.drawEllipse(QPointF(pts[i].x * scale, pts[i].y * scale), er, er);

    QRadialGradient focus(QPointF(0, 0), kHoleRadius * scale * 0.8);
    focus.setColorAt(0.0, QColor(230, 30, 30));
    focus.setColorAt(0.6, QColor(230, 30, 30, 180));
    focus.setColorAt(1.0, QColor(230, 30, 30, 0));
    p.setBrush(focus);
    p.drawEllipse(QPointF(0, 0), kHoleRadius * scale * 0.8, kHoleRadius * scale * 0.8);
    p.end();
    if (!img.save(out, "PNG")) {
        std::fprintf(stderr, "make_app_data: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

int writeHelp(const QString &in, const QString &out)
{
    QFile src(in);
    if (!src.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_app_data: cannot read %s\n", qPrintable(in));
        return 1;
    }
    QPdfWriter pdf(out);
    pdf.setCreator(QStringLiteral("Veltrin"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    pdf.setResolution(300);

    // Laid out on the PDF's own resolution, page by page, so that point sizes
    // mean the same on paper whatever the platform's screen resolution is.
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&pdf);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setHtml(QString::fromUtf8(src.readAll()));
    pdf.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));

    const QRectF body(0, 0, pdf.width(), pdf.height() - pdf.resolution() * 0.35);
    doc.setPageSize(body.size());
    QPainter painter(&pdf);
    QFont small = font;
    small.setPointSizeF(8.5);
    const int pages = doc.pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            pdf.newPage();
        painter.save();
        painter.translate(0, -page * body.height());
        doc.drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
        painter.restore();
        painter.setFont(small);
        painter.drawText(QRectF(0, body.height(), body.width(), pdf.height() - body.height()),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(page + 1));
    }
    painter.end();
    if (!QFile::exists(out) || QFile(out).size() == 0) {
        std::fprintf(stderr, "make_app_data: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "logo")
        return writeLogo(args[2], args[3].toInt());
    if (args.size() == 3 && args[1] == "elements")
        return writeElements(args[2]);
    if (args.size() == 4 && args[1] == "help")
        return writeHelp(args[2], args[3]);
    std::fprintf(stderr, "usage: make_app_data logo <out.png> <size> | elements <out.txt> | "
                         "help <in.html> <out.pdf>\n");
    return 2;
}
