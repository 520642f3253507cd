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

// An output file, closed when it goes out of scope. One that could not be
// created swallows every write, so a writer can run its steps regardless.
class OutFile {
public:
    OutFile() = default;
    explicit OutFile(std::FILE *f) : m_file(f) {}
    OutFile(OutFile &&other) noexcept : m_file(other.m_file) { other.m_file = nullptr; }
    OutFile &operator=(OutFile &&other) noexcept;
    OutFile(const OutFile &) = delete;
    OutFile &operator=(const OutFile &) = delete;
    ~OutFile() { close(); }

    explicit operator bool() const { return m_file != nullptr; }
    std::FILE *get() const { return m_file; }
    std::FILE *release();
    // Writes the bytes in one call; does nothing without a file.
    void write(std::string_view bytes);
    void write(const void *data, size_t size);
    // Hands what was written so far to the system; does nothing without a file.
    void flush();
    void close();

private:
    std::FILE *m_file = nullptr;
};

// `a` joined with `b`, normalised (no doubled separators, no "." or ".."
// elements, no trailing separator); an empty `a` gives `b` alone.
std::string joinPath(const std::string &a, const std::string &b);
// Absolute, normalised form of a path; empty for an empty path or when the
// current folder cannot be determined.
std::string absolutePath(const std::string &path);

// Without -gendir: OutDir = absolute form of workdir (empty stays empty), then redirectLog.
void SetOutDirAndRedirectLog(const std::string &workdir);
// With -gendir: a new folder named after the local time below workdir.
void GenerateOutDirAndRedirectLog(const std::string &workdir);
// Series step folder: OutDir = oldDir/newDirInt, created; the log stays.
void AddDirToOutDir(const std::string &oldDir, int newDirInt);
// Creates log.txt in OutDir and sends the log there.
void redirectLog();

// Creates or truncates a file for writing; reports a failure and returns no file.
OutFile createFile(const std::string &path);
OutFile createTxtFileInOutDir(const std::string &name);
OutFile createBinFileInOutDir(const std::string &name);
OutFile createGobFileInOutDir(const std::string &name);

// One progress line with the estimate of the remaining time.
void PrintStatus(int percents, std::chrono::steady_clock::time_point startTime);
// The remaining time a progress line shows: elapsed * 100 / percents - elapsed.
int64_t remainingNanoseconds(int percents, int64_t elapsedNanoseconds);

// "2006-01-02_15-04-05" for the current local time.
std::string timeStampFolderName();

} // namespace ovik
