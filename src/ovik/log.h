#pragma once
// The two report channels of Pondrix: English event lines on standard output and
// Russian lines in the log. The log writes to standard error until redirectLog
// sends it to log.txt; each log line starts with the local date and time
// (2015/03/07 09:05:02 and a blank). Only the main thread reports.

#include <cstdio>
#include <initializer_list>
#include <string>

namespace ovik {

// One log line: the items joined by single blanks, then a line end.
void logLine(std::initializer_list<std::string> items);
// One log line from a finished text; a line end is added unless it ends with one.
void logText(const std::string &text);
// One console line: the items joined by single blanks, then a line end.
void sayLine(std::initializer_list<std::string> items);
// Console text exactly as given (no line end added).
void sayText(const std::string &text);

// Fills a printf template (for the templates of messages.h).
std::string format(const char *tmpl, ...) __attribute__((format(printf, 1, 2)));

// Sends every later log line to the given open file (the log takes ownership).
void setLogFile(std::FILE *file);
// Where log lines go now (standard error before the redirection).
std::FILE *logStream();

// "2015/03/07 09:05:02 " for the current local time.
std::string logPrefix();
// The local time now, written by strftime's format (at most 63 bytes).
std::string localTimeText(const char *format);

} // namespace ovik
