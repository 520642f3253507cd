#pragma once
// The current output folder, the files created in it and the progress line.
// Every output file but the done marker is created as OutDir joined with its name.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace ovik {

// Absolute path of the current output folder, or empty for the current folder.
// Written only by the functions below, on the main thread.
extern std::string OutDir;

// An output file. A result file is written under a temporary name in its
// folder and takes its final name only when close() has seen every byte reach
// the system, so it appears whole or not at all; one that is not closed (an
// error on the way, an exception, a termination signal) is removed. Its writer
// holds a lock on the temporary file until it has its final name, so that a
// clean-up (lockOutDir) tells it from a killed run's leftover. A record
// file (the side-max table) is written in place, one whole record per write:
// a record that fails is cut off again, so the file always ends with a whole
// record. Every failure throws OutputError naming the path and the system's
// reason. A default OutFile has no file and takes every write silently.
class OutFile {
public:
    enum class Kind { Result, Record };

    OutFile() = default;
    // Creates the file (a result file under its temporary name); throws OutputError.
    static OutFile create(const std::string &path, Kind kind);
    OutFile(OutFile &&other) noexcept { *this = std::move(other); }
    OutFile &operator=(OutFile &&other) noexcept;
    OutFile(const OutFile &) = delete;
    OutFile &operator=(const OutFile &) = delete;
    ~OutFile() { discard(); }

    explicit operator bool() const { return m_file != nullptr; }
    // The final path.
    const std::string &path() const { return m_path; }
    // Hands the open file over (the log takes log.txt); the file is then the caller's.
    std::FILE *release();
    // Writes the bytes (a record file: one whole record); throws OutputError.
    void write(std::string_view bytes);
    void write(const void *data, size_t size);
    // Hands what was written so far to the system; throws OutputError.
    void flush();
    // Completes the file: a result file takes its final name. Throws OutputError.
    void close();

private:
    [[noreturn]] void fail(int err);
    void discard() noexcept;

    std::FILE *m_file = nullptr;
    Kind m_kind = Kind::Result;
    std::string m_path;      // final name
    std::string m_temp;      // a result file's temporary name while it is written
    int m_cleanupSlot = -1;  // removal of the temporary file on a termination signal
};

// Removes the temporary result files and the output folder's lock file when the
// process is ended by SIGTERM, SIGINT, SIGHUP or SIGPIPE, then ends as the signal
// would have ended it.
void installTerminationCleanup();

// The advisory lock of the output folder, held from before log.txt is created
// until the run ends; the system releases it when the process dies. Once it
// holds the lock, it removes the temporary result files a killed run left in
// the folder and in its step folders 1, 2, ...: those whose writer's lock it
// can take (a live run under a lock of its own, given a step folder as its
// output folder, may be writing there, and keeps its files). Throws
// OutputError: exit code kExitBusy when another run holds it, kExitNotWritten
// when the folder cannot be used (missing, not a folder, not writable).
void lockOutDir();
// Removes the lock files (the output folder's, a series' step folder's) and
// releases the locks.
void unlockOutDir();
// Name of the lock file in the output folder.
inline constexpr const char *kLockFileName = ".pondrix.lock";

// `a` joined with `b`, normalised (no doubled separators, no "." or ".."
// elements, no trailing separator); an empty `a` gives `b` alone.
std::string joinPath(const std::string &a, const std::string &b);
// Absolute, normalised form of a path; empty for an empty path or when the
// current folder cannot be determined.
std::string absolutePath(const std::string &path);

// Without -gendir: OutDir = absolute form of workdir (empty stays empty), then
// lockOutDir and redirectLog.
void SetOutDirAndRedirectLog(const std::string &workdir);
// With -gendir: a new folder named after the local time below workdir (or, when
// that name is taken, the first free one of <stamp>_2 .. <stamp>_<kMaxStampedFolders>),
// locked; the log goes there when the folder was made.
void GenerateOutDirAndRedirectLog(const std::string &workdir);
inline constexpr int kMaxStampedFolders = 1000;
// Series step folder: OutDir = oldDir/newDirInt, created (an existing one is
// reported and used) and locked as an output folder is, after the previous step
// folder's lock is released; the last one's is held until unlockOutDir. The log
// stays. Throws OutputError as lockOutDir does: kExitBusy when a run given that
// folder as its output folder works there; kExitNotWritten, naming both
// folders, when the step folder is oldDir itself or the folder of an earlier
// step of this series (the calls since the last unlockOutDir with the same
// oldDir), by device and inode: a link to it.
void AddDirToOutDir(const std::string &oldDir, int newDirInt);
// Creates log.txt in OutDir and sends the log there; throws OutputError when it cannot.
void redirectLog();

// Creates a file for writing (see OutFile); a failure throws OutputError.
OutFile createFile(const std::string &path, OutFile::Kind kind = OutFile::Kind::Result);
OutFile createTxtFileInOutDir(const std::string &name, OutFile::Kind kind = OutFile::Kind::Result);
OutFile createBinFileInOutDir(const std::string &name);
OutFile createGobFileInOutDir(const std::string &name);

// One progress line with the estimate of the remaining time.
void PrintStatus(int percents, std::chrono::steady_clock::time_point startTime);
// The remaining time a progress line shows: elapsed * 100 / percents - elapsed.
int64_t remainingNanoseconds(int percents, int64_t elapsedNanoseconds);

// "2006-01-02_15-04-05" for the current local time.
std::string timeStampFolderName();

} // namespace ovik
