#include "ovik/outdir.h"

#include "ovik/log.h"
#include "ovik/messages.h"
#include "ovik/textform.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace ovik {

std::string OutDir;

OutFile &OutFile::operator=(OutFile &&other) noexcept {
    if (this != &other) {
        close();
        m_file = other.m_file;
        other.m_file = nullptr;
    }
    return *this;
}

std::FILE *OutFile::release() {
    std::FILE *f = m_file;
    m_file = nullptr;
    return f;
}

void OutFile::write(std::string_view bytes) { write(bytes.data(), bytes.size()); }

void OutFile::write(const void *data, size_t size) {
    if (m_file && size) std::fwrite(data, 1, size, m_file);
}

void OutFile::flush() {
    if (m_file) std::fflush(m_file);
}

void OutFile::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

namespace {

std::string normalised(const fs::path &p) {
    if (p.empty()) return {};
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

void reportFolderFailure(const std::string &path, int err) {
    std::string text = format(msg::kFolderFailed, ("mkdir " + path + ": " + std::strerror(err)).c_str());
    sayText(text);
    logText(text);
}

// Creates one folder (no parents); on failure reports it and returns false.
bool makeFolder(const std::string &path) {
    if (::mkdir(path.c_str(), 0777) != 0) {
        reportFolderFailure(path, errno);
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
    std::string path = joinPath(OutDir, "log.txt");
    OutFile log = createTxtFileInOutDir("log");
    if (!log) return;
    setLogFile(log.release());
    sayLine({msg::kLoggingInto, path});
}

void SetOutDirAndRedirectLog(const std::string &workdir) {
    OutDir = absolutePath(workdir);
    redirectLog();
    logLine({msg::kOutDirSetRu, OutDir});
}

std::string timeStampFolderName() { return localTimeText("%Y-%m-%d_%H-%M-%S"); }

void GenerateOutDirAndRedirectLog(const std::string &workdir) {
    std::string base = absolutePath(workdir);
    sayText(base);
    OutDir = joinPath(base, timeStampFolderName());
    if (!makeFolder(OutDir)) return;
    redirectLog();
    logLine({msg::kOutDirCreatedRu, OutDir});
}

void AddDirToOutDir(const std::string &oldDir, int newDirInt) {
    OutDir = joinPath(oldDir, std::to_string(newDirInt));
    if (!makeFolder(OutDir)) return;
    logLine({msg::kOutDirCreatedRu, OutDir});
}

OutFile createFile(const std::string &path) {
    std::FILE *f = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (!f) {
        sayText(msg::kFileFailed);
        logText(msg::kFileFailed);
        return OutFile();
    }
    return OutFile(f);
}

OutFile createTxtFileInOutDir(const std::string &name) { return createFile(joinPath(OutDir, name + ".txt")); }
OutFile createBinFileInOutDir(const std::string &name) { return createFile(joinPath(OutDir, name + ".bin")); }
OutFile createGobFileInOutDir(const std::string &name) { return createFile(joinPath(OutDir, name + ".gob")); }

void PrintStatus(int percents, std::chrono::steady_clock::time_point startTime) {
    sayText(format(msg::kProgressEn, percents));
    logText(format(msg::kProgressRu, percents));
    if (percents == 0) {
        sayLine({msg::kNoRemainingTime});
        return;
    }
    int64_t elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now() - startTime).count();
    sayLine({msg::kRemaining, formatDuration(remainingNanoseconds(percents, elapsed))});
}

int64_t remainingNanoseconds(int percents, int64_t elapsedNanoseconds) {
    return elapsedNanoseconds * 100 / percents - elapsedNanoseconds;
}

} // namespace ovik
