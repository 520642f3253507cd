/*
 * Tests for reading the text input files. They cover the value grammar, byte order marks, and the
 * array, medium, focus, grid, element and turn-off files. They also check the refusal messages
 * each InputError carries: English text for the console and Russian for the log. Each test writes
 * a file into a temporary folder, calls the reader, and compares either the filled members or the
 * two texts of the thrown error. Messages name the file, the 1-based line and the value as
 * written, with unprintable characters escaped.
 */
#include "ovik/input.h"
#include "pondrix_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ovik;
using pondrix_test::TempDir;
using pondrix_test::writeFile;

namespace {

// Runs f and returns the InputError it throws (console text, log text).
template <class F>
std::pair<std::string, std::string> inputErrorOf(F f) {
    // Any exception other than InputError passes through to the test unchanged.
    try {
        f();
    } catch (const InputError &e) {
        return {e.console(), e.log()};
    }
    // The failure is not fatal. The empty pair it returns makes the caller's comparisons fail as
    // well, rather than stopping the test.
    ADD_FAILURE() << "no InputError";
    return {};
}

} // namespace

TEST(ParamGrammar, ValueIsTextAfterLastColonTrimmed) {
    // Each value is the text after the last colon of its line, with ASCII and Unicode spaces
    // trimmed. A final line end adds an empty value, and empty content still gives one empty
    // value.
    struct Case { std::string content; std::vector<std::string> values; } cases[] = {
        {"Радиус кривизны решетки, м:     0.12", {"0.12"}},
        {"a:b:0.12", {"0.12"}},
        {"0.12", {"0.12"}},
        {"label:", {""}},
        {"x: 1\r\ny:\t2 \r\nz:3", {"1", "2", "3"}},
        {"1\n2\n3\n", {"1", "2", "3", ""}},      // a final line end adds an empty value
        {"", {""}},
        {"\xC2\xA0 xy \xE3\x80\x80", {"xy"}},   // no-break and ideographic spaces trimmed
        {"Name:\xC2\xA0", {""}},
        {"\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5: 5", {"5"}}, // a label in another 8-bit encoding
    };
    for (const auto &c : cases) EXPECT_EQ(splitParamContent(c.content), c.values) << c.content;
}

TEST(ParamGrammar, ByteOrderMarksAtEitherEndAreDropped) {
    TempDir dir;
    const std::string bom = "\xEF\xBB\xBF";
    // Two leading marks and one trailing mark are all removed, but the mark between "2" and "3"
    // stays inside the value.
    writeFile(dir.file("a.txt"), bom + bom + "1\n2" + bom + "3" + bom);
    EXPECT_EQ(parseParamFile(dir.file("a.txt")), (std::vector<std::string>{"1", "2" + bom + "3"}));
}

TEST(ParamGrammar, UnreadableFileNamesThePath) {
    TempDir dir;
    auto [console, log] = inputErrorOf([&] { parseParamFile(dir.file("missing.txt")); });
    EXPECT_EQ(console.rfind("An error occurred on opening the file, ", 0), 0u) << console;
    EXPECT_NE(console.find("missing.txt"), std::string::npos);
    // Opening failures give the same text on both channels.
    EXPECT_EQ(console, log);
    // A folder and the empty path are no files either.
    inputErrorOf([&] { parseParamFile(dir.path().string()); });
    inputErrorOf([&] { parseParamFile(""); });
}

TEST(InputFiles, ArrayMediumAndFocus) {
    TempDir dir;
    // The array file takes five values: name, aperture, curvature radius, element radius and
    // frequency. The unparsable sixth value is never read, so the file is accepted.
    writeFile(dir.file("array.txt"),
              pondrix_test::crlfLines({"Название решетки:    Brel-Toskin", "Апертура решетки, м:     0.13",
                                       "Радиус кривизны решетки, м:     0.12", "Радиус элементов решетки, м:     0.0035",
                                       "Рабочая частота решетки, Гц:    1e+06", "Радиус отверстия, м:     abc"}));
    // Besides the value, the frequency keeps its 1-based line number and its text as written,
    // presumably for later messages.
    ReadNumber frequency;
    Array a = NewArrayFromFile(dir.file("array.txt"), &frequency);
    EXPECT_EQ(a.Name, "Brel-Toskin");
    EXPECT_EQ(a.Aperture, 0.13);
    EXPECT_EQ(a.CurvatureRadius, 0.12);
    EXPECT_EQ(a.ElementRadius, 0.0035);
    EXPECT_EQ(a.Frequency, 1e6);
    // An array file holds no elements; they come from a separate element file.
    EXPECT_TRUE(a.Elements.empty());
    EXPECT_EQ(frequency.value, 1e6);
    EXPECT_EQ(frequency.line, 5u);
    EXPECT_EQ(frequency.text, "1e+06");

    // Values after the last one a file takes are not read.
    writeFile(dir.file("medium.txt"),
              "Название среды:\t\t\tWater\r\nПлотность:\t1e3\r\nСкорость:\t+1500\r\nТеплоемкость:\tabc\r\n");
    // The medium file takes three values. The fourth, "abc", is ignored, and "+1500" is read as
    // 1500.
    Medium m = NewMediumFromFile(dir.file("medium.txt"));
    EXPECT_EQ(m.Name, "Water");
    EXPECT_EQ(m.Density, 1000);
    EXPECT_EQ(m.SpeedOfSound, 1500);

    a.AddElement(0, 0, 0);
    writeFile(dir.file("focus.txt"), "0\r\n0\r\n0.12");
    // The focus file takes exactly three values, x, y and z. The element at the origin lies at z =
    // 0, so its phase shift is the distance 0.12.
    const Point focus = a.SetFocusFromFile(dir.file("focus.txt"));
    EXPECT_EQ(focus.Z, 0.12);
    EXPECT_DOUBLE_EQ(a.Elements[0].PhaseShift, 0.12);
}

// Each refusal of a file: the words of the file's refusal, then (where there is
// one) the reason with the file, the line and the text. "{f}" stands for the file.
TEST(InputFiles, RejectedFilesCarryTheirMessages) {
    TempDir dir;
    // These lambdas give every reader one signature so the table can hold them in a std::function.
    // The focus reader needs an Array to call on, and the returned objects are discarded.
    auto array = [](auto p) { NewArrayFromFile(p); };
    auto medium = [](auto p) { NewMediumFromFile(p); };
    auto focus = [](auto p) { Array a; a.SetFocusFromFile(p); };
    auto grid = [](auto p) { NewGridFromFile(p); };
    struct Case {
        std::string content;
        std::function<void(const std::string &)> read;
        // An empty log string skips the log check for that case; the console is always checked.
        std::string console, log = {}; // the log is checked where given
    } cases[] = {
        {"a\n0.1\n0.1\n0.01", array,
         "Wrong Array file! {f}: values in the file (one a line): 4, it takes at least 5: name, aperture, curvature "
         "radius, element radius, frequency",
         "Неправильные файл решетки! {f}: значений в файле (по одному в строке): 4, а нужно не меньше 5: название, "
         "апертура, радиус кривизны, радиус элемента, частота"},
        {"Water\n1000", medium,
         "Wrong medium file! {f}: values in the file (one a line): 2, it takes at least 3: name, density, speed of sound",
         "Неправильные файл среды! {f}: значений в файле (по одному в строке): 2, а нужно не меньше 3: название, "
         "плотность, скорость звука"},
        // A line end after the last value, as editors write it, is one line more.
        {"0\r\n0\r\n0.12\r\n", focus,
         "Wrong focus file! {f} line 4: the line holds no value: the file has one line more than its 3 values, a line "
         "end after the last one",
         "Неправильный файл с фокусом! {f}, строка 4: в строке нет значения: строк в файле на одну больше, чем "
         "значений (3), после последнего стоит перевод строки"},
        {"0\n0", focus, "Wrong focus file! {f}: values in the file (one a line): 2, it takes exactly 3: focus x, y, z",
         "Неправильный файл с фокусом! {f}: значений в файле (по одному в строке): 2, а нужно ровно 3: фокус x, y, z"},
        {"0\n0\n0.12\n0", focus, "Wrong focus file! {f}: values in the file (one a line): 4, it takes exactly 3: focus x, y, z",
         "Неправильный файл с фокусом! {f}: значений в файле (по одному в строке): 4, а нужно ровно 3: фокус x, y, z"},
        // Every value a number as written; an empty line is an empty value in its place.
        {"0\n0\n0,12", focus, "Wrong focus file! {f} line 3: focus z \"0,12\" is not a number",
         "Неправильный файл с фокусом! {f}, строка 3: фокус z \"0,12\" не является числом"},
        {"0.12abc\n0\n0.12", focus, "Wrong focus file! {f} line 1: focus x \"0.12abc\" is not a number"},
        {"0\n+\n0.12", focus, "Wrong focus file! {f} line 2: focus y \"+\" is not a number"},
        {"0\n.\n0.12", focus, "Wrong focus file! {f} line 2: focus y \".\" is not a number"},
        {"0\n0\n1e", focus, "Wrong focus file! {f} line 3: focus z \"1e\" is not a number"},
        {"0\n0\ne5", focus, "Wrong focus file! {f} line 3: focus z \"e5\" is not a number"},
        {"nan(123)\n0\n0.12", focus, "Wrong focus file! {f} line 1: focus x \"nan(123)\" is not a number"},
        {"x:\n0\n0.12", focus, "Wrong focus file! {f} line 1: focus x \"\" is not a number"},
        {"Water\n\n1000\n1500", medium, "Wrong medium file! {f} line 2: density \"\" is not a number",
         "Неправильные файл среды! {f}, строка 2: плотность \"\" не является числом"},
        {"Water\n-1000\n1500", medium, "Wrong medium file! {f} line 2: density \"-1000\" is not a positive finite number",
         "Неправильные файл среды! {f}, строка 2: плотность \"-1000\" не является положительным конечным числом"},
        {"Water\ninf\n1500", medium, "Wrong medium file! {f} line 2: density \"inf\" is not a positive finite number"},
        {"a\n0.1\n0.1\n0.01\n1e6 Hz", array, "Wrong Array file! {f} line 5: frequency \"1e6 Hz\" is not a number",
         "Неправильные файл решетки! {f}, строка 5: частота \"1e6 Hz\" не является числом"},
        // A character that prints nothing is shown, on both channels: a zero-width
        // space after a valid number would otherwise read as no fault at all.
        {"0\n0\n0.13\xE2\x80\x8B", focus, "Wrong focus file! {f} line 3: focus z \"0.13\\u200B\" is not a number",
         "Неправильный файл с фокусом! {f}, строка 3: фокус z \"0.13\\u200B\" не является числом"},
        // A quoted text is cut at 80 characters, its control characters escaped.
        {"0\n0\n0.12\x01\x1b[2J\t\"\\\xC2\x85\xFF\xD0\xB6", focus,
         "Wrong focus file! {f} line 3: focus z \"0.12\\x01\\x1B[2J\\t\\\"\\\\\\u0085\\xFF\xD0\xB6\" is not a number"},
        {"0\n0\n0." + std::string(200, '1') + "x", focus,
         "Wrong focus file! {f} line 3: focus z \"0." + std::string(78, '1') + "...\" is not a number"},
        {"0\n-inf\n0.12", focus, "Wrong focus file! {f} line 2: focus y \"-inf\" is not a finite number",
         "Неправильный файл с фокусом! {f}, строка 2: фокус y \"-inf\" не является конечным числом"},
        {"XY\n0.1\n3\n3\n0\n0\n0.001\n0.001", grid,
         "Wrong grid file! No Grid Type line! {f} line 1: \"XY\" is not one of x, y, z, xy, xz, yz, volume",
         "Неправильный файл сетки! Нет строки типа сетки! {f}, строка 1: \"XY\" не является ни одним из типов x, y, "
         "z, xy, xz, yz, volume"},
        {"\txy\x1b\n0.1\n3\n3\n0\n0\n0.001\n0.001", grid,
         "Wrong grid file! No Grid Type line! {f} line 1: \"xy\\x1B\" is not one of x, y, z, xy, xz, yz, volume"},
        {"xy\n0.1\n3\n3\n0\n0\n0.001\n0.001\n", grid,
         "Wrong grid file! {f} line 9: the line holds no value: the file has one line more than its 8 values, a line "
         "end after the last one",
         "Неправильный файл с сеткой расчетов! {f}, строка 9: в строке нет значения: строк в файле на одну больше, "
         "чем значений (8), после последнего стоит перевод строки"},
        {"xy\n0.1\n3\n3\n0\n0\n0.001\n0.001\n0.001", grid,
         "Wrong grid file! {f}: the type xy takes 7 values after its type line, the file has 8",
         "Неправильный файл с сеткой расчетов! {f}: для типа xy нужно 7 значений после строки типа, в файле их 8"},
        {"xy\n0.1\n3\n3\n-0,01\n0\n0.001\n0.001", grid, "Wrong grid file! {f} line 5: min x \"-0,01\" is not a number",
         "Неправильный файл с сеткой расчетов! {f}, строка 5: min x \"-0,01\" не является числом"},
        {"xy\n0.1\n3\n3\n0\n0\n0,0005\n0.001", grid, "Wrong grid file! {f} line 7: dx \"0,0005\" is not a number"},
        {"xy\n\n3\n3\n0\n0\n0.001\n0.001", grid, "Wrong grid file! {f} line 2: z \"\" is not a number"},
        // Also a step that no node uses: the file must hold a number there.
        {"xy\n0.1\n1\n3\n0\n0\n0.001mm\n0.001", grid, "Wrong grid file! {f} line 7: dx \"0.001mm\" is not a number"},
        // A count 0 leaves nothing to compute, on any axis of any grid.
        {"xy\n0.1\n0\n3\n0\n0\n0.001\n0.001", grid,
         "Wrong grid file! {f} line 3: Nx \"0\" gives the grid no node along x: every axis needs one at least",
         "Неправильный файл с сеткой расчетов! {f}, строка 3: Nx \"0\" не дает сетке ни одной точки по оси x: на "
         "каждой оси нужна хотя бы одна"},
        {"yz\n0.1\n00\n4\n0.2\n0.3\n0.02\n0.03", grid,
         "Wrong grid file! {f} line 3: Ny \"00\" gives the grid no node along y: every axis needs one at least"},
        {"volume\n0\n10000\n10000\n0\n0\n0\n0.001\n0.001\n0.001", grid,
         "Wrong grid file! {f} line 2: Nx \"0\" gives the grid no node along x: every axis needs one at least"},
        {"z\n0\n0\n-0\n0\n0.001", grid,
         "Wrong grid file! {f} line 4: Nz \"-0\" gives the grid no node along z: every axis needs one at least"},
        // A count is named as written, not as the 32-bit number it would be held as.
        {"x\n0\n0\n2147483648\n0\n0", grid,
         "Wrong grid file! {f} line 4: Nx \"2147483648\" is more than 2147483647, the most nodes an axis can have",
         "Неправильный файл с сеткой расчетов! {f}, строка 4: Nx \"2147483648\" больше 2147483647, наибольшего числа "
         "точек по оси"},
        {"x\n0\n0\n+0002147483647\n0\n0.001", grid,
         "Wrong grid file! {f} line 4: Nx \"+0002147483647\" nodes along x from 0 m in steps of 0.001 m reach beyond "
         "+-2147.483647 m, the range of the grid's micrometre lattice"},
        {"xy\n0.1\n-3\n3\n0\n0\n0.001\n0.001", grid, "Wrong grid file! {f} line 3: Nx \"-3\" is negative",
         "Неправильный файл с сеткой расчетов! {f}, строка 3: Nx \"-3\" меньше нуля"},
        {"yz\nnan\n3\n3\n0\n0\n0.001\n0.001", grid, "Wrong grid file! {f} line 2: x \"nan\" is not a finite number",
         "Неправильный файл с сеткой расчетов! {f}, строка 2: x \"nan\" не является конечным числом"},
        {"xy\n0.1\n3\n3\n0\n0\ninf\n0.001", grid, "Wrong grid file! {f} line 7: dx \"inf\" is not a finite number",
         "Неправильный файл с сеткой расчетов! {f}, строка 7: dx \"inf\" не является конечным числом"},
        // Also where one node uses no step: the field file's header carries it.
        {"xy\n0.1\n3\n1\n0\n0\n0.001\nnan", grid, "Wrong grid file! {f} line 8: dy \"nan\" is not a finite number",
         "Неправильный файл с сеткой расчетов! {f}, строка 8: dy \"nan\" не является конечным числом"},
        {"xy\n0.1\n1\n3\n0\n0\n-inf\n0.001", grid, "Wrong grid file! {f} line 7: dx \"-inf\" is not a finite number"},
        {"z\n0\n0\n1\n0.1\n1e999", grid, "Wrong grid file! {f} line 6: dz \"1e999\" is not a finite number"},
        {"x\n0\n0\n3\n2200\n0.001", grid,
         "Wrong grid file! {f} line 5: min x \"2200\" lies beyond +-2147.483647 m, the range of the grid's "
         "micrometre lattice",
         "Неправильный файл с сеткой расчетов! {f}, строка 5: min x \"2200\" лежит за пределами +-2147.483647 м, "
         "диапазона микрометровой решетки узлов"},
        {"z\n0\n0\n3000\n0\n1", grid,
         "Wrong grid file! {f} line 4: Nz \"3000\" nodes along z from 0 m in steps of 1 m reach beyond +-2147.483647 "
         "m, the range of the grid's micrometre lattice",
         "Неправильный файл с сеткой расчетов! {f}, строка 4: Nz \"3000\" точек по оси z от 0 м с шагом 1 м выходят "
         "за пределы +-2147.483647 м, диапазона микрометровой решетки узлов"},
        {"volume\n2000000\n2000000\n2000000\n0\n0\n0\n1e-6\n1e-6\n1e-6", grid,
         "Wrong grid file! {f}: 2000000 x 2000000 x 2000000 nodes are more than one grid can hold",
         "Неправильный файл с сеткой расчетов! {f}: 2000000 x 2000000 x 2000000 точек больше, чем может вместить "
         "одна сетка"},
        {"5\n5\n1.0\n", [](auto p) { ReadTurnOffElementsFromFile(p); },
         "Wrong list of elements to turn off! {f} line 3: element ID \"1.0\" is not a whole number",
         "Неправильный список отключаемых элементов! {f}, строка 3: номер элемента \"1.0\" не является целым числом"},
    };
    // The same file is rewritten for each case, so the substituted path is the same in every
    // message.
    const std::string file = dir.file("in.txt");
    auto withFile = [&](std::string text) {
        // Only the first "{f}" is replaced, and each expected message holds at most one.
        if (size_t at = text.find("{f}"); at != std::string::npos) text.replace(at, 3, file);
        return text;
    };
    for (const auto &c : cases) {
        writeFile(file, c.content);
        // If the reader throws nothing, the helper records a failure and the empty console text
        // also mismatches.
        auto [console, log] = inputErrorOf([&] { c.read(file); });
        EXPECT_EQ(console, withFile(c.console)) << c.content;
        if (!c.log.empty()) {
            EXPECT_EQ(log, withFile(c.log)) << c.content;
        }
    }
}

// A step that no node uses may be any finite number (one node along x ignores
// dx); one that is not finite is refused (see the table above).
TEST(GridFiles, AFiniteStepNoNodeUsesIsTaken) {
    TempDir dir;
    // Nx is 1, so the dx of -5 is never used and is accepted; only its finiteness is checked.
    writeFile(dir.file("grid.txt"), "xy\n0.1\n1\n2\n0\n0\n-5\n0.001");
    Field f = NewGridFromFile(dir.file("grid.txt"));
    EXPECT_EQ(f.X, std::vector<double>{0});
    // Y starts at MinY 0 and takes one step of dy 0.001 for its second node.
    EXPECT_EQ(f.Y, (std::vector<double>{0, 0.001}));
}

TEST(GridFiles, EveryTypeFillsItsMembersInOrder) {
    struct Case {
        std::string text, type;
        int32_t nx, ny, nz;
        double minX, minY, minZ, dx, dy, dz;
    } cases[] = {
        {"volume\n2\n3\n4\n0.1\n0.2\n0.3\n0.01\n0.02\n0.03", "volume", 2, 3, 4, 0.1, 0.2, 0.3, 0.01, 0.02, 0.03},
        {"xy\n0.3\n2\n3\n0.1\n0.2\n0.01\n0.02", "xy", 2, 3, 1, 0.1, 0.2, 0.3, 0.01, 0.02, 1},
        {"xz\n0.2\n2\n4\n0.1\n0.3\n0.01\n0.03", "xz", 2, 1, 4, 0.1, 0.2, 0.3, 0.01, 1, 0.03},
        {"yz\n0.1\n3\n4\n0.2\n0.3\n0.02\n0.03", "yz", 1, 3, 4, 0.1, 0.2, 0.3, 1, 0.02, 0.03},
        {"x\n0.2\n0.3\n2\n0.1\n0.01", "x", 2, 1, 1, 0.1, 0.2, 0.3, 0.01, 1, 1},
        {"y\n0.1\n0.3\n3\n0.2\n0.02", "y", 1, 3, 1, 0.1, 0.2, 0.3, 1, 0.02, 1},
        {"z\n0.1\n0.2\n4\n0.3\n0.03", "z", 1, 1, 4, 0.1, 0.2, 0.3, 1, 1, 0.03},
        {"Тип сетки:  xy  \n0.3\n2\n3\n0.1\n0.2\n0.01\n0.02", "xy", 2, 3, 1, 0.1, 0.2, 0.3, 0.01, 0.02, 1},
        // Whole numbers with a sign or leading zeros (a count 0 is refused: see above); reals in every
        // decimal form, white space and CR around them.
        {"xy\n0.3\n+2\n003\n0.1\n0.2\n0.01\n0.02", "xy", 2, 3, 1, 0.1, 0.2, 0.3, 0.01, 0.02, 1},
        {"yz\r\n+1e-1\r\n3\r\n4\r\n.2\r\n3E-1\r\n2.e-2\r\n 0.03 ", "yz", 1, 3, 4, 0.1, 0.2, 0.3, 1, 0.02, 0.03},
    };
    TempDir dir;
    for (const auto &c : cases) {
        writeFile(dir.file("grid.txt"), c.text);
        Field f = NewGridFromFile(dir.file("grid.txt"));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f.Type, c.type);
        EXPECT_EQ(f.Nx, c.nx);
        EXPECT_EQ(f.Ny, c.ny);
        EXPECT_EQ(f.Nz, c.nz);
        EXPECT_EQ(f.MinX, c.minX);
        EXPECT_EQ(f.MinY, c.minY);
        EXPECT_EQ(f.MinZ, c.minZ);
        EXPECT_EQ(f.Dx, c.dx);
        EXPECT_EQ(f.Dy, c.dy);
        EXPECT_EQ(f.Dz, c.dz);
        // Each coordinate vector holds one entry per node along its axis.
        EXPECT_EQ(f.X.size(), size_t(c.nx));
        EXPECT_EQ(f.Y.size(), size_t(c.ny));
        EXPECT_EQ(f.Z.size(), size_t(c.nz));
        // The value array covers every node: for volume 2 x 3 x 4 = 24.
        EXPECT_EQ(f.Value.size(), size_t(c.nx * c.ny * c.nz));
    }
}

// The file is read whole: every line two numbers, only the lines at the end may be blank.
TEST(ElementFile, EveryLineHoldsTwoNumbers) {
    // Each line holds two numbers separated by spaces or tabs, and a CR before the line end is
    // dropped. Blank lines count only at the end, and an empty file gives no elements.
    struct Case { std::string content; size_t count; } valid[] = {
        {"0.01 0.02\r\n-0.01 0.02\r\n", 2},
        {"0.01 0.02\n-0.01 0.02", 2},
        {"  0.01\t0.02  \n0.03 0.04", 2},
        {"0.01 0.02\r\n0.03 0.04\r\n\r\n  \t\r\n\n", 2}, // blank lines at the end
        {"+1e-2 -.02\r", 1},                             // a CR before the end of the file too
        {"", 0},
        {"\r\n", 0},
    };
    // One entry is returned per element line.
    for (const auto &c : valid) EXPECT_EQ(parseElementLines(c.content).size(), c.count) << c.content;

    // The second argument is the file name the messages use; no file is read here.
    struct Refused { std::string content, console, log = {}; } refused[] = {
        {"0.01 0.02\n\n0.03 0.04\n",
         "Wrong elements file! els.txt line 2: the line is blank, and line 3 after it holds an element: only the lines "
         "at the end of the file may be blank",
         "Неправильный файл с координатами элементов! els.txt, строка 2: строка пуста, а строка 3 после нее содержит "
         "элемент: пустыми могут быть только строки в конце файла"},
        {"0.01 0.02\r\n0.03 0.04 0.05\r\n0.06 0.07",
         "Wrong elements file! els.txt line 2: \"0.03 0.04 0.05\" is not two numbers, the x and y of an element",
         "Неправильный файл с координатами элементов! els.txt, строка 2: \"0.03 0.04 0.05\" не является двумя "
         "числами, x и y элемента"},
        {"0 0\n0.01 0\nx\n0.02 0", "Wrong elements file! els.txt line 3: \"x\" is not two numbers, the x and y of an element"},
        {"0.01\n", "Wrong elements file! els.txt line 1: \"0.01\" is not two numbers, the x and y of an element"},
        {"x y\n0.01 0.02", "Wrong elements file! els.txt line 1: \"x y\" is not two numbers, the x and y of an element"},
        {"0,01 0,02", "Wrong elements file! els.txt line 1: \"0,01 0,02\" is not two numbers, the x and y of an element"},
        {"0.01 0.02mm", "Wrong elements file! els.txt line 1: \"0.01 0.02mm\" is not two numbers, the x and y of an element"},
        // CR alone ends no line: the file is one line of four numbers.
        {"0.01 0.02\r0.03 0.04\r",
         "Wrong elements file! els.txt line 1: \"0.01 0.02\\r0.03 0.04\" is not two numbers, the x and y of an element"},
    };
    for (const auto &c : refused) {
        // These cases pass a name and content directly, so no path is substituted.
        auto [console, log] = inputErrorOf([&] { parseElementLines(c.content, "els.txt"); });
        EXPECT_EQ(console, c.console) << c.content;
        if (!c.log.empty()) {
            EXPECT_EQ(log, c.log) << c.content;
        }
    }
}

TEST(ElementFile, IdsNameLinePositionsAcrossRefusedElements) {
    TempDir dir;
    // The leading byte order mark is dropped before the first line is read as "0 0".
    writeFile(dir.file("els.txt"), "\xEF\xBB\xBF" "0 0\r\n0.01 0\r\n0.07 0.08\r\n0 0.01\r\n");
    Array a;
    a.Aperture = 0.2;
    a.CurvatureRadius = 0.12;
    a.AddElementsFromFile(dir.file("els.txt"));
    ASSERT_EQ(a.Elements.size(), 3u);
    EXPECT_EQ(a.Elements[0].ID, 0);
    EXPECT_EQ(a.Elements[1].ID, 1);
    // IDs are the zero-based line positions, so the refused element leaves a gap and the later
    // element keeps ID 3.
    EXPECT_EQ(a.Elements[2].ID, 3);
}

TEST(TurnOffList, EmptyValuesAreSkipped) {
    TempDir dir;
    // Blank lines are skipped, duplicates are kept, and leading zeros read as a plain whole
    // number, so "007" becomes 7.
    writeFile(dir.file("off.txt"), "2\r\n2\r\n\r\n007\r\n");
    EXPECT_EQ(ReadTurnOffElementsFromFile(dir.file("off.txt")), (std::vector<int32_t>{2, 2, 7}));
    writeFile(dir.file("off.txt"), "");
    // An empty file gives an empty list, not an error.
    EXPECT_TRUE(ReadTurnOffElementsFromFile(dir.file("off.txt")).empty());
}

TEST(InputBounds, OversizedFilesAndLinesAreRefusedNamingTheFile) {
    TempDir dir;
    struct Case {
        std::string content;
        std::function<void(const std::string &)> read;
        std::string why, whyRu;
    } cases[] = {
        {[] {
             std::string lines;
             while (lines.size() <= kMaxParamFileBytes) lines += "label: " + std::string(1000, '1') + "\n";
             return lines;
         }(),
         [](auto p) { NewMediumFromFile(p); }, "more than 1048576 bytes", "больше 1048576 байт"},
        {"0 0\n0.01 0\n" + std::string(kMaxInputLineBytes + 1, ' ') + "0 0\n",
         [](auto p) { Array a; a.Aperture = 0.2; a.CurvatureRadius = 0.12; a.AddElementsFromFile(p); },
         "line 3 is longer than 65536 bytes", "строка 3 длиннее 65536 байт"},
        {std::string(kMaxInputLineBytes + 1, '7'), [](auto p) { ReadTurnOffElementsFromFile(p); },
         "line 1 is longer than 65536 bytes", "строка 1 длиннее 65536 байт"},
    };
    for (const auto &c : cases) {
        writeFile(dir.file("in.txt"), c.content);
        auto [console, log] = inputErrorOf([&] { c.read(dir.file("in.txt")); });
        // Both channels share a prefix with the quoted path; only the reason after it differs by
        // language.
        EXPECT_EQ(console, "An error occurred on reading the file, \"" + dir.file("in.txt") + "\": " + c.why);
        EXPECT_EQ(log, "Ошибка при чтении файла \"" + dir.file("in.txt") + "\": " + c.whyRu);
    }
}

TEST(InputBounds, ElementFileIsNotReadPastItsFirstLineThatIsNoElement) {
    // What follows the line that refuses the file is never read, however long.
    TempDir dir;
    writeFile(dir.file("els.txt"), "0 0\nend\n" + std::string(2 * kMaxInputLineBytes, 'x'));
    Array a;
    a.Aperture = 0.2;
    a.CurvatureRadius = 0.12;
    auto [console, log] = inputErrorOf([&] { a.AddElementsFromFile(dir.file("els.txt")); });
    EXPECT_EQ(console, "Wrong elements file! " + dir.file("els.txt") +
                           " line 2: \"end\" is not two numbers, the x and y of an element");
}
