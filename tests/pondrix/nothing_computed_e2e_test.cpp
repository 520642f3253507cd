// Runs of the built pondrix that would report a result never computed, or
// one that is not a finite number: an array with no element left, a series
// grid without a step, and a field the model overflows in every mode that
// computes one. Each must end with exit code 1 and a message naming the file
// or the node and the inputs, before any result file and with no done marker
// (not even an earlier run's). Also what a killed series leaves for the next
// run, and a grid at the edge of the node lattice.

#include "pondrix_support.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

using namespace pondrix_test;

namespace {

// The example's array file with the aperture, curvature radius and element radius given.
std::string arrayFile(const std::string &aperture, const std::string &curvature, const std::string &element) {
    return crlfLines({"Название решетки: Brel-Toskin", "Апертура решетки, м: " + aperture,
                      "Радиус кривизны решетки, м: " + curvature, "Радиус элементов решетки, м: " + element,
                      "Рабочая частота решетки, Гц: 1e+06", "Радиус отверстия, м: 0.02"});
}

std::string xyGrid(const std::string &z, int n, const std::string &min, const std::string &step) {
    return crlfLines({"xy", z, std::to_string(n), std::to_string(n), min, min, step, step});
}

struct RefusalCase {
    const char *name;
    std::function<void(const fs::path &)> prepare; // changes to the example's files
    std::vector<std::string> args;
    std::string console;  // the start of a line on standard output
    std::string log = {}; // the start of a line in log.txt (checked where given)
};

void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

class NothingComputed : public ::testing::TestWithParam<RefusalCase> {};

// Names that only a run that wrote a result may leave: result files and their
// temporary names, here and in the step folders.
std::vector<std::string> resultsIn(const fs::path &dir) {
    std::vector<std::string> found;
    for (const auto &e : fs::recursive_directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("AbsField_", 0) == 0 || name == "field.gob" || (name[0] == '.' && name != ".pondrix.lock"))
            found.push_back(fs::relative(e.path(), dir).string());
    }
    return found;
}

TEST_P(NothingComputed, IsRefusedWithNoResultAndNoMarker) {
    const RefusalCase &c = GetParam();
    TempDir dir;
    copyExample(dir.path());
    writeFile(dir.path() / "grid_scan.txt", xyGrid("0.13", 3, "-0.001", "0.001"));
    writeFile(dir.path() / "grid_mult.txt", crlfLines({"y", "0", "0.13", "3", "-0.001", "0.001"}));
    c.prepare(dir.path());
    writeFile(dir.path() / "calcdone", ""); // an earlier run's

    std::vector<std::string> args = c.args;
    args.push_back("-donemark");
    const RunResult r = runPondrix(dir.path(), args);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("\n" + c.console), std::string::npos) << "expected: " << c.console << "\nstdout:\n" << r.out;
    if (!c.log.empty()) {
        const auto log = logMessages(readFile(dir.path() / "log.txt"));
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string &l) { return l.rfind(c.log, 0) == 0; }))
            << "expected: " << c.log << "\nlog:\n" << readFile(dir.path() / "log.txt");
    }
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));
    EXPECT_EQ(resultsIn(dir.path()), std::vector<std::string>{});
    // A side-max table (of a scan or a series) holds no row past the header:
    // the refusal comes before the refused position's row.
    if (fs::exists(dir.path() / "side_maxes.txt")) {
        EXPECT_EQ(splitLines(readFile(dir.path() / "side_maxes.txt")).size(), 1u) << readFile(dir.path() / "side_maxes.txt");
    }
}

const std::string kNode000 = "not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; computed from ";

INSTANTIATE_TEST_SUITE_P(
    Example, NothingComputed,
    ::testing::Values(
        // No element left to compute from: every one outside the aperture (as
        // the wizard can write it), every one turned off, none in the file.
        RefusalCase{"EveryElementOutsideTheAperture",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.05", "0.13", "0.0035")); },
                    {},
                    "Wrong Array file! array_elements.txt: no element left: 30 read, 30 outside the aperture, 0 turned "
                    "off\n",
                    "Неправильные файл решетки! array_elements.txt: не осталось ни одного элемента: считано 30, вне "
                    "апертуры 30, отключено 0"},
        RefusalCase{"EveryElementOutsideTheApertureInTheMainScan",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.05", "0.13", "0.0035")); },
                    {"-mode", "scan-main", "-genbin"},
                    "Wrong Array file! array_elements.txt: no element left: 30 read, 30 outside the aperture, 0 turned "
                    "off\n"},
        RefusalCase{"EveryElementTurnedOff",
                    [](const fs::path &d) {
                        std::string ids;
                        for (int id = 29; id >= 0; --id) ids += std::to_string(id) + "\r\n";
                        writeFile(d / "array_elements_off.txt", ids + "3\r\n"); // one twice
                    },
                    {"-offel", "-mode", "scan-side", "-gridscan", "grid_scan.txt"},
                    "Wrong list of elements to turn off! array_elements_off.txt: no element left: 30 read, 0 outside "
                    "the aperture, 30 turned off\n",
                    "Неправильный список отключаемых элементов! array_elements_off.txt: не осталось ни одного "
                    "элемента: считано 30, вне апертуры 0, отключено 30"},
        // The list turns off the last ones the aperture left: the list left nothing.
        RefusalCase{"TheElementsInsideTheApertureTurnedOff",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.08", "0.13", "0.0035")); // the inner ring, 0 to 11
                        writeFile(d / "off.txt", crlfLines({"11", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
                    },
                    {"-offel", "-off", "off.txt"},
                    "Wrong list of elements to turn off! off.txt: no element left: 30 read, 18 outside the aperture, 12 "
                    "turned off\n"},
        // The aperture left nothing, whatever the list names: the element file did.
        RefusalCase{"EveryElementOutsideTheApertureWithATurnOffList",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.05", "0.13", "0.0035"));
                        writeFile(d / "off.txt", crlfLines({"0", "1"}));
                    },
                    {"-offel", "-off", "off.txt"},
                    "Wrong Array file! array_elements.txt: no element left: 30 read, 30 outside the aperture, 0 turned "
                    "off\n"},
        RefusalCase{"EmptyElementFile", [](const fs::path &d) { writeFile(d / "array_elements.txt", ""); },
                    {"-mode", "multY", "-gridmult", "grid_mult.txt"},
                    "Wrong Array file! array_elements.txt: no element left: 0 read, 0 outside the aperture, 0 turned "
                    "off\n"},
        RefusalCase{"TheOneElementTurnedOff", [](const fs::path &d) { writeFile(d / "off.txt", "0"); },
                    {"-one", "-offel", "-off", "off.txt", "-mode", "numCalc"},
                    "Wrong list of elements to turn off! off.txt: no element left: 1 read, 0 outside the aperture, 1 "
                    "turned off\n"},
        // A series grid that gives its mode no step.
        RefusalCase{"SeriesGridWithoutAStep",
                    [](const fs::path &d) {
                        writeFile(d / "grid_mult.txt", crlfLines({"y", "0", "0.13", "0", "-0.001", "0.001"}));
                    },
                    {"-mode", "multY", "-gridmult", "grid_mult.txt"}, "Wrong grid file! grid_mult.txt"},
        RefusalCase{"SerpentineSeriesGridWithoutAStep",
                    [](const fs::path &d) {
                        writeFile(d / "grid_mult.txt",
                                  crlfLines({"volume", "0", "3", "2", "0", "-0.001", "0.12", "0.001", "0.001", "0.001"}));
                    },
                    {"-mode", "multYZ", "-gridmult", "grid_mult.txt"}, "Wrong grid file! grid_mult.txt"},
        // The last guard in every mode that computes a field: finite inputs
        // the model overflows.
        RefusalCase{"GuardInNumCalc", [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "1e300", "0.0035")); },
                    {"-mode", "numCalc"},
                    "The computed field is " + kNode000 +
                        "aperture 0.13, curvature radius 1e+300, element radius 0.0035, frequency 1e+06, speed of "
                        "sound 1500, wave number 4188.790204786391, 30 elements; no result is written\n"},
        RefusalCase{"GuardInTheExactSolution",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e300")); },
                    {"-mode", "exactSolutionZ"},
                    "The computed field is " + kNode000 +
                        "aperture 0.13, curvature radius 0.13, element radius 1e+300, frequency 1e+06, speed of sound "
                        "1500, wave number 4188.790204786391, 30 elements; no result is written\n"},
        RefusalCase{"GuardInTheSideScan",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e300")); },
                    {"-mode", "scan-side", "-gridscan", "grid_scan.txt"},
                    // The scanning grid's field, steered to the first focus of the calculation grid.
                    "The computed field is not a finite number at node 0 0 0 (x y z -0.001 -0.001 0.13): NaN NaN; "
                    "computed from aperture 0.13, curvature radius 0.13, element radius 1e+300, frequency 1e+06, "
                    "speed of sound 1500, wave number 4188.790204786391, 30 elements, focus -0.01 -0.01 0.13; no "
                    "result is written\n"},
        // Every field zero (the element radius squared is 0): it is finite, but
        // its side-to-main ratio 0 / 0 is not, and neither the ratio map nor a
        // series' step is written: the first focus position is refused.
        RefusalCase{"ZeroFieldInTheSideScan",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e-300")); },
                    {"-mode", "scan-side", "-gridscan", "grid_scan.txt", "-genbin"},
                    "The ratio of the side maximum to the main maximum has no finite value at focus position 0 0 0 (x "
                    "y z -0.01 -0.01 0.13): the side maximum 0 divided by the main maximum 0 is NaN; computed from "
                    "aperture 0.13, curvature radius 0.13, element radius 1e-300, frequency 1e+06, speed of sound "
                    "1500, wave number 4188.790204786391, 30 elements; no result is written\n",
                    "Отношение бокового максимума к основному не имеет конечного значения в положении фокуса 0 0 0 (x "
                    "y z -0.01 -0.01 0.13): боковой максимум 0, деленный на основной максимум 0, равен NaN; исходные "
                    "данные: апертура 0.13, радиус кривизны 0.13, радиус элемента 1e-300, частота 1e+06, скорость "
                    "звука 1500, волновое число 4188.790204786391, элементов 30; результаты не записаны"},
        RefusalCase{"ZeroFieldInTheSeriesAlongY",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e-300")); },
                    {"-mode", "multY", "-gridmult", "grid_mult.txt"},
                    "The ratio of the side maximum to the main maximum has no finite value at focus position 0 0 0 (x "
                    "y z 0 -0.001 0.13): the side maximum 0 divided by the main maximum 0 is NaN; computed from "
                    "aperture 0.13, curvature radius 0.13, element radius 1e-300, frequency 1e+06, speed of sound "
                    "1500, wave number 4188.790204786391, 30 elements; no result is written\n",
                    "Отношение бокового максимума к основному не имеет конечного значения в положении фокуса 0 0 0 (x "
                    "y z 0 -0.001 0.13): "},
        RefusalCase{"ZeroFieldInTheSeriesAlongZ",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e-300"));
                        writeFile(d / "grid_mult.txt", crlfLines({"z", "0", "0", "2", "0.12", "0.01"}));
                    },
                    {"-mode", "multZ", "-gridmult", "grid_mult.txt"},
                    "The ratio of the side maximum to the main maximum has no finite value at focus position 0 0 0 (x "
                    "y z 0 0 0.12): the side maximum 0 divided by the main maximum 0 is NaN; computed from "},
        RefusalCase{"ZeroFieldInTheSeriesOverAPlane",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e-300"));
                        writeFile(d / "grid_mult.txt",
                                  crlfLines({"yz", "0", "2", "2", "-0.001", "0.12", "0.002", "0.01"}));
                    },
                    {"-mode", "multYZ", "-gridmult", "grid_mult.txt"},
                    "The ratio of the side maximum to the main maximum has no finite value at focus position 0 0 0 (x "
                    "y z 0 -0.001 0.12): the side maximum 0 divided by the main maximum 0 is NaN; computed from "},
        RefusalCase{"GuardInASeries",
                    [](const fs::path &d) { writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e300")); },
                    {"-mode", "multY", "-gridmult", "grid_mult.txt"},
                    "The computed field is not a finite number at node 0 0 0 (x y z -0.01 -0.01 0.13): NaN NaN; "
                    "computed from aperture 0.13, curvature radius 0.13, element radius 1e+300, frequency 1e+06, "
                    "speed of sound 1500, wave number 4188.790204786391, 30 elements, focus 0 -0.001 0.13"},
        // Real and imaginary parts finite, the modulus not.
        RefusalCase{"GuardOnTheModulus",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.13", "0.13", "7.5e151"));
                        writeFile(d / "array_elements.txt", "0 0\r\n0 0\r\n");
                        writeFile(d / "grid_calc.txt", xyGrid("0.12", 1, "0", "0.0005"));
                    },
                    {"-genbin"},
                    "The modulus of the computed field is not a finite number at node 0 0 0 (x y z 0 0 0.12): ",
                    "Модуль рассчитанного поля не является конечным числом в точке 0 0 0 (x y z 0 0 0.12): "},
        // The largest modulus of the main scan so small that 1 / it overflows:
        // its normalised binary file would hold NaN and infinities.
        RefusalCase{"GuardOnTheNormalisedMainScan",
                    [](const fs::path &d) {
                        writeFile(d / "array.txt", arrayFile("0.13", "0.13", "1e-160"));
                        writeFile(d / "grid_calc.txt", xyGrid("0.13", 3, "-0.001", "0.001"));
                    },
                    {"-mode", "scan-main", "-genbin"},
                    "The normalised field is not a finite number at node 0 0 0 (x y z -0.001 -0.001 0.13): the modulus "
                    "0 divided by the largest modulus ",
                    "Нормированное поле не является конечным числом в точке 0 0 0 (x y z -0.001 -0.001 0.13): модуль 0, "
                    "деленный на наибольший модуль "},
        // A node on an element's own centre: the other element's overflow
        // makes it NaN, which is no result either.
        RefusalCase{"GuardAtAnElementCentre",
                    [](const fs::path &d) {
                        writeFile(d / "array_elements.txt", "0 0\r\n0.03 0\r\n");
                        writeFile(d / "grid_calc.txt", xyGrid("0", 1, "0", "0.0005"));
                        writeFile(d / "focus.txt", crlfLines({"0", "0", "1e300"}));
                    },
                    {},
                    "The computed field is not a finite number at node 0 0 0 (x y z 0 0 0): NaN NaN; computed from "
                    "aperture 0.13, curvature radius 0.13, element radius 0.0035, frequency 1e+06, speed of sound "
                    "1500, wave number 4188.790204786391, 2 elements, focus 0 0 1e+300; no result is written\n"}),
    [](const auto &info) { return std::string(info.param.name); });

// The exact on-axis solution uses no element: an element file whose every
// element lies outside the aperture does not stop it.
TEST(NothingComputed, ExactSolutionNeedsNoElement) {
    TempDir dir;
    copyExample(dir.path());
    writeFile(dir.path() / "array.txt", arrayFile("0.05", "0.13", "0.0035"));
    const RunResult r = runPondrix(dir.path(), {"-mode", "exactSolutionZ", "-donemark"});
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("\nElements of Array have read, total: 0\n"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir.path() / "AbsField_XY.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
}

// The temporary result names in a folder (a result being written).
std::vector<std::string> temporaryNames(const fs::path &folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(".AbsField_", 0) == 0) found.push_back(name);
    }
    return found;
}

} // namespace

// A series killed outright (SIGKILL) while a step writes its binary file
// leaves that file's temporary name in the step folder; the next run that
// holds the output folder removes it, and only names of that exact form in
// step folders (1, 2, ...) that are folders of this one.
TEST(KilledSeries, LeavesTemporaryFilesTheNextRunRemoves) {
    TempDir dir;
    copyExample(dir.path());
    // Fields large enough that a step's binary file is seen being written.
    writeFile(dir.path() / "grid_calc.txt", xyGrid("0.13", 1200, "-0.03", "0.00005"));
    writeFile(dir.path() / "grid_mult.txt", crlfLines({"y", "0", "0.13", "3", "-0.001", "0.001"}));
    PondrixProcess series(dir.path(), {"-mode", "multY", "-gridmult", "grid_mult.txt", "-proc", "2"});
    ASSERT_TRUE(waitFor([&] { return !temporaryNames(dir.path() / "2").empty() || fs::exists(dir.path() / "3"); }));
    ::kill(series.pid(), SIGKILL);
    const RunResult killed = series.finish();
    EXPECT_EQ(killed.exitCode, 128 + SIGKILL);
    const std::vector<std::string> left = temporaryNames(dir.path() / "2");
    ASSERT_EQ(left.size(), 1u) << "the series was not killed while step 2 wrote its file";
    EXPECT_EQ(left[0].rfind(".AbsField_XY.bin.", 0), 0u) << left[0];

    // Look-alikes that stay: other names in a step folder, the same name in a
    // folder that is no step folder, and a step folder that links elsewhere.
    const std::vector<std::string> others = {"2/.AbsField_XY.bin.tmp", "2/AbsField_XY.bin.1-2.tmp",
                                             "2/.notes.txt.1-2.tmp", "02/.AbsField_XY.bin.5-0.tmp",
                                             "steps/.AbsField_XY.bin.5-0.tmp", "elsewhere/.AbsField_XY.bin.5-0.tmp",
                                             "1/sub/.AbsField_XY.bin.5-0.tmp"};
    for (const auto &name : others) {
        fs::create_directories((dir.path() / name).parent_path());
        writeFile(dir.path() / name, "not ours");
    }
    fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / "7");
    const std::vector<std::string> planted = {"1/.AbsField_XY.bin." + pidOfNoProcess() + "-0.tmp",
                                              "12/.AbsField_YZ.bin." + pidOfNoProcess() + "-3.tmp"};
    for (const auto &name : planted) {
        fs::create_directories((dir.path() / name).parent_path());
        writeFile(dir.path() / name, "cut short");
    }

    writeFile(dir.path() / "grid_calc.txt", xyGrid("0.13", 3, "-0.001", "0.001"));
    const RunResult next = runPondrix(dir.path(), {"-donemark"});
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    EXPECT_FALSE(fs::exists(dir.path() / "2" / left[0])) << left[0];
    for (const auto &name : planted) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto &name : others) EXPECT_EQ(readFile(dir.path() / name), "not ours") << name;
}

// Nodes at the edge of the micrometre lattice: the first at -2000 m, steps of
// 1500 m. Their coordinates are products beyond 32 bits before they are
// metres again; the sanitized build checks that none overflows.
TEST(LatticeEdge, NodesFarFromTheArrayAreWhereTheGridPutsThem) {
    TempDir dir;
    copyExample(dir.path());
    writeFile(dir.path() / "grid_calc.txt", crlfLines({"x", "0", "0.13", "3", "-2000", "1500"}));
    const RunResult r = runPondrix(dir.path(), {"-genbin", "-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    const std::string bin = readFile(dir.path() / "AbsField_X.bin");
    ASSERT_EQ(bin.size(), 8u + 3u * 16u);
    uint64_t count = 0;
    std::memcpy(&count, bin.data(), 8);
    EXPECT_EQ(count, 3u);
    const double expected[] = {-2000, -500, 1000};
    for (size_t n = 0; n < 3; ++n) {
        double x = 0;
        std::memcpy(&x, bin.data() + 8 + 16 * n, 8);
        EXPECT_EQ(x, expected[n]) << n;
    }
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
}
