#include "wizard/del_temp_files.h"

#include <QCoreApplication>
#include <QFile>

const QStringList &workFileList()
{
    static const QStringList files = {
        // calc: one field calculation
        "/calc/AbsField_XY.txt", "/calc/AbsField_YZ.txt", "/calc/array.txt",
        "/calc/array_elements.txt", "/calc/calcdone", "/calc/focus.txt",
        "/calc/grid_calc.txt", "/calc/log.txt", "/calc/medium.txt",
        // main_max: main-maximum estimation
        "/main_max/AbsField_XY.txt", "/main_max/AbsField_YZ.txt",
        "/main_max/AbsField_XY.bin", "/main_max/AbsField_YZ.bin", "/main_max/array.txt",
        "/main_max/array_elements.txt", "/main_max/calcdone", "/main_max/focus.txt",
        "/main_max/grid_calc.txt", "/main_max/grid_scan.txt", "/main_max/log.txt",
        "/main_max/medium.txt",
        // side_max: side-maximum estimation
        "/side_max/AbsField_XY.txt", "/side_max/AbsField_YZ.txt",
        "/side_max/AbsField_XY.bin", "/side_max/AbsField_YZ.bin", "/side_max/array.txt",
        "/side_max/array_elements.txt", "/side_max/calcdone", "/side_max/focus.txt",
        "/side_max/grid_calc.txt", "/side_max/grid_scan.txt", "/side_max/log.txt",
        "/side_max/medium.txt", "/side_max/side_maxes.txt",
    };
    return files;
}

void del_temp_files(const QString &appDir)
{
    for (const QString &file : workFileList())
        QFile(appDir + file).remove(); // the result does not matter: gone is gone
}

void del_temp_files()
{
    del_temp_files(QCoreApplication::applicationDirPath());
}
