/*
 * Prepares a work folder for pondrix's quality estimation and reads the text fields it writes.
 * runEstimation copies the example array's four input files from the source tree and writes the
 * grid files that xyGridFile or yzGridFile produce. It then removes any old done marker and starts
 * pondrix through runPondrix. readTextNodes parses a result file with numbersOfFile, splitting off
 * the header and grouping the rest into nodes.
 */
#include "quality_results.h"

#include "field_results.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

namespace tesk_test {

namespace {

QByteArray lines(const QStringList &values)
{
    // Lines are separated by CR LF, with no line end after the last, as the quality windows write
    // them.
    return values.join(QStringLiteral("\r\n")).toUtf8();
}

QString g6(double v)
{
    // Six significant digits: 0.0125 stays "0.0125", and 1/3 becomes "0.333333".
    return QString::number(v, 'g', 6);
}

} // namespace

QByteArray xyGridFile(double z, int nx, int ny, double xmin, double ymin, double dx, double dy)
{
    return lines({QStringLiteral("xy"), g6(z), QString::number(nx), QString::number(ny), g6(xmin), g6(ymin),
                  g6(dx), g6(dy)});
}

QByteArray yzGridFile(double x, int ny, int nz, double ymin, double zmin, double dy, double dz)
{
    return lines({QStringLiteral("yz"), g6(x), QString::number(ny), QString::number(nz), g6(ymin), g6(zmin),
                  g6(dy), g6(dz)});
}

bool runEstimation(const QString &folder, bool side, const QByteArray &gridCalc, const QByteArray &gridScan)
{
    const QDir dir(folder);
    for (const char *name : {"array.txt", "medium.txt", "array_elements.txt", "focus.txt"}) {
        const QString target = dir.filePath(QString::fromLatin1(name));
        QFile::remove(target);
        if (!QFile::copy(QStringLiteral(TESK_SOURCE_DIR "/dist/example/") + QString::fromLatin1(name), target))
            return false;
    }
    // The marker is removed before the run, so finding it afterwards shows that this run left it.
    QFile::remove(dir.filePath(QStringLiteral("calcdone")));
    auto write = [&](const char *name, const QByteArray &content) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
    };
    // The scanning grid is written only for scan-side, and a failed or short write stops the run
    // before it starts.
    if (!write("grid_calc.txt", gridCalc) || (side && !write("grid_scan.txt", gridScan)))
        return false;

    QStringList args{QStringLiteral("-mode"), side ? QStringLiteral("scan-side") : QStringLiteral("scan-main")};
    if (side)
        args << QStringLiteral("-gridscan") << QStringLiteral("grid_scan.txt");
    args << QStringLiteral("-genbin") << QStringLiteral("-donemark");
    // Both a zero exit and the done marker are required.
    return runPondrix(folder, args) && dir.exists(QStringLiteral("calcdone"));
}

QList<TextNode> readTextNodes(const QString &path, QList<double> *header)
{
    const QList<double> numbers = numbersOfFile(path);
    if (header)
        *header = numbers.mid(0, 7);
    QList<TextNode> nodes;
    // Nodes start after the seven header numbers and come in triples; an incomplete last triple is
    // dropped. For example, 14 numbers give nodes from 7–9 and 10–12, and the 14th is ignored.
    // With fewer than 10 numbers there are no nodes.
    for (int k = 7; k + 2 < numbers.size(); k += 3)
        nodes << TextNode{numbers[k], numbers[k + 1], numbers[k + 2]};
    return nodes;
}

} // namespace tesk_test
