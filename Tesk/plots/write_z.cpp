#include "plots/write_z.h"

#include "wizard/messages.h"

#include <QSaveFile>

#include <charconv>
#include <cmath>

namespace {

void appendNumber(QByteArray &out, double v)
{
    // Fixed, six decimals, '.' as point whatever the process locale.
    char buf[400]; // the largest double has 309 integer digits
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    out.append(buf, int(res.ptr - buf));
}

void appendLine(QByteArray &out, const QString &label, double v)
{
    out.append(label.toUtf8());
    appendNumber(out, v);
    out.append("\r\n");
}

} // namespace

bool write_z(QString name, VDOUB3 z)
{
    const size_t rows = z.size() >= 3 ? z[0].size() : 0;
    const size_t cols = rows ? z[0][0].size() : 0;
    // Every node line reads all three planes; a result whose planes are shorter
    // than plane [0] has no complete table.
    for (size_t p = 0; p < 3 && p < z.size(); ++p) {
        if (z[p].size() < rows)
            return false;
        for (size_t i = 0; i < rows; ++i)
            if (z[p][i].size() < cols)
                return false;
    }
    if (rows == 0 || cols == 0)
        return false;
    const VDOUB2 &X = z[0], &Y = z[1], &V = z[2];
    // The steps come from the diagonal neighbour; with a single row or column
    // there is none, and the step is written as 0.
    const bool diagonal = rows > 1 && cols > 1;
    const double dx = diagonal ? std::fabs(X[0][0] - X[1][1]) : 0.0;
    const double dy = diagonal ? std::fabs(Y[0][0] - Y[1][1]) : 0.0;

    QByteArray out;
    out.reserve(int(qMin<size_t>(rows * cols * 40 + 512, 1u << 30)));
    using namespace tesk::msg;
    appendLine(out, kNumbersXMin, X[0][0]);
    appendLine(out, kNumbersXStep, dx);
    appendLine(out, kNumbersXMax, X[rows - 1][cols - 1]);
    appendLine(out, kNumbersYMin, Y[0][0]);
    appendLine(out, kNumbersYStep, dy);
    appendLine(out, kNumbersYMax, Y[rows - 1][cols - 1]);
    out.append(kNumbersTableHead.toUtf8());

    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (size_t i = 0; i < rows; ++i) {
        for (size_t j = 0; j < cols; ++j) {
            appendNumber(out, X[i][j]);
            out.append("    ");
            appendNumber(out, Y[i][j]);
            out.append("    ");
            appendNumber(out, V[i][j]);
            out.append("\r\n");
        }
        if (out.size() > (1 << 22)) { // write large tables block by block
            if (file.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    if (file.write(out) != out.size())
        return false;
    // The last block may still sit in Qt's buffer; commit would close the file
    // without looking at whether that write reached the disk.
    return file.flush() && file.commit();
}
