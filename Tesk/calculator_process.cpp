#include "calculator_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace calculator {

namespace {

// A started calculator: its id and the kernel's start time of that process, so
// that an id given to another process later is not taken for ours.
struct Started {
    QString folder;
    QString script;
    qint64 pid = 0;
    QByteArray startTime;
};

QList<Started> &started()
{
    static QList<Started> list;
    return list;
}

// Fields of /proc/<pid>/stat after the command name: [0] state, [2] process
// group, [19] start time. Empty when the process is gone.
QList<QByteArray> statFields(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    const int close = stat.lastIndexOf(')'); // the command name may hold blanks
    if (close < 0)
        return {};
    return stat.mid(close + 2).split(' ');
}

// The arguments the process runs with now (the script's shell, or what it execs).
QList<QByteArray> commandLine(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = f.readAll();
    if (all.endsWith('\0'))
        all.chop(1);
    return all.isEmpty() ? QList<QByteArray>() : all.split('\0');
}

// Our process, still running: the same start time, not a zombie, and running
// either the shell with our script or the calculator the script went on to.
bool alive(const Started &s)
{
    const QList<QByteArray> stat = statFields(s.pid);
    if (stat.size() < 20 || stat[19] != s.startTime)
        return false;
    if (stat[0] == "Z" || stat[0] == "X")
        return false;
    const QList<QByteArray> args = commandLine(s.pid);
    if (args.isEmpty())
        return false;
    if (args.size() >= 2 && args[0] == "/bin/sh" && QString::fromLocal8Bit(args[1]) == s.script)
        return true;
    return QFileInfo(QString::fromLocal8Bit(args[0])).fileName() == QLatin1String("pondrix");
}

QString key(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

void forgetEnded()
{
    QList<Started> &list = started();
    for (int i = list.size() - 1; i >= 0; --i)
        if (!alive(list[i]))
            list.removeAt(i);
}

// Waits until none of ours runs or `ms` have passed.
bool waitAllEnded(int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        forgetEnded();
        if (started().isEmpty())
            return true;
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
}

void signalAll(int sig)
{
    for (const Started &s : started()) {
        const QList<QByteArray> stat = statFields(s.pid);
        const qint64 group = stat.size() > 2 ? stat[2].toLongLong() : 0;
        // The script's own group ends the shell and what it started; never our group.
        if (group > 1 && group != getpgrp())
            ::kill(-pid_t(group), sig);
        ::kill(pid_t(s.pid), sig);
    }
}

} // namespace

QString start(const QString &folder, const QString &script)
{
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Не найдена рабочая папка программы расчета:\n%1")
            .arg(QDir::toNativeSeparators(folder));
    if (!QFileInfo(script).isFile())
        return QStringLiteral("Не найден сценарий запуска программы расчета:\n%1")
            .arg(QDir::toNativeSeparators(script));
    qint64 pid = 0;
    // Through /bin/sh, so a script that lost its exec bit still runs.
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {script}, folder, &pid) || pid <= 0)
        return QStringLiteral("Не удалось запустить программу расчета:\n%1")
            .arg(QDir::toNativeSeparators(script));
    Started s{key(folder), script, pid, {}};
    const QList<QByteArray> stat = statFields(pid);
    if (stat.size() >= 20) { // otherwise it has already ended: nothing to keep
        s.startTime = stat[19];
        started().append(s);
    }
    return {};
}

bool runningIn(const QString &folder)
{
    forgetEnded();
    const QString k = key(folder);
    for (const Started &s : started())
        if (s.folder == k)
            return true;
    return false;
}

void endAll()
{
    forgetEnded();
    if (started().isEmpty())
        return;
    signalAll(SIGTERM);
    if (waitAllEnded(3000))
        return;
    signalAll(SIGKILL);
    waitAllEnded(2000);
}

} // namespace calculator
