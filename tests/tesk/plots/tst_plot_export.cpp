// Saving a result plot: names -> files checked by real tools, the plot data text
// file's bytes, the failures the user is told about (a full disk among them), and
// the save dialog.
#include "plots/color_map.h"
#include "plots/plot_export.h"
#include "plots/spectrogram_data.h"
#include "tesk_test_support.h"
#include "plots/write_z.h"

#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <qwt_plot.h>
#include <qwt_plot_spectrogram.h>

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

using namespace tesk_test;

namespace {

// x = 0, 1, 2 cm along i, y = -0.5, 0.5 cm along j, v = 10 i + j.
VDOUB3 smallPlane()
{
    VDOUB3 z(3, VDOUB2(3, VDOUB(2)));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            z[0][i][j] = i;
            z[1][i][j] = j - 0.5;
            z[2][i][j] = 10 * i + j;
        }
    return z;
}

// An n x n plane: n * n lines of plot data text, about 35 bytes each.
VDOUB3 plane(int n)
{
    VDOUB3 z(3, VDOUB2(n, VDOUB(n)));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            z[0][i][j] = i;
            z[1][i][j] = j;
            z[2][i][j] = i * j;
        }
    return z;
}

// A tmpfs of `size` mounted at `at` while the object lives. Mounting needs the
// right to (root here); failed() says why it could not.
class SmallDisk {
public:
    explicit SmallDisk(const QString &at, const char *size = "64k") : m_at(QFile::encodeName(at))
    {
        QDir().mkpath(at);
        if (::mount("tmpfs", m_at.constData(), "tmpfs", 0, (QByteArray("size=") + size).constData()) != 0)
            m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (m_error.isEmpty())
            ::umount2(m_at.constData(), MNT_DETACH);
    }
    QString failed() const { return m_error; }
    // Nobody may write there any more, root included.
    bool remountReadOnly()
    {
        return m_error.isEmpty() &&
               ::mount("tmpfs", m_at.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_at;
    QString m_error;
};

// Runs a tool and gives its standard output; empty when it failed.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput() + " ";
}

// A spectrogram of the small plane in a 620 x 480 plot, shown.
class ExportFixture {
public:
    ExportFixture()
    {
        auto *data = new SpectrogramData(&grid, 21);
        auto *image = new QwtPlotSpectrogram;
        image->setColorMap(new ColorMap);
        image->setData(data);
        data->SetData(smallPlane(), &grid, 21);
        image->attach(&plot);
        plot.setTitle(QStringLiteral("Давление"));
        plot.resize(620, 480);
        plot.show();
        plot.replot();
    }
    Grid grid{3, 2, 1, 1, 0, 2, -0.5, 0.5}; // made before the plot, so it outlives the raster data
    QwtPlot plot;
    PlotNumbers numbers = [] { return smallPlane(); };
};

} // namespace

class TestPlotExport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filters();
    void documentSize_data();
    void documentSize();
    void textFileBytes();
    void textFileSteps();
    void documents_data();
    void documents();
    void refusedNames_data();
    void refusedNames();
    void failedExportKeepsTheOldFile();
    void fullDisk_data();
    void fullDisk();
    void saveDialog();

private:
    QTemporaryDir m_dir;
};

void TestPlotExport::initTestCase() { QVERIFY(m_dir.isValid()); }

void TestPlotExport::filters()
{
    QCOMPARE(exportFilters({"bmp", "jpeg", "png"}),
             QString("PDF Documents (*.pdf);;SVG Documents (*.svg);;Postscript Documents (*.ps);;"
                     "Images (*.bmp *.jpeg *.png);;Text Files (*.txt)"));
    QCOMPARE(exportFilters({}), QString("PDF Documents (*.pdf);;SVG Documents (*.svg);;"
                                        "Postscript Documents (*.ps);;Text Files (*.txt)"));
}

void TestPlotExport::documentSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSizeF>("mm");
    QTest::newRow("96 dpi") << 96 << QSizeF(152.4, 127.0);
    QTest::newRow("120 dpi") << 120 << QSizeF(127.0, 101.6);
    QTest::newRow("no resolution reported") << 0 << QSizeF(152.4, 127.0);
}

void TestPlotExport::documentSize()
{
    QFETCH(int, dpi);
    QFETCH(QSizeF, mm);
    QCOMPARE(exportDocumentSize(QSize(620, 480), dpi), mm);
}

void TestPlotExport::textFileBytes()
{
    const QString name = m_dir.filePath("field.txt");
    VDOUB3 older = smallPlane();
    older[2][0][0] = 99;
    QVERIFY(write_z(name, older));
    QVERIFY(write_z(name, smallPlane())); // a second save replaces the first
    const QByteArray expected =
        "Минимальное значение абциссы: 0.000000\r\n"
        "Шаг абциссы: 1.000000\r\n"
        "Максимальное значение абциссы: 2.000000\r\n"
        "Минимальное значение ординаты: -0.500000\r\n"
        "Шаг ординаты: 1.000000\r\n"
        "Максимальное значение ординаты: 0.500000\r\n"
        "Далее следует поточечное представление данных в виде\r\n"
        "\"абцисса\", \"ордината\", \"значение на спектрограмме\": \r\n"
        "0.000000    -0.500000    0.000000\r\n"
        "0.000000    0.500000    1.000000\r\n"
        "1.000000    -0.500000    10.000000\r\n"
        "1.000000    0.500000    11.000000\r\n"
        "2.000000    -0.500000    20.000000\r\n"
        "2.000000    0.500000    21.000000\r\n";
    QCOMPARE(contentOf(name), expected);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"field.txt"});

    QVERIFY(!write_z(m_dir.filePath("no/such/folder/field.txt"), smallPlane()));
    QVERIFY(!write_z(m_dir.filePath("empty.txt"), VDOUB3()));
    QVERIFY(!QFile::exists(m_dir.filePath("empty.txt")));
}

void TestPlotExport::textFileSteps()
{
    VDOUB3 z = smallPlane();
    for (auto &row : z[0])
        for (double &x : row)
            x *= 0.2;
    const QString name = m_dir.filePath("steps.txt");
    QVERIFY(write_z(name, z));
    const QList<QByteArray> lines = contentOf(name).split('\n');
    QVERIFY(lines[1].endsWith(" 0.200000\r"));
    QVERIFY(lines[4].endsWith(" 1.000000\r"));
    QCOMPARE(lines.size(), 15); // 14 lines, each ended by CR LF
}

void TestPlotExport::documents_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("pdf") << "result.pdf";
    QTest::newRow("PDF in capitals") << "result2.PDF";
    QTest::newRow("svg") << "plot.svg";
    QTest::newRow("postscript") << "plot.ps";
    QTest::newRow("png") << "picture.png";
    QTest::newRow("PNG in capitals") << "picture2.PNG";
    QTest::newRow("tiff") << "picture.tiff";
    QTest::newRow("text") << "field.txt";
}

// 620 x 480 pixels at 96 dpi: a 6 x 5 inch document (432 x 360 pt), rendered at
// 300 dpi (1800 x 1500 pixels for pictures).
void TestPlotExport::documents()
{
    QFETCH(QString, name);
    ExportFixture f;
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    QCOMPARE(exportPlotTo(path, &f.plot, 96, f.numbers), QString());
    QVERIFY(QFileInfo(path).size() > 0);
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == "pdf") {
        const QByteArray info = run("pdfinfo", {path});
        QVERIFY2(info.contains("432 x 360 pts"), info.constData());
        // The page is drawn: rendered back, it holds the palette's colours.
        const QString png = m_dir.filePath("page");
        QVERIFY(!run("pdftoppm", {"-png", "-r", "50", "-singlefile", path, png}).isEmpty());
        const QImage page(png + ".png");
        QCOMPARE(page.size(), QSize(300, 250));
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                coloured += qAbs(c.red() - c.blue()) > 100;
            }
        QVERIFY(coloured > 1000);
    } else if (suffix == "svg") {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QVERIFY(!svg.viewBoxF().isEmpty());
    } else if (suffix == "ps") {
        QVERIFY(contentOf(path).startsWith("%!PS"));
        const QProcess::ProcessChannelMode mode = QProcess::MergedChannels;
        QProcess gs;
        gs.setProcessChannelMode(mode);
        gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", path});
        QVERIFY(gs.waitForFinished(60000));
        QCOMPARE(gs.exitCode(), 0);
        const QByteArray out = gs.readAll();
        QVERIFY2(out.contains("%%BoundingBox:"), out.constData());
    } else if (suffix == "txt") {
        QCOMPARE(contentOf(path).count('\n'), 8 + 6);
    } else {
        if (!QImageWriter::supportedImageFormats().contains(suffix.toLatin1()))
            QSKIP("this Qt cannot write the format: scripts/install-deps.sh installs its plugin");
        QCOMPARE(QImageReader(path).size(), QSize(1800, 1500));
    }
    QCOMPARE(QDir(m_dir.path()).entryList({".*.*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestPlotExport::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no suffix") << "result" << "нет расширения";
    QTest::newRow("unknown suffix") << "result.xyz" << "\"xyz\" не поддерживается";
    QTest::newRow("text suffix in capitals") << "field.TXT" << "\"TXT\" не поддерживается";
    QTest::newRow("folder missing") << "no/such/result.pdf" << "Не удалось записать файл";
    QTest::newRow("text into a missing folder") << "no/such/field.txt" << "Не удалось записать файл";
    // A folder nobody may write into, root included.
    QTest::newRow("folder not writable") << "/proc/veltrin_result.png" << "Не удалось записать файл";
    QTest::newRow("text, folder not writable") << "/proc/veltrin_field.txt" << "Не удалось записать файл";
}

void TestPlotExport::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    ExportFixture f;
    const QString path = name.startsWith('/') ? name : m_dir.filePath(name);
    const QString error = exportPlotTo(path, &f.plot, 96, f.numbers);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestPlotExport::failedExportKeepsTheOldFile()
{
    ExportFixture f;
    // A widget smaller than an inch gives no page: said, not silently skipped.
    f.plot.resize(90, 90);
    QVERIFY(exportPlotTo(m_dir.filePath("tiny.pdf"), &f.plot, 96, f.numbers).contains("мал"));
    f.plot.resize(620, 480);

    // No converter for PostScript: said, and the earlier file stays as it was.
    const QString ps = m_dir.filePath("kept.ps");
    QVERIFY(exportPlotTo(ps, &f.plot, 96, f.numbers).isEmpty());
    const QByteArray psBefore = contentOf(ps);
    const QByteArray path0 = qgetenv("PATH");
    qputenv("PATH", m_dir.filePath("no-programs-here").toLocal8Bit());
    const QString noTool = exportPlotTo(ps, &f.plot, 96, f.numbers);
    qputenv("PATH", path0);
    QVERIFY2(noTool.contains("pdftops"), qPrintable(noTool));
    QCOMPARE(contentOf(ps), psBefore);
    QCOMPARE(QDir(m_dir.path()).entryList({".*.*"}, QDir::Files | QDir::Hidden), QStringList());

    // A folder that refuses writing after a first export into it: for root, whom
    // file modes do not stop, a tmpfs made read-only; for anyone else, a mode
    // without write permission.
    const QString sub = m_dir.filePath("locked");
    QVERIFY(QDir().mkpath(sub));
    std::optional<SmallDisk> disk;
    if (::geteuid() == 0) {
        disk.emplace(sub, "4m");
        if (!disk->failed().isEmpty())
            QSKIP(qPrintable("cannot mount a tmpfs here (" + disk->failed()
                             + "), so the export into a locked folder is not tried"));
    }
    const QString path = sub + "/result.pdf";
    QVERIFY(exportPlotTo(path, &f.plot, 96, f.numbers).isEmpty());
    const QByteArray before = contentOf(path);
    if (disk)
        QVERIFY(disk->remountReadOnly());
    else
        QVERIFY(QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!QFileInfo(sub).isWritable());
    const QString error = exportPlotTo(path, &f.plot, 96, f.numbers);
    if (!disk)
        QFile::setPermissions(sub, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(error, "Не удалось записать файл\n" + path);
    QCOMPARE(contentOf(path), before);
    QCOMPARE(QDir(sub).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"result.pdf"});
}

void TestPlotExport::fullDisk_data()
{
    QTest::addColumn<QString>("name");
    // "disk": the target's disk is nearly full; "small document": the same with a
    // document smaller than Qt's 16 KiB write buffer; "temporary folder": the
    // folder the PostScript conversion goes through is nearly full.
    QTest::addColumn<QString>("fault");
    QTest::newRow("pdf") << "full.pdf" << "disk";
    QTest::newRow("svg") << "full.svg" << "disk";
    QTest::newRow("postscript") << "full.ps" << "disk";
    QTest::newRow("png") << "full.png" << "disk";
    // 20 x 20 nodes: about 14 KB, less than Qt's write buffer, so the disk fills
    // up only when the file is flushed at its close.
    QTest::newRow("text") << "full.txt" << "disk";
    // The same for a document: it waits in the buffer until the save flushes it.
    QTest::newRow("picture held in the write buffer") << "small.jpg" << "small document";
    QTest::newRow("postscript through a full temporary folder") << "converted.ps" << "temporary folder";
}

// A nearly full disk (8 KiB left): every kind of export says it could not write,
// in the "Ошибка!" box, leaves no file behind, and keeps an earlier file of that
// name as it was. When it is the temporary folder that is full, the box names the
// user's file and that folder.
void TestPlotExport::fullDisk()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    const QString folder = m_dir.filePath("small-disk");
    SmallDisk disk(folder);
    if (!disk.failed().isEmpty())
        QSKIP(qPrintable("cannot mount a 64 KiB tmpfs here (" + disk.failed()
                         + "), so the export onto a full disk is not tried"));
    QFile filler(folder + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    QCOMPARE(filler.write(QByteArray(56 * 1024, 'x')), qint64(56 * 1024));
    QVERIFY(filler.flush());
    filler.close();

    ExportFixture f;
    f.numbers = [] { return plane(20); };
    if (fault == "small document") {
        // One square inch without title and left axis: a picture of about 12 KB,
        // more than the disk has left, less than the buffer holds.
        f.plot.setTitle(QString());
        f.plot.enableAxis(QwtPlot::yLeft, false);
        f.plot.resize(96, 96);
        const QString elsewhere = m_dir.filePath(name);
        QCOMPARE(exportPlotTo(elsewhere, &f.plot, 96, f.numbers), QString());
        const qint64 size = QFileInfo(elsewhere).size();
        QVERIFY2(size > 8 * 1024 && size <= 16 * 1024, qPrintable(QString::number(size)));
        QVERIFY(QFile::remove(elsewhere));
    }
    const bool temporary = fault == "temporary folder";
    const QString path = temporary ? m_dir.filePath(name) : folder + "/" + name;
    const QString expected = temporary ? "Не удалось записать файл\n" + path + "\nВременная папка\n" + folder +
                                             "\nне приняла документ для преобразования в PostScript."
                                       : "Не удалось записать файл\n" + path;
    // The system's temporary folder is TMPDIR's while the case runs.
    struct TemporaryFolder {
        explicit TemporaryFolder(const QString *at) : had(qEnvironmentVariableIsSet("TMPDIR")), old(qgetenv("TMPDIR"))
        {
            if (at)
                qputenv("TMPDIR", QFile::encodeName(*at));
        }
        ~TemporaryFolder() { had ? qputenv("TMPDIR", old) : qunsetenv("TMPDIR"); }
        bool had;
        QByteArray old;
    } temporaryFolder(temporary ? &folder : nullptr);
    QWidget window;
    for (const bool earlier : {false, true}) {
        if (earlier) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7 && old.flush());
        }
        ModalCatcher catcher({Answer::chooseFile(path), Answer::ok()});
        exportPlot(&window, &f.plot, f.numbers);
        catcher.stop();
        QCOMPARE(catcher.titles(), (QStringList{"Export File Name", "Ошибка!"}));
        QCOMPARE(catcher.seen()[1].text, expected);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 earlier && !temporary ? QStringList({"filler", name}) : QStringList{"filler"});
        QCOMPARE(QFile::exists(path), earlier);
        if (earlier)
            QCOMPARE(contentOf(path), QByteArray("earlier"));
    }
    QFile::remove(path);
}

// The button's path: Qt's own dialog proposes result.pdf; cancelling writes
// nothing and says nothing; a text name writes the numbers; a refused name
// shows our "Ошибка!" box.
void TestPlotExport::saveDialog()
{
    ExportFixture f;
    QWidget window;
    {
        ModalCatcher catcher({Answer::reject()});
        exportPlot(&window, &f.plot, f.numbers);
        QCOMPARE(catcher.count(), 1);
        QCOMPARE(catcher.seen().first().className, QString("QFileDialog"));
        QCOMPARE(catcher.seen().first().title, QString("Export File Name"));
        QCOMPARE(catcher.seen().first().labels,
                 QStringList({"Папка:", "Имя файла:", "Тип файлов:", "Сохранить", "Отмена"}));
    }
    const QString txt = m_dir.filePath("dialog.txt");
    {
        ModalCatcher catcher({Answer::chooseFile(txt)});
        exportPlot(&window, &f.plot, f.numbers);
        QCOMPARE(catcher.count(), 1);
    }
    QVERIFY(contentOf(txt).endsWith("2.000000    0.500000    21.000000\r\n"));
    {
        ModalCatcher catcher({Answer::chooseFile(m_dir.filePath("noext")), Answer::ok()});
        exportPlot(&window, &f.plot, f.numbers);
        QCOMPARE(catcher.titles(), (QStringList{"Export File Name", "Ошибка!"}));
        QVERIFY(!catcher.timedOut());
    }
}

QTEST_MAIN(TestPlotExport)
#include "tst_plot_export.moc"
