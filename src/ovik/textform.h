#pragma once
// The fixed text forms of Pondrix's numbers and spans of time, and the lenient
// number conversions of its input files. None of them depends on the locale.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ovik {

// "%f": six decimals, -0.000000 for a negative zero, NaN, +Inf and -Inf.
std::string formatFixed(double v);

// The shortest decimal text that reads back to v; exponent form (1e+06, 5e-05)
// when the decimal exponent is below -4 or at least 6. Used in event lines.
std::string shortestNumber(double v);

// A span of nanoseconds as 0, 350ns, 1.5µs, 2.25ms, 2.25s, 1m5s, 1h0m0.5s.
std::string formatDuration(int64_t nanoseconds);

// Decimal floating-point text (sign, digits, point, exponent, inf, nan); text
// that does not convert gives 0, a magnitude too large for a double gives +-inf.
double parseReal(std::string_view text);

// Whether the text is a whole number: an optional sign and decimal digits only
// (+5 and 007 are, 41.0, 1e+06, 7x and the empty text are not). out is the
// number, a value beyond the 32-bit range the nearest 32-bit limit; 0 when false.
bool tryParseCount(std::string_view text, int32_t &out);

// Like parseReal, but says whether the whole text was a number.
bool tryParseReal(std::string_view text, double &out);

// A text from an input file as a message quotes it: at most kShownChars
// characters (then "..."), control characters, characters that print nothing
// or look like nothing (U+200B, U+FEFF, U+2028, ...), bytes that are not UTF-8,
// the backslash and the double quote escaped (\r, \t, \x01, \u0085, \u200B,
// \U000E0001, \\, \"), so that a message stays one line of valid UTF-8 whatever
// the file holds, and shows every character it holds.
inline constexpr size_t kShownChars = 80;
std::string shownText(std::string_view text);

// Free text (a name from an input file, a path) as the console and the log show
// it: control characters, characters that print nothing and bytes that are not
// UTF-8 escaped as shownText escapes them, so that no escape sequence reaches a
// terminal and log.txt stays valid UTF-8; everything else exactly as it is and
// never cut (Cyrillic, spaces, quotes, a backslash: ordinary text in a name or a
// path, which escaping would misname).
std::string safeText(std::string_view text);

} // namespace ovik
