// Every value that enters the computation is checked where it is read. Each case
// is the shipped example input set with one value changed, run end to end with
// an earlier run's done marker in the folder: a value that cannot be computed
// from ends with exit code 1, a message naming the file, the line and the text,
// no done marker and no result file; the forms that stay valid still run.

#include "pondrix_support.h"

#include <gtest/gtest.h>

using namespace pondrix_test;

namespace {

struct ValueCase {
    const char *name;
    const char *file; // a file of the example (or grid_scan.txt, array_elements_off.txt: made for the case)
    int line;         // from 1
    const char *text; // the value written on that line, after its label
    std::vector<std::string> args;
    int exitCode;
    std::string console;  // a line on standard output
    std::string log = {}; // its Russian words in log.txt (checked where given)
};

void PrintTo(const ValueCase &c, std::ostream *os) { *os << c.name; }

// The file with the value of one line replaced; the line's label and its CR stay.
void setValue(const fs::path &file, int line, const std::string &text) {
    std::vector<std::string> lines;
    const std::string content = readFile(file);
    for (size_t start = 0;;) {
        const size_t lf = content.find('\n', start);
        lines.push_back(content.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    std::string &l = lines.at(size_t(line - 1));
    const bool cr = !l.empty() && l.back() == '\r';
    if (cr) l.pop_back();
    const size_t colon = l.rfind(':');
    l = (colon == std::string::npos ? "" : l.substr(0, colon + 1) + " ") + text + (cr ? "\r" : "");
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    writeFile(file, joined);
}

class InputValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(InputValue, IsCheckedWhereItIsRead) {
    const ValueCase &c = GetParam();
    TempDir dir;
    copyExample(dir.path());
    writeFile(dir.path() / "grid_scan.txt", readFile(dir.path() / "grid_calc.txt"));
    writeFile(dir.path() / "array_elements_off.txt", "3");
    setValue(dir.path() / c.file, c.line, c.text);
    writeFile(dir.path() / "calcdone", ""); // an earlier run's

    std::vector<std::string> args = c.args;
    args.push_back("-donemark");
    const RunResult r = runPondrix(dir.path(), args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    EXPECT_NE(r.out.find(c.console + "\n"), std::string::npos) << "expected: " << c.console << "\nstdout:\n" << r.out;
    if (!c.log.empty()) {
        const auto log = logMessages(readFile(dir.path() / "log.txt"));
        EXPECT_NE(std::find(log.begin(), log.end(), c.log), log.end()) << "expected: " << c.log;
    }
    EXPECT_EQ(fs::exists(dir.path() / "calcdone"), c.exitCode == 0);
    if (c.exitCode != 0)
        for (const auto &entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.rfind("AbsField_", 0) != 0 && name[0] != '.') << name;
        }
}

const std::string kComputedFrom =
    "computed from aperture 0.13, curvature radius 0.13, element radius 0.0035, frequency 1e+06, speed of sound 1500, "
    "wave number 4188.790204786391, 30 elements";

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
                  "Wrong Array file! array.txt line 4: element radius \"0,0035\" is not a positive finite number"},
        ValueCase{"ElementRadiusNegative", "array.txt", 4, "-0.0035", {}, 1,
                  "Wrong Array file! array.txt line 4: element radius \"-0.0035\" is not a positive finite number"},
        ValueCase{"ApertureDecimalComma", "array.txt", 2, "0,13", {}, 1,
                  "Wrong Array file! array.txt line 2: aperture \"0,13\" is not a positive finite number",
                  "Неправильные файл решетки! array.txt, строка 2: апертура \"0,13\" не является положительным "
                  "конечным числом"},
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
                  "Wrong Array file! array.txt line 5: frequency \"\" is not a positive finite number",
                  "Неправильные файл решетки! array.txt, строка 5: частота \"\" не является положительным конечным "
                  "числом"},
        ValueCase{"SpeedOfSoundDecimalComma", "medium.txt", 3, "1500,0", {}, 1,
                  "Wrong medium file! medium.txt line 3: speed of sound \"1500,0\" is not a positive finite number",
                  "Неправильные файл среды! medium.txt, строка 3: скорость звука \"1500,0\" не является "
                  "положительным конечным числом"},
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
        ValueCase{"GridCountWithASign", "grid_calc.txt", 3, "+41", {}, 0, "Grid parameters has filled successful"},
        ValueCase{"GridCountWithLeadingZeros", "grid_calc.txt", 4, "041", {}, 0, "Grid parameters has filled successful"},
        ValueCase{"GridCountZeroIsAnEmptyAxis", "grid_calc.txt", 3, "0", {}, 0,
                  "Text file Field output skipped: the grid has an axis without nodes"},
        ValueCase{"DensityIsNotChecked", "medium.txt", 2, "abc", {}, 0, "Medium parameters have filled for Water"},
        ValueCase{"HoleRadiusIsNotChecked", "array.txt", 6, "nan", {}, 0,
                  "Array parameters has read for Brel-Toskin array"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
