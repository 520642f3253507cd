#pragma once
// Removes the work files that the wizard and the calculator leave in the work
// folders calc, main_max and side_max. The folders and their scripts stay.

#include <QString>
#include <QStringList>

// The 34 files of the work folders' table, relative to the application folder,
// in removal order.
const QStringList &workFileList();

// Removes them from the application folder; a missing or locked file is skipped.
void del_temp_files();

// The same for another application folder (used by the tests).
void del_temp_files(const QString &appDir);
