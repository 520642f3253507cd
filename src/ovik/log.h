#pragma once
// The two report channels of Pondrix: English event lines on standard output and
// Russian lines in the log. The log writes to standard error until redirectLog
// sends it to log.txt; each log line starts with the local date and time
// (2015/03/07 09:05:02 and a blank). Both channels show every text through
// safeText (textform.h): a name or a path never reaches them raw. Only the main
// thread reports.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "ovik/messages.h"

namespace ovik {

// One log line from a finished text; a line end is added unless it ends with one.
void logText(const std::string &text);
// Console text as given (no line end added), shown safe.
void sayText(const std::string &text);

// A message text with its "{}" marks replaced by the items, in order (marks
// beyond the items stay empty).
std::string fill(const char *text, std::initializer_list<std::string> items);
// The event's console line and its log line, each on the channels it has.
void report(const msg::Message &m, std::initializer_list<std::string> items = {});
// The end line of a timed stretch of work: the span since `start` in the duration
// form, measured once for both channels.
void reportTook(const msg::Message &m, std::chrono::steady_clock::time_point start);

// Fills a printf template.
std::string format(const char *tmpl, ...) __attribute__((format(printf, 1, 2)));

// Sends every later log line to the given open file, created at `path` (the log
// takes ownership).
void setLogFile(std::FILE *file, const std::string &path = {});
// Empty while every line reached log.txt; otherwise the path and the system's
// reason of the first line that did not. After such a failure the log is cut
// back to its last whole line and later lines go to standard error.
std::string logFailure();
// Hands the log's lines to the system and closes log.txt; records a failure.
void closeLog();

// "2015/03/07 09:05:02 " for the current local time.
std::string logPrefix();
// The local time now, written by strftime's format (at most 63 bytes).
std::string localTimeText(const char *format);

} // namespace ovik
