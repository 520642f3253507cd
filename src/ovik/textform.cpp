#include "ovik/textform.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace ovik {

std::string formatFixed(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    char buf[400]; // the largest double has 309 integer digits
    int n = std::snprintf(buf, sizeof buf, "%.6f", v);
    return std::string(buf, size_t(n));
}

std::string shortestNumber(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";

    // Shortest round-trip digits in scientific form, e.g. "-1.2345e-05".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, size_t(res.ptr - buf));
    bool neg = false;
    if (!sci.empty() && sci.front() == '-') {
        neg = true;
        sci.remove_prefix(1);
    }
    size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    int exp = std::atoi(std::string(sci.substr(ePos + 1)).c_str());

    std::string out = neg ? "-" : "";
    if (exp < -4 || exp >= 6) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char e[16];
        std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        out += e;
    } else if (exp >= 0) {
        size_t intDigits = size_t(exp) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        out += "0." + std::string(size_t(-exp - 1), '0') + digits;
    }
    return out;
}

namespace {

// Writes the fraction digits of v (prec of them, trailing zeros dropped) in
// front of the text and returns v without them.
uint64_t prependFraction(std::string &text, uint64_t v, int prec) {
    bool print = false;
    std::string frac;
    for (int i = 0; i < prec; ++i) {
        int digit = int(v % 10);
        print = print || digit != 0;
        if (print) frac.insert(frac.begin(), char('0' + digit));
        v /= 10;
    }
    if (print) text.insert(0, "." + frac);
    return v;
}

} // namespace

std::string formatDuration(int64_t nanoseconds) {
    if (nanoseconds == 0) return "0";
    bool neg = nanoseconds < 0;
    uint64_t u = neg ? uint64_t(0) - uint64_t(nanoseconds) : uint64_t(nanoseconds);
    std::string text;
    if (u < 1000000000ULL) {
        int prec;
        if (u < 1000ULL) {
            text = std::to_string(u) + "ns";
        } else {
            const char *unit;
            if (u < 1000000ULL) {
                prec = 3;
                unit = "\xC2\xB5s"; // micro sign
            } else {
                prec = 6;
                unit = "ms";
            }
            text = unit;
            u = prependFraction(text, u, prec);
            text.insert(0, std::to_string(u));
        }
    } else {
        text = "s";
        u = prependFraction(text, u, 9);
        text.insert(0, std::to_string(u % 60));
        u /= 60;
        if (u > 0) {
            text.insert(0, std::to_string(u % 60) + "m");
            u /= 60;
            if (u > 0) text.insert(0, std::to_string(u) + "h");
        }
    }
    if (neg) text.insert(0, "-");
    return text;
}

bool tryParseReal(std::string_view text, double &out) {
    out = 0;
    if (text.empty()) return false;
    unsigned char first = static_cast<unsigned char>(text.front());
    // strtod would skip leading white space; a value with any is no number.
    if (first == ' ' || (first >= '\t' && first <= '\r')) return false;
    // Decimal text only: strtod would also take hexadecimal forms (0x10) and
    // nan(...) payloads. Words are allowed only as inf, infinity and nan.
    std::string word;
    for (char c : text.substr(text.front() == '+' || text.front() == '-' ? 1 : 0)) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-') continue;
        word += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!word.empty() && word != "e" && word != "inf" && word != "infinity" && word != "nan") return false;
    std::string s(text);
    char *end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size()) return false;
    out = v; // overflow already gives +-HUGE_VAL, that is +-inf
    return true;
}

double parseReal(std::string_view text) {
    double v;
    return tryParseReal(text, v) ? v : 0.0;
}

bool tryParseCount(std::string_view text, int32_t &out) {
    out = 0;
    size_t pos = 0;
    bool neg = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        neg = text[0] == '-';
        pos = 1;
    }
    if (pos == text.size()) return false;
    int64_t v = 0;
    bool overflow = false;
    for (; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c < '0' || c > '9') return false;
        if (!overflow) {
            v = v * 10 + (c - '0');
            if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1) overflow = true;
        }
    }
    if (neg)
        out = overflow || -v < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min() : int32_t(-v);
    else
        out = overflow || v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(v);
    return true;
}

namespace {

// Length of the well-formed UTF-8 sequence at text[pos], or 0.
size_t utf8Length(std::string_view text, size_t pos) {
    const auto byte = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(pos);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // no overlong forms
        if (lead == 0xED) high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F; // nothing beyond U+10FFFF
    } else
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned b = byte(pos + i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

// The code point of the well-formed sequence of `length` bytes at text[pos].
char32_t codePoint(std::string_view text, size_t pos, size_t length) {
    const auto byte = [&](size_t i) { return char32_t(static_cast<unsigned char>(text[pos + i])); };
    if (length == 1) return byte(0);
    char32_t cp = byte(0) & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) cp = (cp << 6) | (byte(i) & 0x3F);
    return cp;
}

// Characters that print nothing or look like nothing: the format characters
// (zero-width spaces and joiners, direction marks, the soft hyphen, the byte
// order mark), the line and paragraph separators, and what Unicode calls
// default-ignorable (variation selectors, fillers, tags). Pasted from a web
// page after a number, one would make a refused value read as a valid one.
bool looksLikeNothing(char32_t cp) {
    static constexpr struct { char32_t first, last; } kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
        {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto &r : kRanges)
        if (cp >= r.first && cp <= r.last) return true;
    return false;
}

// Appends the character of `length` bytes at text[pos] (0: a byte that begins
// no UTF-8 character) as a message shows it: control characters, characters
// that print nothing and bytes that are not UTF-8 escaped; with `quoting`, the
// backslash and the double quote too.
void appendShown(std::string &out, std::string_view text, size_t pos, size_t length, bool quoting) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    const char32_t cp = length == 0 ? 0 : codePoint(text, pos, length);
    char escaped[16];
    if (quoting && (c == '\\' || c == '"')) {
        out += '\\';
        out += char(c);
    } else if (c == '\t') {
        out += "\\t";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\n') {
        out += "\\n";
    } else if (length == 0 || c < 0x20 || c == 0x7F) {
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        out += escaped;
    } else if ((cp >= 0x80 && cp <= 0x9F) || looksLikeNothing(cp)) {
        // The second set of control characters (U+0080..U+009F) and the
        // invisible ones, by their number.
        std::snprintf(escaped, sizeof escaped, cp > 0xFFFF ? "\\U%08X" : "\\u%04X", unsigned(cp));
        out += escaped;
    } else {
        out.append(text, pos, length);
    }
}

} // namespace

std::string shownText(std::string_view text) {
    std::string out;
    size_t pos = 0;
    for (size_t shown = 0; pos < text.size() && shown < kShownChars; ++shown) {
        const size_t length = utf8Length(text, pos);
        appendShown(out, text, pos, length, true);
        pos += length == 0 ? 1 : length;
    }
    if (pos < text.size()) out += "...";
    return out;
}

std::string safeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        const size_t length = utf8Length(text, pos);
        appendShown(out, text, pos, length, false);
        pos += length == 0 ? 1 : length;
    }
    return out;
}

} // namespace ovik
