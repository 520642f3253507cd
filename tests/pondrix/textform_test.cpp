#include "ovik/textform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace ovik;

TEST(TextForm, FixedSixDecimals) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double v; const char *text; } cases[] = {
        {0, "0.000000"}, {-0.0, "-0.000000"}, {-0.0005, "-0.000500"}, {1e-07, "0.000000"},
        {-1e-07, "-0.000000"}, {0.13, "0.130000"}, {1234567.5, "1234567.500000"}, {1e20, "100000000000000000000.000000"},
        {std::nan(""), "NaN"}, {inf, "+Inf"}, {-inf, "-Inf"},
    };
    for (const auto &c : cases) EXPECT_EQ(formatFixed(c.v), c.text) << c.v;
}

TEST(TextForm, ShortestNumberOfEventLines) {
    struct Case { double v; const char *text; } cases[] = {
        {1e6, "1e+06"}, {5e-05, "5e-05"}, {0.0001, "0.0001"}, {123456, "123456"}, {1234567, "1.234567e+06"},
        {0.13, "0.13"}, {-0.01, "-0.01"}, {0, "0"}, {1.5e-300, "1.5e-300"}, {1e100, "1e+100"},
        {0.1 + 0.2, "0.30000000000000004"}, {100, "100"}, {std::nan(""), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Inf"},
    };
    for (const auto &c : cases) EXPECT_EQ(shortestNumber(c.v), c.text) << c.v;
}

TEST(TextForm, Duration) {
    const int64_t ns = 1, us = 1000 * ns, ms = 1000 * us, s = 1000 * ms, m = 60 * s, h = 60 * m;
    struct Case { int64_t d; const char *text; } cases[] = {
        {0, "0"}, {350 * ms, "350ms"}, {2250 * ms, "2.25s"}, {m + 5 * s, "1m5s"}, {h + 500 * ms, "1h0m0.5s"},
        {1500 * ns, "1.5\xC2\xB5s"}, {1500 * us, "1.5ms"}, {90 * s, "1m30s"}, {999 * ns, "999ns"},
        {32 * s + 333333333, "32.333333333s"}, {-2 * s, "-2s"}, {10 * s, "10s"},
        {std::numeric_limits<int64_t>::min(), "-2562047h47m16.854775808s"},
    };
    for (const auto &c : cases) EXPECT_EQ(formatDuration(c.d), c.text) << c.d;
}

TEST(TextForm, RealValuesAreLenient) {
    EXPECT_EQ(parseReal("0.12"), 0.12);
    EXPECT_EQ(parseReal("-5e-05"), -5e-05);
    EXPECT_EQ(parseReal("1e+06"), 1e6);
    EXPECT_EQ(parseReal("abc"), 0);
    EXPECT_EQ(parseReal(""), 0);
    EXPECT_EQ(parseReal("0,12"), 0);
    EXPECT_EQ(parseReal(" 1"), 0);
    EXPECT_EQ(parseReal("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseReal("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isinf(parseReal("INF")));
    EXPECT_TRUE(std::isnan(parseReal("nan")));
    EXPECT_TRUE(std::isinf(parseReal("-Infinity")));
    // Decimal text only: hexadecimal and nan payloads are no numbers.
    for (const char *text : {"0x10", "0x1p3", "-0X2", "nan(1)", "1e5e", "infe"}) EXPECT_EQ(parseReal(text), 0) << text;
}

TEST(TextForm, CountsAreWholeNumbersOnly) {
    struct Case { const char *text; bool whole; int32_t v; } cases[] = {
        {"101", true, 101}, {"+7", true, 7}, {"-3", true, -3}, {"007", true, 7}, {"0", true, 0},
        {"101.0", false, 0}, {"41.0", false, 0}, {"1e+06", false, 0}, {"7x", false, 0}, {"", false, 0},
        {"-", false, 0}, {"4 1", false, 0}, {"2147483647", true, 2147483647}, {"2147483648", true, 2147483647},
        {"99999999999999999999", true, 2147483647}, {"-2147483648", true, -2147483647 - 1},
        {"-2147483649", true, -2147483647 - 1},
    };
    for (const auto &c : cases) {
        int32_t v = 12345;
        EXPECT_EQ(tryParseCount(c.text, v), c.whole) << c.text;
        EXPECT_EQ(v, c.v) << c.text;
    }
}

// A text a message quotes stays one line of valid UTF-8: 80 characters at most,
// whole characters, everything that is not printable shown escaped.
TEST(TextForm, ShownTextIsCutAndEscaped) {
    std::string zhe80;
    for (int i = 0; i < 80; ++i) zhe80 += "\xD0\xB6";
    struct Case { std::string text, shown; } cases[] = {
        {"0,13", "0,13"},
        {"", ""},
        {std::string(80, '7'), std::string(80, '7')},
        {std::string(81, '7'), std::string(80, '7') + "..."},
        {zhe80 + "\xD0\xB6", zhe80 + "..."},                 // cut between characters, not inside one
        {"a\tb\rc\x01\x7F", "a\\tb\\rc\\x01\\x7F"},
        {"\"\\", "\\\"\\\\"},
        {"\xC2\x85\xC2\xA0", "\\u0085\xC2\xA0"},             // C1 control escaped, no-break space kept
        {"\xD0\x30\xFF\xC0\xAF\xED\xA0\x80", "\\xD00\\xFF\\xC0\\xAF\\xED\\xA0\\x80"}, // not UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        // Characters that print nothing or look like nothing, shown by their number:
        // zero-width space, right-to-left mark, word joiner, byte order mark, soft
        // hyphen, line and paragraph separators, a variation selector, a tag.
        {"1\xE2\x80\x8B" "2\xE2\x80\x8F" "3\xE2\x81\xA0" "4\xEF\xBB\xBF" "5\xC2\xAD" "6",
         "1\\u200B2\\u200F3\\u20604\\uFEFF5\\u00AD6"},
        {"\xE2\x80\xA8\xE2\x80\xA9\xEF\xB8\x8F\xF3\xA0\x80\x81", "\\u2028\\u2029\\uFE0F\\U000E0001"},
        // Their neighbours are kept: an en space, an en dash, superscript zero and
        // U+E1000, past the ignorable block (U+E01F0, inside it, is escaped).
        {"\xE2\x80\x82\xE2\x80\x93\xE2\x81\xB0\xF3\xA0\x87\xB0\xF3\xA1\x80\x80",
         "\xE2\x80\x82\xE2\x80\x93\xE2\x81\xB0\\U000E01F0\xF3\xA1\x80\x80"},
    };
    for (const auto &c : cases) EXPECT_EQ(shownText(c.text), c.shown) << c.text;
}

// Free text (names, paths) keeps everything ordinary exactly, never cut, and
// escapes as shownText does only what would act on a terminal, print nothing
// or leave the text no UTF-8.
TEST(TextForm, SafeTextEscapesOnlyWhatIsNotOrdinaryText) {
    const std::string ordinary = "Решетка «Брэль» \"A\" C:\\dir\\file 2 \xC2\xA0" + std::string(100, '7');
    struct Case { std::string text, shown; } cases[] = {
        {ordinary, ordinary},
        {"", ""},
        {"\x1b[2J\x1b]0;title\x07" "a\tb\rc\nd", "\\x1B[2J\\x1B]0;title\\x07a\\tb\\rc\\nd"},
        {std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        {"\xD0\x30\xFF\xC2\x85", "\\xD00\\xFF\\u0085"},
        {"1\xE2\x80\x8B" "2\xEF\xBB\xBF" "3\xF3\xA0\x80\x81", "1\\u200B2\\uFEFF3\\U000E0001"},
    };
    for (const auto &c : cases) EXPECT_EQ(safeText(c.text), c.shown) << c.text;
}
