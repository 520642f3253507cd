#include "ovik/outdir.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/run_error.h"
#include "ovik/textform.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace ovik {

std::string OutDir;

// ---------------------------------------------------------------------------
// Files to remove when a termination signal ends the process. The handler only
// reads fixed arrays and calls unlink, so it is safe at any point of the run.

namespace {

constexpr int kCleanupSlots = 16;
constexpr std::size_t kCleanupPathBytes = 4096;
char g_cleanupPath[kCleanupSlots][kCleanupPathBytes];
std::atomic<bool> g_cleanupUsed[kCleanupSlots];

// Takes a slot for `path`; -1 when none is free or the path is too long (the
// file is then only left behind on a signal, never taken for a result).
int registerCleanup(const std::string &path) {
    if (path.size() >= kCleanupPathBytes) return -1;
    for (int s = 0; s < kCleanupSlots; ++s) {
        if (g_cleanupUsed[s].load(std::memory_order_acquire)) continue;
        std::memcpy(g_cleanupPath[s], path.c_str(), path.size() + 1);
        g_cleanupUsed[s].store(true, std::memory_order_release);
        return s;
    }
    return -1;
}

void unregisterCleanup(int &slot) {
    if (slot >= 0) g_cleanupUsed[slot].store(false, std::memory_order_release);
    slot = -1;
}

void onTerminationSignal(int sig) {
    for (int s = 0; s < kCleanupSlots; ++s)
        if (g_cleanupUsed[s].load(std::memory_order_acquire)) ::unlink(g_cleanupPath[s]);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

[[noreturn]] void failWith(const msg::Message &m, std::initializer_list<std::string> items,
                           int exitCode = kExitNotWritten) {
    throw OutputError(fill(m.en, items), fill(m.ru, items), exitCode);
}

bool sameFile(const struct stat &a, const struct stat &b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The writer's lock on a temporary result file it has just created. It tells a
// clean-up that the file is being written, whatever process number its name
// carries, and the system releases it when the writer ends, however it ends.
// False when a clean-up took the file between its creation and this lock: the
// file is gone, or goes with the clean-up, and the writer takes another name.
// On a file system without locks nothing is held, and no clean-up removes the
// file either (it cannot take the lock).
bool lockAsWriter(int fd, const std::string &path) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return errno != EWOULDBLOCK && errno != EINTR;
    struct stat held {}, now {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && sameFile(held, now);
}

} // namespace

void installTerminationCleanup() {
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&action.sa_mask, sig);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaction(sig, &action, nullptr);
}

// ---------------------------------------------------------------------------
// Output files.

OutFile &OutFile::operator=(OutFile &&other) noexcept {
    if (this != &other) {
        discard();
        m_file = other.m_file;
        m_kind = other.m_kind;
        m_path = std::move(other.m_path);
        m_temp = std::move(other.m_temp);
        m_cleanupSlot = other.m_cleanupSlot;
        other.m_file = nullptr;
        other.m_cleanupSlot = -1;
        other.m_temp.clear();
    }
    return *this;
}

OutFile OutFile::create(const std::string &path, Kind kind) {
    OutFile f;
    f.m_kind = kind;
    f.m_path = path;
    std::string target = path;
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (kind == Kind::Result ? O_EXCL : O_TRUNC);
    int fd = -1;
    errno = ENOENT;
    for (int attempt = 0; !path.empty() && fd < 0 && attempt < 100; ++attempt) {
        if (kind == Kind::Result) {
            // A hidden name beside the final one, so that the rename stays in one
            // folder; the process number keeps two writers' names apart, and a
            // name left by an earlier process of the same number is skipped.
            static unsigned counter = 0;
            const fs::path p(path);
            const std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter++) + ".tmp";
            target = p.has_parent_path() ? (p.parent_path() / name).string() : name;
            // The cleanup slot is taken before the file exists: a termination
            // signal, on whichever thread it lands, then never finds a temporary
            // file it does not know. (A name that exists already carries our own
            // process number, so it is an earlier process's leftover.)
            f.m_cleanupSlot = registerCleanup(target);
        }
        fd = ::open(target.c_str(), flags, 0666);
        if (fd >= 0 && kind == Kind::Result && !lockAsWriter(fd, target)) {
            ::close(fd);
            fd = -1;
            errno = EEXIST; // taken: the next name
        }
        if (fd < 0) {
            const int err = errno;
            unregisterCleanup(f.m_cleanupSlot);
            errno = err;
            if (err != EEXIST) break;
        }
    }
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        failWith(msg::kFileCreateFailed, {path, reason});
    }
    if (kind == Kind::Result) f.m_temp = target;
    f.m_file = ::fdopen(fd, "wb");
    if (!f.m_file) {
        const int err = errno;
        ::close(fd);
        f.fail(err);
    }
    return f;
}

std::FILE *OutFile::release() {
    std::FILE *f = m_file;
    m_file = nullptr;
    return f;
}

void OutFile::fail(int err) {
    const std::string path = m_path;
    discard();
    failWith(msg::kFileWriteFailed, {path, std::strerror(err ? err : EIO)});
}

void OutFile::write(std::string_view bytes) { write(bytes.data(), bytes.size()); }

void OutFile::write(const void *data, size_t size) {
    if (!m_file || !size) return;
    errno = 0;
    if (m_kind == Kind::Record) {
        const long before = std::ftell(m_file);
        if (std::fwrite(data, 1, size, m_file) == size && std::fflush(m_file) == 0) return;
        const int err = errno;
        // Keep the file ending with a whole record.
        if (before >= 0 && ::ftruncate(fileno(m_file), before) != 0) {
        }
        fail(err);
    }
    if (std::fwrite(data, 1, size, m_file) != size) fail(errno);
}

void OutFile::flush() {
    if (m_file && std::fflush(m_file) != 0) fail(errno);
}

void OutFile::close() {
    if (!m_file) return;
    errno = 0;
    // Every byte on the device before the file counts as written: a full disk or
    // a quota may only show here.
    if (std::fflush(m_file) != 0 || ::fsync(fileno(m_file)) != 0) fail(errno);
    // The temporary file takes its final name while it is still open: its
    // writer's lock ends with the last descriptor, and a clean-up could take
    // the file in between.
    if (m_kind == Kind::Result) {
        if (std::rename(m_temp.c_str(), m_path.c_str()) != 0) fail(errno);
        unregisterCleanup(m_cleanupSlot);
        m_temp.clear();
    }
    std::FILE *file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) fail(errno);
}

void OutFile::discard() noexcept {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    unregisterCleanup(m_cleanupSlot);
}

// ---------------------------------------------------------------------------
// The folders' locks and the clean-up.

namespace {

// A folder's advisory lock: its lock file, open and locked while it is held.
struct FolderLock {
    int fd = -1;
    std::string path;
    int slot = -1; // removal of the lock file on a termination signal
};

FolderLock g_outDirLock;  // the output folder's, for the whole run
FolderLock g_stepLock;    // a series' current step folder's

// The folders a series has given its steps so far: its output folder (the
// base of the step folders) and each step folder's path, device and inode.
struct StepFolder {
    std::string path;
    dev_t device;
    ino_t inode;
};
struct SeriesFolders {
    std::string base;
    std::vector<StepFolder> steps;
};
SeriesFolders g_series;

// Whether a name is one a result file takes while it is written (see
// OutFile::create): "." + the result's name + "." + process number + "-" +
// counter + ".tmp", the result being AbsField_*.txt, AbsField_*.bin or field.gob.
bool isTemporaryResultName(const std::string &name) {
    const std::string tail = ".tmp";
    if (name.size() < 2 + tail.size() || name[0] != '.' || name.compare(name.size() - tail.size(), tail.size(), tail))
        return false;
    const std::string inner = name.substr(1, name.size() - 1 - tail.size()); // result.pid-counter
    const size_t dot = inner.rfind('.');
    if (dot == std::string::npos) return false;
    const std::string result = inner.substr(0, dot), number = inner.substr(dot + 1);
    const size_t dash = number.find('-');
    auto digits = [](const std::string &t) {
        return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(number.substr(0, dash)) || !digits(number.substr(dash + 1)))
        return false;
    auto endsWith = [&](const char *suffix) {
        const size_t n = std::strlen(suffix);
        return result.size() > n && result.compare(result.size() - n, n, suffix) == 0;
    };
    return result == "field.gob" || (result.rfind("AbsField_", 0) == 0 && (endsWith(".txt") || endsWith(".bin")));
}

// Removes a temporary result file no live writer holds: one whose lock (see
// lockAsWriter) can be taken. It goes while locked and only while its name
// still names the file locked, so a writer that created it and has not locked
// it yet finds it gone and takes another name. A file that cannot be opened
// or locked stays.
void removeUnlessWritten(const fs::path &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {}, now {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &now) == 0 && sameFile(held, now))
        ::unlink(path.c_str());
    ::close(fd);
}

// Whether a name is one a series gives its step folders: 1, 2, ...
bool isStepFolderName(const std::string &name) {
    return !name.empty() && name[0] >= '1' && name[0] <= '9' &&
           name.find_first_not_of("0123456789") == std::string::npos;
}

// Removes the temporary result files in one folder whose writers have ended.
void removeTemporaryResultFiles(const fs::path &folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (isTemporaryResultName(it->path().filename().string())) removeUnlessWritten(it->path());
}

// Temporary result files a run that was killed (SIGKILL, a crash) left in the
// output folder and in its step folders, where a series writes its binary
// files. Holding this folder's lock keeps out only the runs that lock it: a
// live run under a lock of its own (one given a step folder as its output
// folder) may be writing in a step folder, so a file goes only when no writer
// holds its lock, whatever process has the number its name carries since. A
// step folder that is a symbolic link is not followed: what it points to is
// not this folder's.
void removeLeftoverResultFiles() {
    const fs::path folder = OutDir.empty() ? fs::path(".") : fs::path(OutDir);
    removeTemporaryResultFiles(folder);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (isStepFolderName(it->path().filename().string()) && it->is_directory(typeError) &&
            !it->is_symlink(typeError))
            removeTemporaryResultFiles(it->path());
    }
}

std::string shownFolder() {
    if (!OutDir.empty()) return absolutePath(OutDir);
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string(".") : cwd.string();
}

// Takes the lock of the folder OutDir names. False on a file system without
// locks: the run goes on unguarded. Throws OutputError: kExitBusy when another
// run holds it, kExitNotWritten when the folder cannot be used.
bool lockFolder(FolderLock &lock) {
    const std::string path = joinPath(OutDir, kLockFileName);
    // A run that ends removes its lock file while it still holds it; a file
    // opened just before that is stale, so a lock counts only while its file is
    // still the one at the path.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            const std::string reason = std::strerror(errno);
            failWith(msg::kFolderUnusable, {shownFolder(), reason});
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                failWith(msg::kFolderBusy, {shownFolder(), joinPath(shownFolder(), kLockFileName)}, kExitBusy);
            return false;
        }
        struct stat held {}, now {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &now) == 0 && sameFile(held, now)) {
            lock.fd = fd;
            lock.path = path;
            lock.slot = registerCleanup(path);
            return true;
        }
        ::close(fd);
    }
    const std::string folder = shownFolder();
    throw OutputError(fill(msg::kFolderUnusable.en, {folder, msg::kLockFileReplaced.en}),
                      fill(msg::kFolderUnusable.ru, {folder, msg::kLockFileReplaced.ru}));
}

// Removes the lock file and releases the lock.
void releaseFolderLock(FolderLock &lock) {
    if (lock.fd < 0) return;
    unregisterCleanup(lock.slot);
    ::unlink(lock.path.c_str());
    ::close(lock.fd);
    lock.fd = -1;
}

} // namespace

void lockOutDir() {
    if (lockFolder(g_outDirLock)) removeLeftoverResultFiles();
}

void unlockOutDir() {
    releaseFolderLock(g_stepLock);
    releaseFolderLock(g_outDirLock);
    g_series = {};
}

// ---------------------------------------------------------------------------
// Output folder and log.

namespace {

std::string normalised(const fs::path &p) {
    if (p.empty()) return {};
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// Creates one folder (no parents); on failure reports it and returns false.
bool makeFolder(const std::string &path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        const std::string reason = std::strerror(errno);
        report(msg::kFolderFailed, {"mkdir " + path + ": " + reason});
        return false;
    }
    return true;
}

} // namespace

std::string joinPath(const std::string &a, const std::string &b) {
    if (a.empty()) return normalised(fs::path(b));
    return normalised(fs::path(a) / b);
}

std::string absolutePath(const std::string &path) {
    if (path.empty()) return {};
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    if (ec) return {};
    return normalised(abs);
}

void redirectLog() {
    OutFile log = createTxtFileInOutDir("log", OutFile::Kind::Record);
    const std::string path = log.path();
    setLogFile(log.release(), path);
    report(msg::kLoggingInto, {path});
}

void SetOutDirAndRedirectLog(const std::string &workdir) {
    OutDir = absolutePath(workdir);
    lockOutDir();
    redirectLog();
    report(msg::kOutDirSet, {OutDir});
}

std::string timeStampFolderName() { return localTimeText("%Y-%m-%d_%H-%M-%S"); }

void GenerateOutDirAndRedirectLog(const std::string &workdir) {
    std::string base = absolutePath(workdir);
    sayText(base);
    // A run never writes into a folder another run made (two runs in one
    // second): when the time-stamped name is taken, the next free one of
    // <stamp>_2, <stamp>_3, ... is made. mkdir either makes the folder or
    // fails, so two runs at once never get the same one. When every name is
    // taken the run ends here; a folder that could not be made for another
    // reason (a missing parent) ends it at the lock.
    const std::string stamp = timeStampFolderName();
    bool made = false;
    int err = 0;
    for (int n = 1; n <= kMaxStampedFolders && !made; ++n) {
        OutDir = joinPath(base, n == 1 ? stamp : stamp + "_" + std::to_string(n));
        made = ::mkdir(OutDir.c_str(), 0777) == 0;
        err = made ? 0 : errno;
        if (!made && err != EEXIST) break;
    }
    if (!made) {
        const std::string failure = "mkdir " + OutDir + ": " + std::strerror(err);
        if (err == EEXIST) throw OutputError(fill(msg::kFolderFailed.en, {failure}), fill(msg::kFolderFailed.ru, {failure}));
        report(msg::kFolderFailed, {failure});
    }
    lockOutDir();
    if (!made) return;
    redirectLog();
    report(msg::kOutDirCreated, {OutDir});
}

void AddDirToOutDir(const std::string &oldDir, int newDirInt) {
    releaseFolderLock(g_stepLock); // the step before is complete
    if (g_series.base != oldDir) g_series = {oldDir, {}};
    OutDir = joinPath(oldDir, std::to_string(newDirInt));
    if (makeFolder(OutDir)) report(msg::kOutDirCreated, {OutDir});
    auto refuse = [](const msg::Message &reason, const std::string &other) {
        const std::string folder = shownFolder();
        throw OutputError(fill(msg::kFolderUnusable.en, {folder, fill(reason.en, {other})}),
                          fill(msg::kFolderUnusable.ru, {folder, fill(reason.ru, {other})}));
    };
    // A step folder that is the output folder itself (a link back to it) would
    // meet this run's own lock and the step's files would land among the
    // series' own: it cannot be used, and no other run is to blame. Nor can
    // one that is an earlier step's folder (a link to it, by whatever path):
    // that step's lock is released, and its files would be overwritten. A
    // folder is told by its device and inode, as a link is followed.
    struct stat step {}, base {};
    if (::stat(OutDir.c_str(), &step) == 0) {
        if (::stat(oldDir.empty() ? "." : oldDir.c_str(), &base) == 0 && sameFile(step, base))
            refuse(msg::kStepIsOutDir, oldDir.empty() ? absolutePath(".") : absolutePath(oldDir));
        for (const StepFolder &earlier : g_series.steps)
            if (earlier.device == step.st_dev && earlier.inode == step.st_ino)
                refuse(msg::kStepIsEarlierStep, earlier.path);
        g_series.steps.push_back({shownFolder(), step.st_dev, step.st_ino});
    }
    // A run given this folder as its output folder would write the same files.
    // (One that cannot be used at all is told here too.)
    lockFolder(g_stepLock);
}

OutFile createFile(const std::string &path, OutFile::Kind kind) { return OutFile::create(path, kind); }

OutFile createTxtFileInOutDir(const std::string &name, OutFile::Kind kind) {
    return createFile(joinPath(OutDir, name + ".txt"), kind);
}
OutFile createBinFileInOutDir(const std::string &name) { return createFile(joinPath(OutDir, name + ".bin")); }
OutFile createGobFileInOutDir(const std::string &name) { return createFile(joinPath(OutDir, name + ".gob")); }

void PrintStatus(int percents, std::chrono::steady_clock::time_point startTime) {
    sayText(fill(msg::kProgress.en, {std::to_string(percents)}));
    report({nullptr, msg::kProgress.ru}, {std::to_string(percents)});
    if (percents == 0) {
        report(msg::kNoRemainingTime);
        return;
    }
    int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now() - startTime).count();
    report(msg::kRemaining, {formatDuration(remainingNanoseconds(percents, elapsed))});
}

int64_t remainingNanoseconds(int percents, int64_t elapsedNanoseconds) {
    return elapsedNanoseconds * 100 / percents - elapsedNanoseconds;
}

} // namespace ovik
