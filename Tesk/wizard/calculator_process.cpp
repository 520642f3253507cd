#include "wizard/calculator_process.h"

#include "wizard/messages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace calculator {

namespace {

// A started calculator: its id and the kernel's start time of that process, so
// that an id given to another process later is not taken for ours.
struct Started {
    QString folder;
    qint64 pid = 0;
    QByteArray startTime;
};

QList<Started> &started()
{
    static QList<Started> list;
    return list;
}

// The folders where this program has started a calculator.
QSet<QString> &startedFolders()
{
    static QSet<QString> folders;
    return folders;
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

bool isZombie(const QList<QByteArray> &stat)
{
    return stat[0] == "Z" || stat[0] == "X";
}

// Our process, still running: the same start time and not a zombie. Whatever
// it runs now (the script's shell, pondrix, a wrapper) it is the one we started.
bool alive(const Started &s)
{
    const QList<QByteArray> stat = statFields(s.pid);
    return stat.size() >= 20 && stat[19] == s.startTime && !isZombie(stat);
}

// The process group of our running process when it is a group of its own (the
// detached start gives it one); 0 otherwise, and never our own group.
qint64 ownGroup(const Started &s)
{
    const QList<QByteArray> stat = statFields(s.pid);
    if (stat.size() < 20 || stat[19] != s.startTime || isZombie(stat))
        return 0;
    const qint64 group = stat[2].toLongLong();
    return group > 1 && group != qint64(getpgrp()) ? group : 0;
}

// Whether a process of the group still runs (zombies, which nothing may reap
// soon, do not count). An id stays taken while a group of that id has members,
// so a group seen without a break since it was ours is still ours.
bool groupRuns(qint64 group)
{
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        bool isPid = false;
        const qint64 pid = id.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QList<QByteArray> stat = statFields(pid);
        if (stat.size() >= 3 && stat[2].toLongLong() == group && !isZombie(stat))
            return true;
    }
    return false;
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

// Waits until none of ours runs and no process of `groups` is left, or `ms` have passed.
bool waitAllEnded(const QList<qint64> &groups, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        forgetEnded();
        bool groupLeft = false;
        for (qint64 g : groups)
            groupLeft = groupLeft || groupRuns(g);
        if (started().isEmpty() && !groupLeft)
            return true;
        if (t.elapsed() > ms)
            return false;
        QThread::msleep(20);
    }
}

// Signals our running processes and their groups; returns the groups signalled.
// `groups` are groups that were ours when they were signalled before: while they
// still have members they are still ours, whether or not the started process lives.
QList<qint64> signalAll(int sig, QList<qint64> groups)
{
    for (const Started &s : started()) {
        const qint64 group = ownGroup(s);
        if (group && !groups.contains(group))
            groups << group;
        if (alive(s))
            ::kill(pid_t(s.pid), sig);
    }
    // The group ends the script's shell and everything it started.
    for (qint64 g : groups)
        if (groupRuns(g))
            ::kill(-pid_t(g), sig);
    return groups;
}

// The last line of a log with something on it, without its line end.
QString lastLine(const QString &path)
{
    constexpr qint64 kTail = 64 * 1024; // far more than one log line
    constexpr int kLongest = 1000;      // what a message box can sensibly show
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    if (f.size() > kTail)
        f.seek(f.size() - kTail);
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (!line.isEmpty())
            return line.size() > kLongest ? line.left(kLongest) + QStringLiteral("…") : line;
    }
    return {};
}

} // namespace

QString start(const QString &folder, const QString &script)
{
    if (!QFileInfo(folder).isDir())
        return tesk::msg::kNoWorkFolder.arg(QDir::toNativeSeparators(folder));
    if (!QFileInfo(script).isFile())
        return tesk::msg::kNoScript.arg(QDir::toNativeSeparators(script));
    qint64 pid = 0;
    // Through /bin/sh, so a script that lost its exec bit still runs.
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {script}, folder, &pid) || pid <= 0)
        return tesk::msg::kNotStarted.arg(QDir::toNativeSeparators(script));
    startedFolders().insert(key(folder));
    Started s{key(folder), pid, {}};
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

QString endNote(const QString &folder)
{
    if (!startedFolders().contains(key(folder)) || runningIn(folder))
        return {};
    // Every start removes the old log first, so whatever it holds is this run's.
    const QString line = lastLine(folder + QStringLiteral("/log.txt"));
    if (line.isEmpty())
        return tesk::msg::kEndedUnfinished;
    return tesk::msg::kLastCalculatorLine.arg(line);
}

void endAll()
{
    forgetEnded();
    if (started().isEmpty())
        return;
    const QList<qint64> groups = signalAll(SIGTERM, {});
    if (waitAllEnded(groups, 3000))
        return;
    waitAllEnded(signalAll(SIGKILL, groups), 2000);
}

} // namespace calculator
