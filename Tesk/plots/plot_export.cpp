#include "plots/plot_export.h"

#include "plots/write_z.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>
#include <qwt_text.h>

namespace {

namespace msg = tesk::msg;

// Every document is made in memory and checked to be complete before a byte of
// it goes to disk; then it is written through a file that replaces the target
// only when all of it got there. A failure at any step leaves the target as it
// was and no other file behind.

constexpr int kExportDpi = 300;
constexpr int kConvertTimeoutMs = 120000;

QString writeFailed(const QString &name)
{
    return msg::kWriteFailed.arg(QDir::toNativeSeparators(name));
}

bool isWritableFormat(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("pdf") || s == QLatin1String("svg") || s == QLatin1String("ps"))
        return true;
    return QImageWriter::supportedImageFormats().contains(s.toLatin1());
}

// Writes `bytes` as the whole content of `name`. The explicit flush matters:
// QSaveFile's commit closes the file without looking at the outcome of the last
// buffered write, so a disk that fills up there would still be "committed".
bool saveWhole(const QString &name, const QByteArray &bytes)
{
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
           && file.commit();
}

// The document's page in device pixels at the export resolution.
QRectF pageRect(const QSizeF &mm)
{
    return QRectF(QPointF(0, 0), mm / 25.4 * kExportDpi);
}

QString documentTitle(const QwtPlot *plot)
{
    const QString title = plot->title().text();
    return title.isEmpty() ? msg::kUntitledDocument : title;
}

// The plot as on screen, background included, on an open paint device; false
// when the painter could not start or finish its work.
bool renderOn(QPaintDevice *device, QwtPlot *plot, const QRectF &rect)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    QwtPlotRenderer renderer;
    renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground, false);
    renderer.render(plot, &painter, rect);
    return painter.end();
}

// A PDF ends with its cross-reference trailer; without it the writer stopped early.
bool pdfDocument(QwtPlot *plot, const QSizeF &mm, QByteArray &out)
{
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(kExportDpi);
    writer.setTitle(documentTitle(plot));
    return renderOn(&writer, plot, pageRect(mm)) && out.trimmed().endsWith("%%EOF");
}

bool svgDocument(QwtPlot *plot, const QSizeF &mm, QByteArray &out)
{
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(documentTitle(plot));
    generator.setResolution(kExportDpi);
    generator.setViewBox(pageRect(mm));
    return renderOn(&generator, plot, pageRect(mm)) && out.trimmed().endsWith("</svg>");
}

// A picture of the page at the export resolution on white, in the format the
// suffix names (in any case: PICTURE.PNG is a PNG).
bool imageDocument(QwtPlot *plot, const QSizeF &mm, const QString &suffix, QByteArray &out)
{
    const QRect rect = pageRect(mm).toRect();
    QImage image(rect.size(), QImage::Format_ARGB32);
    if (image.isNull())
        return false; // too large for memory
    const int dotsPerMeter = qRound(kExportDpi / 25.4 * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    if (!renderOn(&image, plot, rect))
        return false;
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&buffer, suffix.toLower().toLatin1());
    return writer.write(image);
}

// PostScript from a PDF of the same page size, by poppler's pdftops; Ghostscript
// when pdftops is not installed. The PDF goes through a temporary file of the
// system's temporary folder, the PostScript comes back on the converter's standard
// output; programs and files go as arguments, no shell. An empty result means
// the conversion failed; `noTemporary` tells that the PDF could not be stored.
QByteArray pdfToPostScript(const QByteArray &pdf, bool &noTemporary)
{
    noTemporary = false;
    QTemporaryFile input(QDir(QDir::tempPath()).filePath(QStringLiteral("veltrin-export-XXXXXX.pdf")));
    if (!input.open() || input.write(pdf) != pdf.size() || !input.flush()) {
        noTemporary = true;
        return {};
    }
    input.close();
    const QString in = input.fileName();
    const QList<QPair<QString, QStringList>> converters = {
        {QStringLiteral("pdftops"), {QStringLiteral("-paper"), QStringLiteral("match"), in, QStringLiteral("-")}},
        {QStringLiteral("gs"),
         {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=ps2write"), QStringLiteral("-sstdout=%stderr"),
          QStringLiteral("-sOutputFile=-"), in}},
    };
    for (const auto &[program, args] : converters) {
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(program, args);
        if (!p.waitForStarted())
            continue; // not installed: try the next one
        if (p.waitForFinished(kConvertTimeoutMs) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0) {
            const QByteArray ps = p.readAllStandardOutput();
            // A whole PostScript document: its header first, its end-of-file comment last.
            if (ps.startsWith("%!PS") && ps.trimmed().endsWith("%%EOF"))
                return ps;
            return {};
        }
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {};
}

} // namespace

QString exportFilters(const QList<QByteArray> &imageFormats)
{
    QStringList filters{msg::kPdfFiles, msg::kSvgFiles, msg::kPostScriptFiles};
    if (!imageFormats.isEmpty()) {
        QStringList patterns;
        for (const QByteArray &f : imageFormats)
            patterns << QStringLiteral("*.") + QString::fromLatin1(f);
        filters << msg::kImageFiles.arg(patterns.join(QLatin1Char(' ')));
    }
    filters << msg::kTextFiles;
    return filters.join(QStringLiteral(";;"));
}

QSizeF exportDocumentSize(const QSize &widgetPixels, int dpiX)
{
    const int d = dpiX > 0 ? dpiX : 96;
    const int across = widgetPixels.width() / d;
    const int down = widgetPixels.height() / d;
    return QSizeF(across * 25.4, down * 25.4);
}

QString exportPlotTo(const QString &name, QwtPlot *plot, int dpiX, const PlotNumbers &numbers)
{
    if (name.endsWith(QLatin1String(".txt")))
        return write_z(name, numbers()) ? QString() : writeFailed(name);

    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return msg::kNoSuffix;
    if (!isWritableFormat(suffix))
        return msg::kFormatUnsupported.arg(suffix);

    const QSizeF size = exportDocumentSize(plot->size(), dpiX);
    if (size.isEmpty())
        return msg::kPlotTooSmall;

    const QString kind = suffix.toLower();
    QByteArray document;
    bool made = false;
    if (kind == QLatin1String("svg")) {
        made = svgDocument(plot, size, document);
    } else if (kind == QLatin1String("pdf") || kind == QLatin1String("ps")) {
        made = pdfDocument(plot, size, document);
        if (made && kind == QLatin1String("ps")) {
            bool noTemporary = false;
            document = pdfToPostScript(document, noTemporary);
            if (noTemporary) // the user's file is not the one that failed: say which did
                return msg::kPostScriptTemporaryFailed.arg(QDir::toNativeSeparators(name),
                                                           QDir::toNativeSeparators(QDir::tempPath()));
            if (document.isEmpty())
                return msg::kNoPostScript;
        }
    } else {
        made = imageDocument(plot, size, suffix, document);
    }
    if (!made || !saveWhole(name, document))
        return writeFailed(name);
    return {};
}

void exportPlot(QWidget *window, QwtPlot *plot, const PlotNumbers &numbers)
{
    QFileDialog dialog(window, msg::kExportTitle, msg::kExportFileName,
                       exportFilters(QImageWriter::supportedImageFormats()));
    // Qt's own dialog, the same on every desktop; choosing an existing file asks nothing.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    setFileDialogTexts(dialog, msg::kSaveButton);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;
    const QString error = exportPlotTo(name, plot, window->physicalDpiX(), numbers);
    if (!error.isEmpty())
        showError(window, error);
}
