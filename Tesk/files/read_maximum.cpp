/*
 * Reads a file's first seven numbers and returns the last of them, or 0 when any is missing.
 */
#include "files/read_maximum.h"

#include "files/field_file_reading.h"

#include <QFile>

double read_maximum(QString name, FieldFileCheck *check)
{
    FieldFileCheck found;
    QFile file(name);
    found.opened = file.open(QIODevice::ReadOnly);
    double value = 0;
    if (found.opened) {
        field_file::NumberScanner numbers(file);
        bool ok = true;
        // Each read overwrites value, leaving the seventh.
        for (int h = 0; h < 7; ++h)
            ok = numbers.next(value) && ok;
        found.matched = ok;
        if (!ok)
            value = 0;
    }
    if (check)
        *check = found;
    return value;
}
