// Every value a file must hold is checked where it is read. Each case is the
// shipped example input set with one value (or one file) changed, run end to end
// with an earlier run's done marker in the folder: a value that is not a number
// as written, or that cannot be computed from, ends with exit code 1, a message
// naming the file, the line and the text, no done marker and no result file; the
// forms that stay valid give the example's own result, byte for byte.

#include "pondrix_support.h"

#include <gtest/gtest.h>

using namespace pondrix_test;

namespace {

// One parameter of the InputValue suite: the text that replaces the value on one line of one input
// file, the extra arguments for the run, and what the run must then show. The cases below are
// written by aggregate initialization in field order, so that order is part of every case.
struct ValueCase {
    const char *name;
    const char *file; // a file of the example (or grid_scan.txt, array_elements_off.txt: made for the case)
    int line;         // from 1
    std::string text; // the value written on that line, after its label
    // Extra command-line arguments, given before the -donemark that expectRun appends; an empty
    // list runs the default mode.
    std::vector<std::string> args;
    // expectRun branches on this value. 0 demands the done marker and the example's field byte for
    // byte. Any other code demands that no marker, field file, side_maxes.txt or folder is left.
    int exitCode;
    // Matched anywhere in standard output as long as a line feed follows it directly, so it may
    // also be the end of a longer line.
    std::string console;  // a line on standard output
    // An empty string skips the log check. A given string must equal one whole message as
    // logMessages splits log.txt.
    std::string log = {}; // its Russian words in log.txt (checked where given)
};

// gtest finds this overload by argument-dependent lookup, so a failing parameter is printed by its
// case name instead of as a dump of the struct's bytes.
void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

// The file with the value of one line replaced; the line's label and its CR stay.
void setValue(const fs::path &file, int line, const std::string &text) {
    // Splits only on line feeds and leaves each CR on its line, so CRLF and LF files both come
    // back with their own line ends.
    std::vector<std::string> lines;
    const std::string content = readFile(file);
    // Example: "a\r\nb" gives "a\r" and "b". Content ending in a line feed gives an empty last
    // entry, which the join turns back into that final line feed.
    for (size_t start = 0;;) {
        const size_t lf = content.find('\n', start);
        lines.push_back(content.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    std::string &l = lines.at(size_t(line - 1));
    // The CR is taken off before the colon is looked for and put back after the new text, so the
    // new value never lands after the CR.
    const bool cr = !l.empty() && l.back() == '\r';
    if (cr) l.pop_back();
    // The last colon ends the label, so a label with colons of its own keeps them: a line "speed,
    // m/s: 1500\r" with text "1e-320" becomes "speed, m/s: 1e-320\r". A line with no colon is
    // replaced by the text alone.
    const size_t colon = l.rfind(':');
    // The label keeps everything through the colon and gets exactly one space before the text,
    // whatever spacing it had. An empty text thus leaves the label, one space and the CR.
    l = (colon == std::string::npos ? "" : l.substr(0, colon + 1) + " ") + text + (cr ? "\r" : "");
    std::string joined;
    // Line feeds go only between entries, so the file neither gains nor loses a line end.
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    writeFile(file, joined);
}

// The example's inputs in a new folder, with the scanning, series and
// turn-off files some cases read, and an earlier run's done marker.
void prepareExample(const fs::path &dir) {
    // Each case starts from a fresh copy in its own folder, so no case sees another case's edits.
    copyExample(dir);
    // Both copies hold grid_calc.txt's lines, so a scan-side or multY case can edit them at the
    // same line numbers a grid_calc.txt case uses. Only cases that pass -gridscan or -gridmult
    // name these files.
    writeFile(dir / "grid_scan.txt", readFile(dir / "grid_calc.txt"));
    writeFile(dir / "grid_mult.txt", readFile(dir / "grid_calc.txt"));
    writeFile(dir / "array_elements_off.txt", "3");
}

// The field of the example as it is shipped.
const std::string &exampleField() {
    // The lambda runs once, on the first call, and its result is kept for the rest of the test
    // binary. The shipped example is therefore run only once, however many cases compare against
    // it. A failure of the EXPECT_EQ inside is reported in whichever test made that first call.
    static const std::string field = [] {
        TempDir dir;
        copyExample(dir.path());
        // No arguments: the same default mode every passing case below runs in, so their fields
        // can be compared with this one.
        const RunResult r = runPondrix(dir.path(), {});
        EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
        // The whole file is kept, so the later comparison is byte for byte.
        return readFile(dir.path() / "AbsField_XY.txt");
    }();
    return field;
}

// Runs pondrix with -donemark in dir, where an earlier run's marker lies: a
// refused run leaves neither marker nor result file; one that runs gives the
// example's field exactly (its change is another spelling of the same inputs).
void expectRun(const fs::path &dir, std::vector<std::string> args, int exitCode, const std::string &console,
               const std::string &logLine) {
    // The empty file stands for an earlier run's marker. After a refused run it must be gone, so
    // the run has to remove a stale marker, not just skip writing a new one.
    writeFile(dir / "calcdone", ""); // an earlier run's
    // args is taken by value, so appending here leaves the case's own list unchanged, and
    // -donemark always comes last.
    args.push_back("-donemark");
    const RunResult r = runPondrix(dir, args);
    EXPECT_EQ(r.exitCode, exitCode) << r.out << r.err;
    // Appending "\n" ties the expected text to a line end. On failure the whole of stdout is
    // printed for context.
    EXPECT_NE(r.out.find(console + "\n"), std::string::npos) << "expected: " << console << "\nstdout:\n" << r.out;
    if (!logLine.empty()) {
        // Read only when the case gives a log message; the check is whether any one message equals
        // it exactly.
        const auto log = logMessages(readFile(dir / "log.txt"));
        EXPECT_NE(std::find(log.begin(), log.end(), logLine), log.end()) << "expected: " << logLine;
    }
    // The marker must exist exactly when the run succeeded.
    EXPECT_EQ(fs::exists(dir / "calcdone"), exitCode == 0);
    // On refusal every entry of the folder is checked, input files included, so any leftover
    // output shows up by name.
    if (exitCode != 0)
        for (const auto &entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 can only match at the start, so this is a prefix test for
            // AbsField_. Names beginning with a dot are refused as well.
            EXPECT_TRUE(name.rfind("AbsField_", 0) != 0 && name[0] != '.' && name != "side_maxes.txt") << name;
            EXPECT_FALSE(entry.is_directory()) << name; // no step folder of a series
        }
    else
        EXPECT_TRUE(readFile(dir / "AbsField_XY.txt") == exampleField()) << "the field differs from the example's";
}

// Holds no state of its own; it binds ValueCase to the parameterized test below.
class InputValue : public ::testing::TestWithParam<ValueCase> {};

// The order matters: the folder is filled first, then one value is edited, and the run comes last
// so it reads the edited file.
TEST_P(InputValue, IsCheckedWhereItIsRead) {
    const ValueCase &c = GetParam();
    TempDir dir;
    prepareExample(dir.path());
    // c.file is relative to the case's folder, so it can be a file of the example or one that
    // prepareExample made.
    setValue(dir.path() / c.file, c.line, c.text);
    expectRun(dir.path(), c.args, c.exitCode, c.console, c.log);
}

// The common tail of the model-overflow messages for cases that keep the array and medium as
// shipped. A case that changes one of those values spells its whole message out. The wave number
// is 2*pi*f/c = 2*pi*1e6/1500 = 4188.790204786391.
const std::string kComputedFrom =
    "computed from aperture 0.13, curvature radius 0.13, element radius 0.0035, frequency 1e+06, speed of sound 1500, "
    "wave number 4188.790204786391, 30 elements";

// Case names become test names, so each must be unique and made only of letters, digits and
// underscores. Worked values: a frequency of 5e-324 gives 2*pi*5e-324/1500, which rounds to 0. A
// speed of 1e-320 gives about 6.3e326, beyond a double, hence +Inf. The 105-character focus text
// ("0.13", 100 zeros, "m") is quoted as its first 80 characters, "0.13" and 76 zeros, then "...".
// Counts of 41 on both axes give 41*41 = 1681 nodes, the size the log names.
INSTANTIATE_TEST_SUITE_P(
    Example, InputValue,
    ::testing::Values(
        // Positive finite quantities of the array and the medium.
        ValueCase{"ElementRadiusNotANumber", "array.txt", 4, "nan", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"nan\" is not a positive finite number",
                  "Неправильные файл решетки! array.txt, строка 4: радиус элемента \"nan\" не является положительным "
                  "конечным числом"},
        ValueCase{"ElementRadiusInfinite", "array.txt", 4, "inf", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"inf\" is not a positive finite number"},
        ValueCase{"ElementRadiusBeyondADouble", "array.txt", 4, "1e309", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"1e309\" is not a positive finite number"},
        ValueCase{"ElementRadiusDecimalComma", "array.txt", 4, "0,0035", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"0,0035\" is not a number"},
        ValueCase{"ElementRadiusNegative", "array.txt", 4, "-0.0035", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"-0.0035\" is not a positive finite number"},
        ValueCase{"ApertureDecimalComma", "array.txt", 2, "0,13", {}, 1,
                  "Wrong Array file! array.txt line 2: aperture \"0,13\" is not a number",
                  "Неправильные файл решетки! array.txt, строка 2: апертура \"0,13\" не является числом"},
        ValueCase{"ApertureZero", "array.txt", 2, "0", {}, 1,
                  "Wrong Array file! array.txt line 2: aperture \"0\" is not a positive finite number"},
        ValueCase{"ApertureNegative", "array.txt", 2, "-0.13", {}, 1,
                  "Wrong Array file! array.txt line 2: aperture \"-0.13\" is not a positive finite number"},
        ValueCase{"ApertureNotANumber", "array.txt", 2, "nan", {}, 1,
                  "Wrong Array file! array.txt line 2: aperture \"nan\" is not a positive finite number"},
        ValueCase{"CurvatureRadiusZero", "array.txt", 3, "0", {}, 1,
                  "Wrong Array file! array.txt line 3: curvature radius \"0\" is not a positive finite number",
                  "Неправильные файл решетки! array.txt, строка 3: радиус кривизны \"0\" не является положительным "
                  "конечным числом"},
        ValueCase{"FrequencyEmpty", "array.txt", 5, "", {}, 1,
                  "Wrong Array file! array.txt line 5: frequency \"\" is not a number",
                  "Неправильные файл решетки! array.txt, строка 5: частота \"\" не является числом"},
        ValueCase{"SpeedOfSoundDecimalComma", "medium.txt", 3, "1500,0", {}, 1,
                  "Wrong medium file! medium.txt line 3: speed of sound \"1500,0\" is not a number",
                  "Неправильные файл среды! medium.txt, строка 3: скорость звука \"1500,0\" не является числом"},
        ValueCase{"SpeedOfSoundWithAUnit", "medium.txt", 3, "1500 m/s", {}, 1,
                  "Wrong medium file! medium.txt line 3: speed of sound \"1500 m/s\" is not a number"},
        // The density: used by no model, yet a positive finite number like the others.
        ValueCase{"DensityNotANumber", "medium.txt", 2, "abc", {}, 1,
                  "Wrong medium file! medium.txt line 2: density \"abc\" is not a number",
                  "Неправильные файл среды! medium.txt, строка 2: плотность \"abc\" не является числом"},
        ValueCase{"DensityDecimalComma", "medium.txt", 2, "1000,5", {}, 1,
                  "Wrong medium file! medium.txt line 2: density \"1000,5\" is not a number"},
        ValueCase{"DensityZero", "medium.txt", 2, "0", {}, 1,
                  "Wrong medium file! medium.txt line 2: density \"0\" is not a positive finite number",
                  "Неправильные файл среды! medium.txt, строка 2: плотность \"0\" не является положительным "
                  "конечным числом"},
        // Positive finite values whose wave number is not.
        ValueCase{"SpeedOfSoundDenormal", "medium.txt", 3, "1e-320", {}, 1,
                  "The wave number 2*pi*f/c is +Inf, not a positive finite number: frequency \"1e+06\" (array.txt "
                  "line 5), speed of sound \"1e-320\" (medium.txt line 3)",
                  "Волновое число 2*pi*f/c равно +Inf, а не положительному конечному числу: частота \"1e+06\" "
                  "(array.txt, строка 5), скорость звука \"1e-320\" (medium.txt, строка 3)"},
        ValueCase{"FrequencyHuge", "array.txt", 5, "1e308", {}, 1,
                  "The wave number 2*pi*f/c is +Inf, not a positive finite number: frequency \"1e308\" (array.txt "
                  "line 5), speed of sound \"1500\" (medium.txt line 3)"},
        ValueCase{"WaveNumberRoundedToZero", "array.txt", 5, "5e-324", {}, 1,
                  "The wave number 2*pi*f/c is 0, not a positive finite number: frequency \"5e-324\" (array.txt "
                  "line 5), speed of sound \"1500\" (medium.txt line 3)"},
        // The focus: finite.
        ValueCase{"FocusNotANumber", "focus.txt", 1, "nan", {}, 1,
                  "Wrong focus file! focus.txt line 1: focus x \"nan\" is not a finite number",
                  "Неправильный файл с фокусом! focus.txt, строка 1: фокус x \"nan\" не является конечным числом"},
        ValueCase{"FocusInfinite", "focus.txt", 3, "-inf", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"-inf\" is not a finite number"},
        // The focus: a number as written.
        ValueCase{"FocusDecimalComma", "focus.txt", 3, "0,13", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"0,13\" is not a number",
                  "Неправильный файл с фокусом! focus.txt, строка 3: фокус z \"0,13\" не является числом"},
        ValueCase{"FocusTrailingText", "focus.txt", 3, "0.13abc", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"0.13abc\" is not a number"},
        ValueCase{"FocusLoneExponent", "focus.txt", 3, "1e", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"1e\" is not a number"},
        ValueCase{"FocusLoneDot", "focus.txt", 3, ".", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \".\" is not a number"},
        ValueCase{"FocusLoneSign", "focus.txt", 2, "-", {}, 1,
                  "Wrong focus file! focus.txt line 2: focus y \"-\" is not a number"},
        ValueCase{"FocusNotANumberWithAPayload", "focus.txt", 3, "nan(123)", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"nan(123)\" is not a number"},
        ValueCase{"FocusEmpty", "focus.txt", 1, "", {}, 1,
                  "Wrong focus file! focus.txt line 1: focus x \"\" is not a number",
                  "Неправильный файл с фокусом! focus.txt, строка 1: фокус x \"\" не является числом"},
        // A quoted text: 80 characters at most, control characters escaped.
        ValueCase{"FocusLongText", "focus.txt", 3, "0.13" + std::string(100, '0') + "m", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"0.13" + std::string(76, '0') + "...\" is not a number"},
        ValueCase{"FocusControlCharacters", "focus.txt", 3, "0.13\x1b[31m\x01", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"0.13\\x1B[31m\\x01\" is not a number"},
        // A character that prints nothing, pasted after a valid number, is shown.
        ValueCase{"FocusWithAZeroWidthSpace", "focus.txt", 3, "0.13\xE2\x80\x8B", {}, 1,
                  "Wrong focus file! focus.txt line 3: focus z \"0.13\\u200B\" is not a number",
                  "Неправильный файл с фокусом! focus.txt, строка 3: фокус z \"0.13\\u200B\" не является числом"},
        ValueCase{"GridStartWithAByteOrderMarkInside", "grid_calc.txt", 5, "-0.01\xEF\xBB\xBF", {}, 1,
                  "Wrong grid file! grid_calc.txt line 5: min x \"-0.01\\uFEFF\" is not a number"},
        // Finite values that overflow in the model: the field is not written.
        ValueCase{"FocusFarAway", "focus.txt", 1, "1e300", {}, 1,
                  "The computed field is not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; " +
                      kComputedFrom + ", focus 1e+300 0 0.13; no result is written",
                  "Рассчитанное поле не является конечным числом в точке 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; "
                  "исходные данные: апертура 0.13, радиус кривизны 0.13, радиус элемента 0.0035, частота 1e+06, "
                  "скорость звука 1500, волновое число 4188.790204786391, элементов 30, фокус 1e+300 0 0.13; "
                  "результаты не записаны"},
        ValueCase{"FocusFarAlongTheAxis", "focus.txt", 3, "1e160", {}, 1,
                  "The computed field is not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; " +
                      kComputedFrom + ", focus 0 0 1e+160; no result is written"},
        ValueCase{"CurvatureRadiusHuge", "array.txt", 3, "1e300", {}, 1,
                  "The computed field is not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; "
                  "computed from aperture 0.13, curvature radius 1e+300, element radius 0.0035, frequency 1e+06, "
                  "speed of sound 1500, wave number 4188.790204786391, 30 elements, focus 0 0 0.13; no result is "
                  "written"},
        ValueCase{"ElementRadiusHugeInTheMainScan", "array.txt", 4, "1e300", {"-mode", "scan-main", "-genbin"}, 1,
                  "The computed field is not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; "
                  "computed from aperture 0.13, curvature radius 0.13, element radius 1e+300, frequency 1e+06, "
                  "speed of sound 1500, wave number 4188.790204786391, 30 elements, focus at the node; no result is "
                  "written",
                  "Рассчитанное поле не является конечным числом в точке 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; "
                  "исходные данные: апертура 0.13, радиус кривизны 0.13, радиус элемента 1e+300, частота 1e+06, "
                  "скорость звука 1500, волновое число 4188.790204786391, элементов 30, фокус в этой точке; "
                  "результаты не записаны"},
        // Counts: whole numbers.
        ValueCase{"GridCountWithDecimals", "grid_calc.txt", 3, "41.0", {}, 1,
                  "Wrong grid file! grid_calc.txt line 3: Nx \"41.0\" is not a whole number",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 3: Nx \"41.0\" не является целым "
                  "числом"},
        ValueCase{"GridCountWithAnExponent", "grid_calc.txt", 4, "1e+06", {}, 1,
                  "Wrong grid file! grid_calc.txt line 4: Ny \"1e+06\" is not a whole number"},
        ValueCase{"GridCountWithALetter", "grid_calc.txt", 3, "7x", {}, 1,
                  "Wrong grid file! grid_calc.txt line 3: Nx \"7x\" is not a whole number"},
        ValueCase{"GridCountEmpty", "grid_calc.txt", 4, "", {}, 1,
                  "Wrong grid file! grid_calc.txt line 4: Ny \"\" is not a whole number"},
        // A count is named as written, with its line.
        ValueCase{"GridCountBeyond32Bits", "grid_calc.txt", 3, "2147483648", {}, 1,
                  "Wrong grid file! grid_calc.txt line 3: Nx \"2147483648\" is more than 2147483647, the most nodes "
                  "an axis can have",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 3: Nx \"2147483648\" больше 2147483647, "
                  "наибольшего числа точек по оси"},
        // Starts, steps and fixed coordinates: numbers as written.
        ValueCase{"GridStartDecimalComma", "grid_calc.txt", 5, "-0,01", {}, 1,
                  "Wrong grid file! grid_calc.txt line 5: min x \"-0,01\" is not a number",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 5: min x \"-0,01\" не является "
                  "числом"},
        ValueCase{"GridStepDecimalComma", "grid_calc.txt", 8, "0,0005", {}, 1,
                  "Wrong grid file! grid_calc.txt line 8: dy \"0,0005\" is not a number"},
        ValueCase{"GridPlaneEmpty", "grid_calc.txt", 2, "", {}, 1,
                  "Wrong grid file! grid_calc.txt line 2: z \"\" is not a number"},
        ValueCase{"ScanningGridStepDecimalComma", "grid_scan.txt", 7, "0,0005",
                  {"-mode", "scan-side", "-gridscan", "grid_scan.txt"}, 1,
                  "Wrong grid file! grid_scan.txt line 7: dx \"0,0005\" is not a number"},
        ValueCase{"SeriesGridStartDecimalComma", "grid_mult.txt", 6, "-0,01", {"-mode", "multY", "-gridmult", "grid_mult.txt"},
                  1, "Wrong grid file! grid_mult.txt line 6: min y \"-0,01\" is not a number"},
        // A count 0 leaves nothing to compute: refused where the grid is read.
        ValueCase{"GridCountZero", "grid_calc.txt", 3, "0", {}, 1,
                  "Wrong grid file! grid_calc.txt line 3: Nx \"0\" gives the grid no node along x: every axis needs "
                  "one at least",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 3: Nx \"0\" не дает сетке ни одной "
                  "точки по оси x: на каждой оси нужна хотя бы одна"},
        ValueCase{"ScanningGridCountZero", "grid_scan.txt", 4, "0", {"-mode", "scan-side", "-gridscan", "grid_scan.txt"},
                  1, "Wrong grid file! grid_scan.txt line 4: Ny \"0\" gives the grid no node along y: every axis "
                  "needs one at least"},
        ValueCase{"FocusGridOfTheMainScanCountZero", "grid_calc.txt", 4, "000", {"-mode", "scan-main", "-genbin"}, 1,
                  "Wrong grid file! grid_calc.txt line 4: Ny \"000\" gives the grid no node along y: every axis needs "
                  "one at least"},
        // A series stepped along y over no y node: refused before any step.
        ValueCase{"SeriesGridCountZero", "grid_mult.txt", 4, "0", {"-mode", "multY", "-gridmult", "grid_mult.txt"}, 1,
                  "Wrong grid file! grid_mult.txt line 4: Ny \"0\" gives the grid no node along y: every axis needs "
                  "one at least"},
        ValueCase{"ScanningGridCountWithDecimals", "grid_scan.txt", 4, "11.0",
                  {"-mode", "scan-side", "-gridscan", "grid_scan.txt"}, 1,
                  "Wrong grid file! grid_scan.txt line 4: Ny \"11.0\" is not a whole number"},
        ValueCase{"TurnedOffElementWithDecimals", "array_elements_off.txt", 1, "3.0", {"-offel"}, 1,
                  "Wrong list of elements to turn off! array_elements_off.txt line 1: element ID \"3.0\" is not a "
                  "whole number",
                  "Неправильный список отключаемых элементов! array_elements_off.txt, строка 1: номер элемента "
                  "\"3.0\" не является целым числом"},
        // Grid refusals name the reason.
        ValueCase{"GridCountNegative", "grid_calc.txt", 3, "-41", {}, 1,
                  "Wrong grid file! grid_calc.txt line 3: Nx \"-41\" is negative",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 3: Nx \"-41\" меньше нуля"},
        ValueCase{"GridBorderNotANumber", "grid_calc.txt", 5, "nan", {}, 1,
                  "Wrong grid file! grid_calc.txt line 5: min x \"nan\" is not a finite number",
                  "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 5: min x \"nan\" не является конечным "
                  "числом"},
        // What stays valid.
        // What stays valid: other spellings of the same numbers give the example's field.
        ValueCase{"GridCountWithASign", "grid_calc.txt", 3, "+41", {}, 0, "Grid parameters has filled successful",
                  "Успешно создан массив точек поля размером 1681"},
        ValueCase{"GridCountWithLeadingZeros", "grid_calc.txt", 4, "041", {}, 0, "Grid parameters has filled successful",
                  "Успешно создан массив точек поля размером 1681"},
        ValueCase{"GridStepWithAnExponent", "grid_calc.txt", 7, "5e-4", {}, 0, "Grid parameters has filled successful"},
        ValueCase{"GridStartWithAnExponent", "grid_calc.txt", 6, "-1E-2", {}, 0, "Grid parameters has filled successful"},
        ValueCase{"FocusWithASign", "focus.txt", 3, "+0.130", {}, 0, "Focus has set into 0 0 0.13"},
        ValueCase{"FocusWithoutALeadingZero", "focus.txt", 3, ".13", {}, 0, "Focus has set into 0 0 0.13"},
        ValueCase{"FocusNegativeZero", "focus.txt", 1, "-0", {}, 0, "Focus has set into -0 0 0.13"},
        ValueCase{"FrequencyWithoutAnExponentSign", "array.txt", 5, "1e6", {}, 0,
                  "Array parameters has read for Brel-Toskin array"},
        ValueCase{"LabelWithColons", "medium.txt", 3, "c: m/s: 1500", {}, 0, "Medium parameters have filled for Water"},
        ValueCase{"HoleRadiusIsNotChecked", "array.txt", 6, "nan", {}, 0,
                  "Array parameters has read for Brel-Toskin array"},
        // Names are free text, shown on both channels as they are, but for what
        // would act on a terminal, print nothing or leave the log no UTF-8.
        ValueCase{"ArrayNameWithEscapeSequences", "array.txt", 1, "\x1b[2J\x1b]0;title\x07" "Brel\x9b", {}, 0,
                  "Array parameters has read for \\x1B[2J\\x1B]0;title\\x07Brel\\x9B array",
                  "Успешно считан файл решетки \\x1B[2J\\x1B]0;title\\x07Brel\\x9B"},
        ValueCase{"MediumNameWithANulAndInvisibleCharacters", "medium.txt", 1,
                  std::string("Wa\0t", 4) + "\xE2\x80\x8B" "er\xC2\x85" "!", {}, 0,
                  "Medium parameters have filled for Wa\\x00t\\u200Ber\\u0085!",
                  "Успешно считан файл с параметрами среды Wa\\x00t\\u200Ber\\u0085!"},
        ValueCase{"ArrayNameAsWritten", "array.txt", 1, "Решетка «Брэль» \"A\\B\" 2", {}, 0,
                  "Array parameters has read for Решетка «Брэль» \"A\\B\" 2 array",
                  "Успешно считан файл решетки Решетка «Брэль» \"A\\B\" 2"}),
    [](const auto &info) { return std::string(info.param.name); });

// Changes of a whole file: lines added, removed or joined.
struct FileCase {
    const char *name;
    const char *file; // a file of the example
    // A plain function pointer, which each captureless lambda in the list converts to. It receives
    // the file's whole content and returns what is written back.
    std::string (*change)(const std::string &content);
    // Read by expectRun as in ValueCase: 0 demands the example's field, and any other code demands
    // a run that leaves no result.
    int exitCode;
    std::string console;
    std::string log = {};
};

// Lets gtest print a failing case by its name, as for ValueCase.
void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

// Holds no state; it binds FileCase to the test below. FileCase has no argument list, so every
// case here runs in the default mode.
class InputFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(InputFile, IsReadWhole) {
    const FileCase &c = GetParam();
    TempDir dir;
    prepareExample(dir.path());
    // The change gets the file's content and its result replaces the file whole. A case can
    // therefore add, drop or join lines, not only edit one value.
    writeFile(dir.path() / c.file, c.change(readFile(dir.path() / c.file)));
    // An empty argument list, so only -donemark is passed.
    expectRun(dir.path(), {}, c.exitCode, c.console, c.log);
}

// The content with `text` put before line `line` (from 1) as a line of its own.
std::string insertLine(const std::string &content, int line, const std::string &text) {
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = content.find('\n', at) + 1;
    // The inserted line always ends in CR LF, whatever line ends the rest of the file uses.
    return content.substr(0, at) + text + "\r\n" + content.substr(at);
}

std::string replaceAll(std::string s, const std::string &what, const std::string &with) {
    // Each search resumes just after the text put in, so a replacement that contains what it
    // replaces is not matched again. Replacing " " with " \t " makes one pass over the original
    // spaces instead of looping. Replacing "\r\n" with "\r" resumes right after the kept CR.
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Example, InputFile,
    ::testing::Values(
        // A blank line is an empty value in its place, never skipped.
        FileCase{"BlankLineAfterTheMediumName", "medium.txt", [](const std::string &s) { return insertLine(s, 2, ""); },
                 1, "Wrong medium file! medium.txt line 2: density \"\" is not a number",
                 "Неправильные файл среды! medium.txt, строка 2: плотность \"\" не является числом"},
        FileCase{"BlankLineInTheArrayFile", "array.txt", [](const std::string &s) { return insertLine(s, 3, "  "); }, 1,
                 "Wrong Array file! array.txt line 3: curvature radius \"\" is not a number"},
        FileCase{"BlankLineInTheGrid", "grid_calc.txt", [](const std::string &s) { return insertLine(s, 3, ""); }, 1,
                 "Wrong grid file! grid_calc.txt line 3: the line is blank: the file has one line more than its 8 "
                 "values, and a blank line stands for a value",
                 "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 3: строка пуста: строк в файле на одну "
                 "больше, чем значений (8), а пустая строка занимает место значения"},
        FileCase{"BlankLineInTheFocus", "focus.txt", [](const std::string &s) { return insertLine(s, 2, " "); }, 1,
                 "Wrong focus file! focus.txt line 2: the line is blank: the file has one line more than its 3 values, "
                 "and a blank line stands for a value"},
        // A line end after the last value, as editors write it: one line more.
        FileCase{"FocusEndingWithALineEnd", "focus.txt", [](const std::string &s) { return s + "\r\n"; }, 1,
                 "Wrong focus file! focus.txt line 4: the line holds no value: the file has one line more than its 3 "
                 "values, a line end after the last one",
                 "Неправильный файл с фокусом! focus.txt, строка 4: в строке нет значения: строк в файле на одну "
                 "больше, чем значений (3), после последнего стоит перевод строки"},
        FileCase{"GridEndingWithALineEnd", "grid_calc.txt", [](const std::string &s) { return s + "\n"; }, 1,
                 "Wrong grid file! grid_calc.txt line 9: the line holds no value: the file has one line more than its 8 "
                 "values, a line end after the last one"},
        FileCase{"FocusOfTwoValues", "focus.txt", [](const std::string &) { return std::string("0\r\n0.13"); }, 1,
                 "Wrong focus file! focus.txt: values in the file (one a line): 2, it takes exactly 3: focus x, y, z",
                 "Неправильный файл с фокусом! focus.txt: значений в файле (по одному в строке): 2, а нужно ровно 3: "
                 "фокус x, y, z"},
        FileCase{"ArrayOfFourValues", "array.txt",
                 [](const std::string &s) { return s.substr(0, s.find("\r\n", s.find("0.0035"))); }, 1,
                 "Wrong Array file! array.txt: values in the file (one a line): 4, it takes at least 5: name, aperture, "
                 "curvature radius, element radius, frequency",
                 "Неправильные файл решетки! array.txt: значений в файле (по одному в строке): 4, а нужно не меньше 5: "
                 "название, апертура, радиус кривизны, радиус элемента, частота"},
        FileCase{"MediumOfTwoValues", "medium.txt", [](const std::string &s) { return s.substr(0, s.find("\r\n", s.find("1000"))); },
                 1, "Wrong medium file! medium.txt: values in the file (one a line): 2, it takes at least 3: name, "
                 "density, speed of sound"},
        // A step must be finite also on an axis of one node, which uses none of it:
        // the field file's header carries it.
        FileCase{"GridStepNotFiniteOnAnAxisOfOneNode", "grid_calc.txt",
                 [](const std::string &) { return std::string("xy\r\n0.13\r\n3\r\n1\r\n-0.01\r\n-0.01\r\n0.0005\r\nnan"); },
                 1, "Wrong grid file! grid_calc.txt line 8: dy \"nan\" is not a finite number",
                 "Неправильный файл с сеткой расчетов! grid_calc.txt, строка 8: dy \"nan\" не является конечным "
                 "числом"},
        FileCase{"GridStepInfiniteOnAnAxisOfOneNode", "grid_calc.txt",
                 [](const std::string &) { return std::string("xy\r\n0.13\r\n1\r\n3\r\n-0.01\r\n-0.01\r\ninf\r\n0.0005"); },
                 1, "Wrong grid file! grid_calc.txt line 7: dx \"inf\" is not a finite number"},
        // The element file is read whole: every line two numbers, blank ones only at the end.
        FileCase{"ElementLineNotANumber", "array_elements.txt",
                 [](const std::string &s) { return insertLine(s, 3, "x"); }, 1,
                 "Wrong elements file! array_elements.txt line 3: \"x\" is not two numbers, the x and y of an element",
                 "Неправильный файл с координатами элементов! array_elements.txt, строка 3: \"x\" не является двумя "
                 "числами, x и y элемента"},
        FileCase{"ElementLineWithAThirdNumber", "array_elements.txt",
                 [](const std::string &s) { return insertLine(s, 30, "0.01 0.02 0.03"); }, 1,
                 "Wrong elements file! array_elements.txt line 30: \"0.01 0.02 0.03\" is not two numbers, the x and y "
                 "of an element"},
        FileCase{"ElementLineWithADecimalComma", "array_elements.txt",
                 [](const std::string &s) { return insertLine(s, 2, "0,01 0"); }, 1,
                 "Wrong elements file! array_elements.txt line 2: \"0,01 0\" is not two numbers, the x and y of an "
                 "element"},
        FileCase{"ElementFileWithABlankLineInside", "array_elements.txt",
                 [](const std::string &s) { return insertLine(s, 11, ""); }, 1,
                 "Wrong elements file! array_elements.txt line 11: the line is blank, and line 12 after it holds an "
                 "element: only the lines at the end of the file may be blank",
                 "Неправильный файл с координатами элементов! array_elements.txt, строка 11: строка пуста, а строка 12 "
                 "после нее содержит элемент: пустыми могут быть только строки в конце файла"},
        FileCase{"ElementFileWithCarriageReturnsOnly", "array_elements.txt",
                 [](const std::string &s) { return replaceAll(s, "\r\n", "\r"); }, 1,
                 "Wrong elements file! array_elements.txt line 1: \"0.03 0\\r0.0259808 0.015\\r0.015 "
                 "0.0259808\\r1.83697e-18 0.03\\r-0.015 0.0259808\\r-0.0259...\" is not two numbers, the x and y of an "
                 "element"},
        // What stays valid: the example's field.
        FileCase{"ElementFileWithBlankLinesAtTheEnd", "array_elements.txt",
                 [](const std::string &s) { return s + "\r\n \t\r\n\n"; }, 0, "Elements of Array have read, total: 30"},
        FileCase{"ElementFileWithLineFeedsOnly", "array_elements.txt",
                 [](const std::string &s) { return replaceAll(s, "\r\n", "\n"); }, 0,
                 "Elements of Array have read, total: 30"},
        FileCase{"ElementFileWithoutTheLastLineEnd", "array_elements.txt",
                 [](const std::string &s) { return s.substr(0, s.size() - 2); }, 0,
                 "Elements of Array have read, total: 30"},
        FileCase{"ElementFileWithTabsAndSpaces", "array_elements.txt",
                 [](const std::string &s) { return replaceAll(replaceAll(s, " ", " \t "), "\r\n", "  \r\n"); }, 0,
                 "Elements of Array have read, total: 30"},
        FileCase{"GridWithLineFeedsOnly", "grid_calc.txt", [](const std::string &s) { return replaceAll(s, "\r\n", "\n"); },
                 0, "Grid parameters has filled successful"},
        FileCase{"MediumWithoutItsLastTwoValues", "medium.txt",
                 [](const std::string &s) { return s.substr(0, s.find("\r\n", s.find("1500"))); }, 0,
                 "Medium parameters have filled for Water"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Whether a channel's text is shown safe: valid UTF-8, and no control character
// but the line end.
bool shownSafe(const std::string &text) {
    // Walks the text one UTF-8 sequence at a time, taking each sequence's length from its lead
    // byte.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // C0 controls other than the line feed fail, and so does DEL. Tab and CR fail too, so text
        // with CR LF line ends is not accepted.
        if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
        // Bytes 0x00 to 0x7F take one byte, 0xC2 to 0xDF two, 0xE0 to 0xEF three and 0xF0 to 0xF4
        // four. A length of 0 marks continuation bytes 0x80 to 0xBF and the lead bytes 0xC0, 0xC1
        // and 0xF5 to 0xFF, all of which fail. U+200B (E2 80 8B) takes three bytes and passes, so
        // an invisible character is caught by the exact expected strings, not here.
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // A sequence cut off by the end of the text fails.
        if (n == 0 || i + n > text.size()) return false;
        // Each byte after the lead byte must have the form 10xxxxxx.
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

} // namespace

// Paths are free text too: the output folder and an input file's name reach
// the console and the log (whose last line the wizard shows when a run fails)
// escaped where they hold a control character, a character that prints nothing
// or a byte that is not UTF-8, and as they are otherwise.
TEST(ShownPaths, OutputFolderAndFileNamesAreShownSafe) {
    TempDir dir;
    copyExample(dir.path());
    // The folder name mixes escape sequences, a BEL, Cyrillic text in guillemets, double quotes, a
    // backslash, a lone 0xFF byte and a zero-width space.
    const std::string odd = "out \x1b[2J\x1b]0;t\x07" "«и» \"q\" \\ \xFF\xE2\x80\x8B";
    const std::string shown = dir.path().string() + "/out \\x1B[2J\\x1B]0;t\\x07«и» \"q\" \\ \\xFF\\u200B";
    // The folder is made here, before the run is pointed at it with -dir.
    fs::create_directory(dir.path() / odd);

    // The first run must succeed while writing its log into the odd folder.
    const RunResult done = runPondrix(dir.path(), {"-dir", odd, "-donemark"});
    EXPECT_EQ(done.exitCode, 0) << done.out << done.err;
    // The first stdout line names the log file and the first log entry names the output folder,
    // both in the same escaped form.
    EXPECT_EQ(splitLines(done.out).front(), "Logging into " + shown + "/log.txt");
    EXPECT_EQ(logMessages(readFile(dir.path() / odd / "log.txt")).front(), "Задана папка для вывода " + shown);
    // Beyond those exact lines, the whole of stdout and the whole log must pass shownSafe.
    EXPECT_TRUE(shownSafe(done.out)) << done.out;
    EXPECT_TRUE(shownSafe(readFile(dir.path() / odd / "log.txt")));

    // Uses the same odd output folder and a medium name holding a line feed and an escape
    // sequence. No such file exists, so the run fails on opening it.
    const RunResult refused = runPondrix(dir.path(), {"-dir", odd, "-medium", "medium\n\x1b[0m.txt", "-donemark"});
    EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
    // The line feed is shown as \n and ESC as \x1B, so the file name stays on one line of output.
    const std::string line = "An error occurred on opening the file, open \"medium\\n\\x1B[0m.txt\": No such file or directory";
    // The refusal must be the last line on stdout and the last entry of the odd folder's log.txt,
    // whether that log was appended to or written anew.
    EXPECT_EQ(splitLines(refused.out).back(), line);
    EXPECT_EQ(logMessages(readFile(dir.path() / odd / "log.txt")).back(), line);
    // After a failure too, both channels must pass shownSafe, escaped name included.
    EXPECT_TRUE(shownSafe(refused.out)) << refused.out;
    EXPECT_TRUE(shownSafe(readFile(dir.path() / odd / "log.txt")));
}
