#include "files/read_from_file.h"

#include "files/field_file_reading.h"

#include <QFile>

namespace {

constexpr int kHeaderNumbers = 7;

// "AbsField_XY.txt": the 6th and 5th characters from the end are "XY".
bool isTransverseName(const QString &name)
{
    const int n = name.size();
    return n >= 6 && name.at(n - 6) == QLatin1Char('X') && name.at(n - 5) == QLatin1Char('Y');
}

} // namespace

VDOUB3 read_from_file(QString name, int i_size, int j_size, FieldFileCheck *check)
{
    FieldFileCheck found;
    QFile file(name);
    found.opened = file.open(QIODevice::ReadOnly);
    // A node takes at least six bytes of text ("0 0 0" and a blank), so a file
    // cannot fill more nodes than that; nothing larger is allocated for it.
    const qint64 canHold = found.opened ? (file.size() + 1) / 6 : 0;
    VDOUB3 z = field_file::zeroPlaneResult(i_size, j_size, canHold);

    if (found.opened && !z.empty()) {
        field_file::NumberScanner numbers(file);
        bool ok = true;
        double skipped;
        for (int h = 0; h < kHeaderNumbers; ++h)
            ok = numbers.next(skipped) && ok;
        const bool transverse = isTransverseName(name);
        const qint64 nodes = qint64(i_size) * j_size;
        for (qint64 k = 0; k < nodes && ok; ++k) {
            double a, b, v;
            ok = numbers.next(a) && numbers.next(b) && numbers.next(v);
            if (!ok)
                break; // the rest stays 0, as a failed stream reads 0 from here on
            if (transverse) {
                const size_t i = size_t(k / j_size), j = size_t(k % j_size);
                z[0][i][j] = a;
                z[1][i][j] = b;
                z[2][i][j] = v;
            } else {
                const size_t i = size_t(k % i_size), j = size_t(k / i_size);
                z[1][i][j] = a;
                z[0][i][j] = b;
                z[2][i][j] = v;
            }
        }
        found.matched = ok && numbers.onlySpaceLeft();
    }
    if (check)
        *check = found;
    return z;
}
