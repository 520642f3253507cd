#include "ovik/log.h"

#include <cstdarg>
#include <ctime>

namespace ovik {

namespace {

std::FILE *g_logFile = nullptr; // nullptr: standard error

std::string joined(std::initializer_list<std::string> items) {
    std::string s;
    bool first = true;
    for (const auto &item : items) {
        if (!first) s += ' ';
        s += item;
        first = false;
    }
    return s;
}

void writeLog(const std::string &text) {
    std::FILE *out = logStream();
    std::string line = logPrefix() + text;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fflush(out);
}

} // namespace

std::FILE *logStream() { return g_logFile ? g_logFile : stderr; }

void setLogFile(std::FILE *file) {
    if (g_logFile) std::fclose(g_logFile);
    g_logFile = file;
}

std::string localTimeText(const char *format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    return std::strftime(buf, sizeof buf, format, &local) ? buf : "";
}

std::string logPrefix() { return localTimeText("%Y/%m/%d %H:%M:%S "); }

void logLine(std::initializer_list<std::string> items) { writeLog(joined(items) + "\n"); }

void logText(const std::string &text) {
    if (!text.empty() && text.back() == '\n')
        writeLog(text);
    else
        writeLog(text + "\n");
}

void sayLine(std::initializer_list<std::string> items) { sayText(joined(items) + "\n"); }

void sayText(const std::string &text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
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
