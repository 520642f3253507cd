/*
 * Builds the list of work-file paths once from the work-folder table, then removes each file under
 * an application folder, ignoring failures.
 */
#include "wizard/del_temp_files.h"

#include "wizard/work_folders.h"

#include <QCoreApplication>
#include <QFile>

const QStringList &workFileList()
{
    // Built on the first call only; every later call returns the same list.
    static const QStringList files = [] {
        QStringList out;
        for (WorkFolder folder : kWorkFolders)
            for (const QString &name : workFiles(folder))
                out << QLatin1Char('/') + QLatin1String(folderTraits(folder).name) + QLatin1Char('/') + name;
        return out;
    }();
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
