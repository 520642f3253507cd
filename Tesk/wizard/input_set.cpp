#include "wizard/input_set.h"

#include "wizard/messages.h"
#include "wizard/wizard_state.h"

#include <QDir>
#include <QPair>
#include <QSaveFile>

#include <cmath>

QList<QList<double>> rotateEl(QList<QList<double>> V, double d_phi)
{
    const double c = std::cos(d_phi);
    const double s = std::sin(d_phi);
    for (QList<double> &row : V) {
        if (row.size() < 2)
            continue; // not an element position; the element file skips it too
        const double x1 = row[0];
        const double y1 = -row[1];
        row[0] = x1 * c - y1 * s;
        row[1] = x1 * s + y1 * c;
    }
    return V;
}

namespace input_set {

const char *const kArrayName = "array.txt";
const char *const kMediumName = "medium.txt";
const char *const kElementsName = "array_elements.txt";
const char *const kFocusName = "focus.txt";

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

// Lines joined by CR LF, without a line end after the last one.
QByteArray joined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace

double planeAngle(double phiDegrees)
{
    return phiDegrees / 180 * 3.14159265;
}

QString number(double value)
{
    if (value == 0)
        value = 0; // a negative zero is written 0
    return QString::number(value, 'g', 6);
}

QByteArray arrayFile(const WizardState &s)
{
    return joined({
        QStringLiteral("Название решетки:    Brel-Toskin"),
        QStringLiteral("Апертура решетки, м:     ") + number(s.A),
        QStringLiteral("Радиус кривизны решетки, м:     ") + number(s.R),
        QStringLiteral("Радиус элементов решетки, м:     ") + number(s.r),
        QStringLiteral("Рабочая частота решетки, Гц:    ") + number(s.nu),
        QStringLiteral("Радиус отверстия, м:     ") + number(s.rotv),
    });
}

QByteArray mediumFile(const WizardState &s)
{
    return joined({
        QStringLiteral("Название среды:\t\t\tWater"),
        QStringLiteral("Плотность, кг/м3:\t\t") + number(s.ro),
        QStringLiteral("Скорость звука в среде, м/с:\t") + number(s.c),
        QStringLiteral("Теплоемкость, Дж/кг/К:\t\t") + number(s.C),
        QStringLiteral("Поглощение в среде, дБ/см/МГц:\t") + number(s.pvs),
    });
}

QByteArray elementFile(const QList<QList<double>> &rows)
{
    QByteArray out;
    for (const QList<double> &row : rows) {
        if (row.size() < 2)
            continue;
        out += (number(row[0]) + QLatin1Char(' ') + number(row[1])).toLatin1();
        out += kLineEnd;
    }
    return out;
}

QByteArray focusFile(double x, double y, double z)
{
    return joined({number(x), number(y), number(z)});
}

QByteArray gridFile(const GridLines &g)
{
    return joined({g.type, number(g.fixed), number(g.count1), number(g.count2), number(g.min1),
                   number(g.min2), number(g.step1), number(g.step2)});
}

double asWritten(double value)
{
    return number(value).toDouble();
}

namespace {

// Two lengths (m) in cm, with as many digits beyond six as it takes to tell
// them apart: a centre a rounding beyond the rim must not read as on it.
QPair<QString, QString> distinctCm(double a, double b)
{
    for (int digits = 6;; ++digits) {
        const QString ta = QString::number(a * 100, 'g', digits);
        const QString tb = QString::number(b * 100, 'g', digits);
        if (ta != tb || digits >= 17)
            return {ta, tb};
    }
}

} // namespace

std::optional<ElementBeyondRim> elementBeyondRim(const WizardState &s, double angle)
{
    // The calculator's own test, on the numbers it reads: a centre not within
    // half the aperture (so a position that is not a number is out as well).
    const double half = asWritten(s.A) / 2;
    int position = 0;
    for (const QList<double> &row : rotateEl(s.Elem, angle)) {
        if (row.size() < 2)
            continue; // not written, so not counted
        ++position;
        const double distance = std::hypot(asWritten(row[0]), asWritten(row[1]));
        if (!(distance <= half))
            return ElementBeyondRim{position, distance, half};
    }
    return std::nullopt;
}

QString beyondRimText(const ElementBeyondRim &e)
{
    const auto [distance, half] = distinctCm(e.distance, e.halfAperture);
    return tesk::msg::kElementBeyondRim.arg(e.position).arg(distance, half);
}

namespace {

// Replaces folder/name by `bytes` once they are all on disk; a missing folder or
// a full disk leaves the old file as it was.
QString writeFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (!QDir(folder).exists())
        return tesk::msg::kNoWorkFolder.arg(QDir::toNativeSeparators(folder));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return tesk::msg::kInputNotWritten.arg(QDir::toNativeSeparators(path));
    return {};
}

} // namespace

QString write(const QString &folder, const WizardState &s, double angle,
              const QList<GridFile> &grids)
{
    // The calculator would compute the field of another array, and say so only
    // in its own log.
    if (const std::optional<ElementBeyondRim> beyond = elementBeyondRim(s, angle))
        return beyondRimText(*beyond);
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    QList<QPair<QString, QByteArray>> files = {
        {QString::fromLatin1(kArrayName), arrayFile(s)},
        {QString::fromLatin1(kMediumName), mediumFile(s)},
        {QString::fromLatin1(kElementsName), elementFile(rotateEl(s.Elem, angle))},
        {QString::fromLatin1(kFocusName),
         focusFile(s.xF * c - s.yF * sn, s.xF * sn + s.yF * c, s.zF)},
    };
    for (const GridFile &g : grids)
        files.append({g.name, gridFile(g.lines)});
    for (const auto &f : files) {
        const QString error = writeFile(folder, f.first, f.second);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

} // namespace input_set
