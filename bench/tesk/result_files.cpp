/*
 * Writes the synthetic 401 × 401 result files once per process into a temporary folder kept until
 * exit, and sets the global `wizard` as a finished run would. Each file's content is built in a
 * static initializer on first call, so later calls return the same path without rewriting. Both
 * files use the same node coordinates from x() and values from fieldValue().
 */
#include "result_files.h"

#include "wizard/wizard_state.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace tesk_bench {

namespace {

constexpr double kStep = 0.00005;
// With kNodes 401 and kStep 0.00005, kFirst is −0.01 and x(400) is +0.01, so the grid is symmetric
// about zero.
constexpr double kFirst = -kStep * (kNodes / 2);
constexpr double kPeak = 19.5;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

double x(int i) { return kFirst + i * kStep; }

double fieldValue(int i, int j)
{
    // Scaling by 2000 makes r 0 at the centre and about 28 at a corner; at r = 0 the sine term
    // vanishes and the value is exactly kPeak.
    const double r = std::hypot(x(i), x(j)) * 2000;
    return kPeak * std::exp(-r * r / 4) + std::fabs(std::sin(7 * r)) / (1 + r);
}

void appendLittleEndian(QByteArray &out, quint64 bits)
{
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

void appendDouble(QByteArray &out, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    appendLittleEndian(out, bits);
}

QString written(const char *name, const QByteArray &content)
{
    const QString path = folder().filePath(QLatin1String(name));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

} // namespace

QString fieldTextFile()
{
    static const QString path = [] {
        // "%f" without the process locale's decimal comma.
        auto f6 = [](double v) { return QByteArray::number(v, 'f', 6); };
        QByteArray out;
        // Seven header lines: first, step and last coordinate for each axis, then the peak.
        for (double h : {kFirst, kStep, -kFirst, kFirst, kStep, -kFirst, kPeak})
            out += f6(h) + "\r\n";
        for (int i = 0; i < kNodes; ++i)
            for (int j = 0; j < kNodes; ++j)
                out += f6(x(i)) + ' ' + f6(x(j)) + ' ' + f6(fieldValue(i, j)) + "\r\n";
        return written("AbsField_XY.txt", out);
    }();
    return path;
}

QString qualityBinaryFile()
{
    static const QString path = [] {
        QByteArray out;
        // Two 64-bit little-endian node counts, then three little-endian doubles per node.
        appendLittleEndian(out, kNodes); // x outer
        appendLittleEndian(out, kNodes); // y inner
        for (int i = 0; i < kNodes; ++i)
            for (int j = 0; j < kNodes; ++j) {
                appendDouble(out, x(i));
                appendDouble(out, x(j));
                // Dividing by kPeak puts the centre node at exactly 1.
                appendDouble(out, fieldValue(i, j) / kPeak);
            }
        return written("AbsField_XY.bin", out);
    }();
    return path;
}

void setFieldRun()
{
    // Resetting first leaves no settings from a previous case behind.
    wizard = WizardState();
    wizard.file_to_calc = fieldTextFile();
    wizard.Nx_G = kNodes;
    wizard.Ny_G = kNodes;
    wizard.is_poper = true;
    wizard.is_dl_press = true;
}

void setQualityRuns(bool side)
{
    wizard = WizardState();
    WizardState &w = wizard;
    w.is_poper = true;
    w.zop = 0.13;
    w.name_of_file_main_max_poper = qualityBinaryFile();
    w.name_of_file_side_max_poper = qualityBinaryFile();
    w.Nx_G_qual_main = w.Ny_G_qual_main = kNodes;
    w.Nx_G_qual_side = w.Ny_G_qual_side = kNodes;
    w.Nx_G_qual = w.Ny_G_qual = kNodes;
    w.is_press_qual = true;
    w.is_side = side;
    w.contourLevels = w.contourLevels_main = w.contourLevels_side = {0.5, 0.7, 0.9};
}

} // namespace tesk_bench
