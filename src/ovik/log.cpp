#include "ovik/log.h"

#include "ovik/textform.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace ovik {

namespace {

std::FILE *g_logFile = nullptr; // nullptr: standard error

// Function-local, so that a static initialiser elsewhere (a benchmark's) may
// already set the log.
std::string &logPath() {
    static std::string path;
    return path;
}
std::string &recordedFailure() {
    static std::string failure;
    return failure;
}

// The log file failed: keep its whole lines, say why once, and let the
// remaining lines reach standard error so that none is lost.
void dropLogFile(int err, long wholeLength) {
    if (recordedFailure().empty()) recordedFailure() = logPath() + ": " + std::strerror(err ? err : EIO);
    if (wholeLength >= 0 && ::ftruncate(fileno(g_logFile), wholeLength) != 0) {
        // Nothing more can be done for the file; the failure is already recorded.
    }
    std::fclose(g_logFile);
    g_logFile = nullptr;
}

// A text as it reaches a channel: names and paths in it are free text from the
// command line and the input files, so everything but the line end it may end
// with passes through safeText (an escape sequence in an array's name would act
// on the terminal, a byte that is not UTF-8 would leave log.txt no longer
// UTF-8). Text that is safe already, the escaped values included, stays as it is.
std::string safeLine(const std::string &text) {
    const bool lineEnd = !text.empty() && text.back() == '\n';
    std::string safe = safeText(std::string_view(text).substr(0, text.size() - (lineEnd ? 1 : 0)));
    if (lineEnd) safe += '\n';
    return safe;
}

void writeLog(const std::string &text) {
    std::string line = logPrefix() + safeLine(text);
    if (g_logFile) {
        const long before = std::ftell(g_logFile);
        errno = 0;
        if (std::fwrite(line.data(), 1, line.size(), g_logFile) == line.size() && std::fflush(g_logFile) == 0) return;
        dropLogFile(errno, before);
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

} // namespace

void setLogFile(std::FILE *file, const std::string &path) {
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = file;
    logPath() = path;
}

std::string logFailure() { return recordedFailure(); }

void closeLog() {
    if (!g_logFile) return;
    errno = 0;
    const bool flushed = std::fflush(g_logFile) == 0 && ::fsync(fileno(g_logFile)) == 0;
    const int err = errno;
    if (std::fclose(g_logFile) != 0 || !flushed)
        if (recordedFailure().empty())
            recordedFailure() = logPath() + ": " + std::strerror(err ? err : errno ? errno : EIO);
    g_logFile = nullptr;
}

std::string localTimeText(const char *format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &local) ? buf : "";
}

std::string logPrefix() { return localTimeText("%Y/%m/%d %H:%M:%S "); }

void logText(const std::string &text) {
    if (!text.empty() && text.back() == '\n')
        writeLog(text);
    else
        writeLog(text + "\n");
}

void sayText(const std::string &text) {
    const std::string safe = safeLine(text);
    std::fwrite(safe.data(), 1, safe.size(), stdout);
    std::fflush(stdout);
}

std::string fill(const char *text, std::initializer_list<std::string> items) {
    std::string s;
    const std::string *item = items.begin();
    for (const char *c = text; *c; ++c) {
        if (c[0] == '{' && c[1] == '}') {
            if (item != items.end()) s += *item++;
            ++c;
        } else {
            s += *c;
        }
    }
    return s;
}

void report(const msg::Message &m, std::initializer_list<std::string> items) {
    if (m.en) sayText(fill(m.en, items) + "\n");
    if (m.ru) writeLog(fill(m.ru, items) + "\n");
}

void reportTook(const msg::Message &m, std::chrono::steady_clock::time_point start) {
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    report(m, {formatDuration(took.count())});
}

std::string format(const char *tmpl, ...) {
    va_list args;
    va_start(args, tmpl);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, tmpl, copy);
    va_end(copy);
    std::string s(n > 0 ? size_t(n) + 1 : 1, '\0');
    if (n > 0) std::vsnprintf(s.data(), s.size(), tmpl, args);
    va_end(args);
    s.resize(n > 0 ? size_t(n) : 0);
    return s;
}

} // namespace ovik
