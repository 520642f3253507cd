/*
 * Saves a plot to a file the user picks. exportPlot runs Qt's save dialog. exportPlotTo then
 * chooses by suffix: .txt goes to write_z with the numbers that `numbers` returns, and any other
 * suffix is checked and rendered by QwtPlotRenderer into a scratch file beside the target.
 * PostScript is rendered to a scratch PDF first and converted by an external program. Only a
 * non-empty result is moved onto the target name. Errors come back as a message, empty on success,
 * and exportPlot shows them.
 */
#include "plot_export.h"

#include "window_look.h"
#include "write_z.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryFile>
#include <qwt_plot.h>
#include <qwt_plot_renderer.h>

#include <memory>

namespace {

// Resolution handed to renderDocument; the page size itself comes from the screen size of the
// widget.
constexpr int kExportDpi = 300;
// Two minutes for each converter run before it is killed.
constexpr int kConvertTimeoutMs = 120000;

QString writeFailed(const QString &name)
{
    return QStringLiteral("Не удалось записать файл\n%1").arg(QDir::toNativeSeparators(name));
}

bool isWritableFormat(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("pdf") || s == QLatin1String("svg") || s == QLatin1String("ps"))
        return true;
    // The suffix is lowercased before the lookup, so "PNG" matches the writer format "png".
    return QImageWriter::supportedImageFormats().contains(s.toLatin1());
}

// A fresh, empty file beside `target` with the same suffix: the renderer writes
// there and only a complete result replaces the target.
std::unique_ptr<QTemporaryFile> scratchBeside(const QString &target, const QString &suffix)
{
    const QFileInfo info(target);
    auto tmp = std::make_unique<QTemporaryFile>(
        info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.%2").arg(info.completeBaseName(), suffix)));
    if (!tmp->open())
        return nullptr;
    // Opening creates the file on disk. Closing leaves it there, and it is removed when the object
    // is destroyed unless replaceWith clears auto-remove.
    tmp->close();
    return tmp;
}

bool nonEmpty(const QString &path) { return QFileInfo(path).size() > 0; }

// PostScript from a PDF of the same page size, by poppler's pdftops; Ghostscript
// when pdftops is not installed. Programs and files go as arguments, no shell.
bool pdfToPostScript(const QString &pdf, const QString &ps)
{
    const QList<QPair<QString, QStringList>> converters = {
        {QStringLiteral("pdftops"), {QStringLiteral("-paper"), QStringLiteral("match"), pdf, ps}},
        {QStringLiteral("gs"),
         {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
          QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=ps2write"),
          QStringLiteral("-sOutputFile=") + ps, pdf}},
    };
    for (const auto &[program, args] : converters) {
        QProcess p;
        p.start(program, args);
        // A program that cannot be started counts as not installed.
        if (!p.waitForStarted())
            continue; // not installed: try the next one
        if (p.waitForFinished(kConvertTimeoutMs) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0 && nonEmpty(ps))
            return true;
        // A converter that started but failed, timed out or wrote nothing ends the search, so
        // Ghostscript is tried only when pdftops could not start.
        p.kill();
        p.waitForFinished();
        return false;
    }
    return false;
}

// Moves the finished scratch file onto `name` with the permissions a new file gets.
bool replaceWith(QTemporaryFile &scratch, const QString &name)
{
    // The old file is deleted first, because QFile::rename does not overwrite an existing file.
    QFile::remove(name);
    if (!scratch.rename(name))
        return false;
    scratch.setAutoRemove(false);
    // Sets owner read-write and read for group and others, replacing the owner-only mode the
    // scratch file was created with.
    QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    return true;
}

} // namespace

QString exportFilters(const QList<QByteArray> &imageFormats)
{
    QStringList filters{QStringLiteral("PDF Documents (*.pdf)"), QStringLiteral("SVG Documents (*.svg)"),
                        QStringLiteral("Postscript Documents (*.ps)")};
    if (!imageFormats.isEmpty()) {
        QStringList patterns;
        for (const QByteArray &f : imageFormats)
            patterns << QStringLiteral("*.") + QString::fromLatin1(f);
        // For formats png and jpg this adds "Images (*.png *.jpg)".
        filters << QStringLiteral("Images (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    filters << QStringLiteral("Text Files (*.txt)");
    // ";;" is the separator QFileDialog expects between filters.
    return filters.join(QStringLiteral(";;"));
}

QSizeF exportDocumentSize(const QSize &widgetPixels, int dpiX)
{
    const int d = dpiX > 0 ? dpiX : 96;
    // Integer division keeps whole inches only. For example, 1000x700 px at 96 dpi gives 10x7 in,
    // which is 254x177.8 mm. Below one inch the size is 0, which the caller reports as too small.
    const int across = widgetPixels.width() / d;
    const int down = widgetPixels.height() / d;
    return QSizeF(across * 25.4, down * 25.4);
}

QString exportPlotTo(const QString &name, QwtPlot *plot, int dpiX, const PlotNumbers &numbers)
{
    // Only the lowercase ".txt" ending is written as numbers.
    if (name.endsWith(QLatin1String(".txt")))
        return write_z(name, numbers()) ? QString() : writeFailed(name);

    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty())
        return QStringLiteral("У имени файла нет расширения. Укажите тип файла: .pdf, .svg, .ps, "
                              ".txt или расширение изображения, например .png.");
    if (!isWritableFormat(suffix))
        return QStringLiteral("Сохранение в формате \"%1\" не поддерживается.").arg(suffix);

    const QSizeF size = exportDocumentSize(plot->size(), dpiX);
    if (size.isEmpty())
        return QStringLiteral("График слишком мал для сохранения: увеличьте окно.");

    const bool postScript = suffix.compare(QLatin1String("ps"), Qt::CaseInsensitive) == 0;
    auto scratch = scratchBeside(name, suffix);
    // PostScript needs a second scratch file for the intermediate PDF.
    auto pdf = postScript ? scratchBeside(name, QStringLiteral("pdf")) : nullptr;
    if (!scratch || (postScript && !pdf))
        return writeFailed(name);

    QwtPlotRenderer renderer;
    // Keeps the background, so the canvas colour is drawn into the export.
    renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground, false);
    renderer.renderDocument(plot, postScript ? pdf->fileName() : scratch->fileName(), size,
                            kExportDpi);
    if (postScript) {
        if (!nonEmpty(pdf->fileName()))
            return writeFailed(name);
        if (!pdfToPostScript(pdf->fileName(), scratch->fileName()))
            return QStringLiteral("Не удалось получить PostScript из PDF (нужна программа "
                                  "pdftops из пакета poppler-utils).");
    }
    // A result of size zero counts as a failed write.
    if (!nonEmpty(scratch->fileName()) || !replaceWith(*scratch, name))
        return writeFailed(name);
    return {};
}

void exportPlot(QWidget *window, QwtPlot *plot, const PlotNumbers &numbers)
{
    QFileDialog dialog(window, QStringLiteral("Export File Name"), QStringLiteral("result.pdf"),
                       exportFilters(QImageWriter::supportedImageFormats()));
    // Qt's own dialog, the same on every desktop; choosing an existing file asks nothing.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The dialog is in AnyFile mode, so only the first selected name is used.
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;
    // The window's physical horizontal dpi turns the plot's pixel size into page millimetres.
    const QString error = exportPlotTo(name, plot, window->physicalDpiX(), numbers);
    if (!error.isEmpty())
        showError(window, error);
}
