/*
 * Copies a fixture's input files into a work folder, runs the built pondrix there, and reads
 * whitespace-separated numbers back from its text output. runPondrixOn builds on runPondrix by
 * putting the calc, binary-output and done-marker flags before the caller's own arguments.
 * numbersOfFile parses with QByteArray alone.
 */
#include "field_results.h"

#include "tesk_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtDebug>

namespace tesk_test {

bool runPondrixOn(const QString &fixtureDir, const QString &folder, const QStringList &extraArgs)
{
    const QDir from(fixtureDir);
    QDir().mkpath(folder);
    for (const QString &name : from.entryList(QDir::Files)) {
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier run is
        // removed first.
        QFile::remove(QDir(folder).filePath(name));
        if (!QFile::copy(from.filePath(name), QDir(folder).filePath(name)))
            return false;
    }
    return runPondrix(folder, QStringList{"-mode", "calc", "-genbin", "-donemark"} + extraArgs);
}

bool runPondrix(const QString &folder, const QStringList &args)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(builtAppFile(QStringLiteral("pondrix")), args);
    // The wait is at most two minutes. A timeout, a crash and a nonzero exit code all count as
    // failure, and the merged output is logged.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning().noquote() << "pondrix failed:" << p.readAll();
        return false;
    }
    return true;
}

QList<double> numbersOfFile(const QString &path)
{
    QFile f(path);
    QList<double> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> words = f.readAll().simplified().split(' ');
    for (const QByteArray &w : words)
        if (!w.isEmpty())
            out << w.toDouble();
    return out;
}

} // namespace tesk_test
