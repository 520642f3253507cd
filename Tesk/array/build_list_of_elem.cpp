#include "array/build_list_of_elem.h"

#include "wizard/wizard_state.h"

#include <QFile>
#include <QTextStream>

#include <cmath>

bool isElementNumber(const QString &token, double *value)
{
    bool ok = false;
    const double v = token.toDouble(&ok);
    // "inf" and "nan" convert too, but no element can sit there: they would
    // reach the views and the calculator's input files.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

bool build_list_of_elem(QString name)
{
    QList<QList<double>> &elem = wizard.Elem;
    elem.clear();
    int count = 0;

    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    QTextStream in(&file);
    while (!in.atEnd()) {
        QString a, b;
        in >> a >> b; // an empty token at the end of the stream
        double x = 0, y = 0;
        const bool aNum = isElementNumber(a, &x);
        const bool bNum = isElementNumber(b, &y);
        if (aNum && bNum) {
            elem.append(QList<double>{x / 100.0, y / -100.0});
            ++count;
        } else if (aNum != bNum) {
            return false; // a number without its partner
        }
    }
    return count > 0;
}
