// End-to-end runs of the built pondrix on small input sets: exit codes, console
// lines, log messages and the bytes of the result files.

#include "ovik/analytic_calc.h"
#include "ovik/simd.h"
#include "ovik/textform.h"
#include "pondrix_support.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

using namespace pondrix_test;

namespace {

// Lines whose duration varies are compared up to "took".
std::vector<std::string> withoutDurations(std::vector<std::string> lines) {
    // Cuts each line just after the English or Russian duration marker and puts "*" in place of
    // the measured time.
    for (auto &l : lines) {
        for (const char *marker : {"It took ", "Он занял "})
            if (size_t at = l.find(marker); at != std::string::npos) l = l.substr(0, at + std::strlen(marker)) + "*";
    }
    return lines;
}

// hardware_concurrency may report 0, so at least 1 is used. This matches the thread count a
// default run reports.
std::string threads() { return std::to_string(std::max(1u, std::thread::hardware_concurrency())); }

bool exists(const TempDir &dir, const std::string &name) { return fs::exists(dir.path() / name); }

} // namespace

// With no arguments every input is read from, and the log written to, the current folder. Expected
// results come from the calc_xy fixture.
TEST(PondrixRun, CalcWithDefaultNamesInTheCurrentFolder) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    RunResult r = runPondrix(dir.path(), {});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(withoutDurations(splitLines(r.out)),
              (std::vector<std::string>{
                  "Logging into log.txt", "Array parameters has read for Brel-Toskin array",
                  "Elements of Array have read, total: 4", "Medium parameters have filled for Water",
                  "Grid parameters has filled successful", "Focus has set into 0 0 0.08",
                  "Field calculation has started on " + threads() + " threads", "Field calculation has finished. It took *",
                  "Text file Field output has started", "Text file Field output has started",
                  "Text file Field output has finished", "Text file Field output has finished"}));

    // Every log line must start with a "YYYY/MM/DD HH:MM:SS " stamp. The messages after the stamps
    // are compared next.
    std::string log = readFile(dir.path() / "log.txt");
    for (const auto &line : splitLines(log))
        EXPECT_TRUE(std::regex_search(line, std::regex("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d "))) << line;
    EXPECT_EQ(withoutDurations(logMessages(log)),
              (std::vector<std::string>{
                  "Задана папка для вывода ", "Успешно считан файл решетки Brel-Toskin",
                  "Успешно считаны координаты элементов, всего элементов 4",
                  "Успешно считан файл с параметрами среды Water", "Успешно создан массив точек поля размером 6",
                  "Успешно считаны параметры сетки", "Фокус установлен в 0 0 0.08",
                  "Начался расчет поля на " + threads() + " потоках", "Расчет поля закончен. Он занял *",
                  "Начат вывод давления в текстовые файлы", "Начат вывод давления в текстовые файлы",
                  "Вывод давления в текстовые файлы завершен", "Вывод давления в текстовые файлы завершен"}));

    // The text file opens with six header lines, then the maximum, then one line per node. x runs
    // from -0.001 in steps of 0.001 to 0.001 (3 nodes) and y from -0.0005 in steps of 0.001 to
    // 0.0005 (2 nodes), so it has 7 + 6 lines. The trailing \r remains because lines end in CRLF.
    std::string text = readFile(dir.path() / "AbsField_XY.txt");
    auto lines = splitLines(text);
    ASSERT_EQ(lines.size(), 7u + 6u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"-0.001000\r", "0.001000\r", "0.001000\r", "-0.000500\r", "0.001000\r",
                                        "0.000500\r"}));
    // Nodes go x outer, y inner. The first 19 characters hold both coordinates.
    EXPECT_EQ(lines[7].substr(0, 19), "-0.001000 -0.000500");
    EXPECT_EQ(lines[8].substr(0, 19), "-0.001000 0.000500 ");
    EXPECT_EQ(lines[9].substr(0, 19), "0.000000 -0.000500 ");
    // Without -donemark no marker file is made.
    EXPECT_FALSE(exists(dir, "calcdone"));
}

// The element file is removed to show that -one never needs it. -proc 1 runs a single thread.
TEST(PondrixRun, SingleElementFieldFileByteForByte) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    fs::remove(dir.path() / "array_elements.txt"); // -one does not read it
    RunResult r = runPondrix(dir.path(), {"-one", "-donemark", "-proc", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.out;

    // One piston at the apex: modulus k a^2 / (2 r) * |2 J1(x) / x|, x = k a sin(theta).
    const double k = 1e6 * ovik::kTwoPi / 1500, a = 0.003, z = 0.05;
    const double xs[] = {-0.001, 0, 0.001}, ys[] = {-0.0005, 0.0005};
    auto modulus = [&](double x, double y) {
        double rho = std::hypot(x, y), r = std::sqrt(rho * rho + z * z), arg = k * a * rho / r;
        return k * a * a / (2 * r) * std::abs(arg == 0 ? 1 : 2 * ::j1(arg) / arg);
    };
    // m is the largest of the six node moduli. It is the file's seventh line.
    double m = 0;
    for (double x : xs)
        for (double y : ys) m = std::max(m, modulus(x, y));
    // The expected file is rebuilt with the program's own formatFixed and CRLF endings, so the
    // comparison is byte for byte.
    std::string expected;
    for (double v : {-0.001, 0.001, 0.001, -0.0005, 0.001, 0.0005, m}) expected += ovik::formatFixed(v) + "\r\n";
    for (double x : xs)
        for (double y : ys)
            expected += ovik::formatFixed(x) + " " + ovik::formatFixed(y) + " " + ovik::formatFixed(modulus(x, y)) + "\r\n";
    EXPECT_EQ(readFile(dir.path() / "AbsField_XY.txt"), expected);
    EXPECT_TRUE(exists(dir, "calcdone"));
    // The done marker is an empty file.
    EXPECT_EQ(fs::file_size(dir.path() / "calcdone"), 0u);
}

// y runs from -0.002 in steps of 0.002 to 0.002 (3 nodes) and z from 0.06 in steps of 0.005 to
// 0.075 (4 nodes), which gives 12 node lines.
TEST(PondrixRun, AxialPlaneFile) {
    TempDir dir;
    copyFixture("calc_yz", dir.path());
    RunResult r = runPondrix(dir.path(), {"-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    auto lines = splitLines(readFile(dir.path() / "AbsField_YZ.txt"));
    ASSERT_EQ(lines.size(), 7u + 12u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{"-0.002000\r", "0.002000\r", "0.002000\r", "0.060000\r", "0.005000\r",
                                        "0.075000\r"}));
    // y outer, z inner; the maximum line is the largest node value.
    EXPECT_EQ(lines[7].substr(0, 19), "-0.002000 0.060000 ");
    EXPECT_EQ(lines[8].substr(0, 19), "-0.002000 0.065000 ");
    EXPECT_EQ(lines[11].substr(0, 18), "0.000000 0.060000 ");
    double most = 0;
    for (size_t i = 7; i < lines.size(); ++i) most = std::max(most, std::stod(lines[i].substr(19)));
    // The maximum line is printed with six decimals, hence the 1e-6 tolerance.
    EXPECT_NEAR(std::stod(lines[6]), most, 1e-6);
}

// Each case overwrites one fixture input with broken content, or passes arguments naming a file
// that is not there. The run must exit 1, with the last console line and the last log message
// starting with the case's text. It must also leave no marker and no result file.
TEST(PondrixRun, FailingInputEndsWithCodeOneAndNoMarker) {
    struct Case {
        std::string file, content;
        std::vector<std::string> args;
        std::string console, log;
    } cases[] = {
        {"focus.txt", "0\r\n0\r\n0.08\r\n", {}, "Wrong focus file!", "Неправильный файл с фокусом!"},
        {"array.txt", "name\r\n0.1", {}, "Wrong Array file!", "Неправильные файл решетки!"},
        {"medium.txt", "", {}, "Wrong medium file!", "Неправильные файл среды!"},
        {"grid_calc.txt", "XY\r\n0.05\r\n3\r\n2\r\n0\r\n0\r\n0.001\r\n0.001", {},
         "Wrong grid file! No Grid Type line!", "Неправильный файл сетки! Нет строки типа сетки!"},
        {"grid_calc.txt", "xy\r\n0.05\r\n-3\r\n2\r\n0\r\n0\r\n0.001\r\n0.001", {}, "Wrong grid file!",
         "Неправильный файл с сеткой расчетов!"},
        {"x.txt", "", {"-offel"}, "An error occurred on opening the file, ", "An error occurred on opening the file, "},
        {"x.txt", "", {"-mode", "calc", "-focus", "nofocus.txt"}, "An error occurred on opening the file, ",
         "An error occurred on opening the file, "},
    };
    // A fresh folder per case keeps one case's files from leaking into the next.
    for (const auto &c : cases) {
        TempDir dir;
        copyFixture("calc_xy", dir.path());
        writeFile(dir.path() / c.file, c.content);
        auto args = c.args;
        args.push_back("-donemark");
        RunResult r = runPondrix(dir.path(), args);
        SCOPED_TRACE(c.console);
        EXPECT_EQ(r.exitCode, 1);
        auto out = splitLines(r.out);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.back().substr(0, c.console.size()), c.console);
        auto log = logMessages(readFile(dir.path() / "log.txt"));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().substr(0, c.log.size()), c.log);
        EXPECT_FALSE(exists(dir, "calcdone"));
        EXPECT_FALSE(exists(dir, "AbsField_XY.txt"));
    }
}

// Not even an earlier run's done marker is touched.
TEST(PondrixRun, CommandLineErrorsEndWithCodeTwoBeforeAnyFile) {
    // The cases are help, an unknown flag, a non-numeric -proc and -mode without a value. Each
    // must exit 2 with nothing on stdout and usage on stderr. Only -h starts stderr with "Usage";
    // the others print an error line before it.
    for (std::vector<std::string> args : {std::vector<std::string>{"-h"}, {"-nosuch"}, {"-proc", "x"}, {"-mode"}}) {
        TempDir dir;
        writeFile(dir.path() / "calcdone", "");
        // -donemark is put first, so args[1] is the case's own first argument in the messages.
        args.insert(args.begin(), "-donemark");
        RunResult r = runPondrix(dir.path(), args);
        EXPECT_EQ(r.exitCode, 2) << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("Usage of pondrix:"), std::string::npos);
        EXPECT_EQ(r.err.rfind("Usage", 0) == 0, args[1] == "-h") << r.err;
        std::vector<std::string> files;
        for (const auto &e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename().string());
        // The folder must still hold only the marker written before the run.
        EXPECT_EQ(files, std::vector<std::string>{"calcdone"});
    }
}

// A mode no run knows would compute nothing: it is refused as a mistyped
// command line, with every input in place and an earlier run's marker untouched.
TEST(PondrixRun, UnrecognisedModeIsACommandLineError) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    writeFile(dir.path() / "calcdone", "");
    std::vector<std::string> before;
    for (const auto &e : fs::directory_iterator(dir.path())) before.push_back(e.path().filename().string());
    // Mode names are case-sensitive, so "Calc" is rejected. The error line lists every accepted
    // mode, then the usage follows.
    RunResult r = runPondrix(dir.path(), {"-mode", "Calc", "-donemark"});
    EXPECT_EQ(r.exitCode, 2) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("invalid value \"Calc\" for flag -mode: not one of calc, numCalc, exactSolutionZ, "
                          "scan-main, scan-side, multY, multZ, multYZ\nUsage of pondrix:\n",
                          0),
              0u)
        << r.err;
    std::vector<std::string> after;
    for (const auto &e : fs::directory_iterator(dir.path())) after.push_back(e.path().filename().string());
    EXPECT_EQ(after, before);
    EXPECT_EQ(readFile(dir.path() / "calcdone"), "");
    // What was given is free text: shown safe, as every console line is.
    r = runPondrix(dir.path(), {"-mode", "C\x1b[2Jalc"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("invalid value \"C\\x1B[2Jalc\" for flag -mode: ", 0), 0u) << r.err;
    // So is the name the program was started under, which the usage shows.
    const fs::path odd = dir.path() / "pon\x1b[2Jdrix";
    // Started through a symlink with an escape in its name, the usage line shows that name escaped
    // in the same way.
    fs::create_symlink(PONDRIX_EXE, odd);
    r = runProgram(odd.string(), dir.path(), {"-h"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("Usage of pon\\x1B[2Jdrix:\n", 0), 0u) << r.err;
}

// After the bare boolean -genbin, the word "false" ends flag parsing, so the "-mode scan-main"
// that follows is not taken as a flag. The run still exits 0 and calculates.
TEST(PondrixRun, BareBooleanThenWordStopsParsing) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    RunResult r = runPondrix(dir.path(), {"-genbin", "false", "-mode", "scan-main"});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Field calculation has started"), std::string::npos);
}

// Volume and line grids have no text file; a grid with an axis without nodes
// has nothing to compute and is refused where it is read.
TEST(PondrixRun, GridsWithoutATextFile) {
    // refused marks a grid that must fail with exit 1 where it is read.
    struct Case { std::string grid; bool refused; } cases[] = {
        {"volume\r\n2\r\n2\r\n2\r\n0\r\n0\r\n0.05\r\n0.001\r\n0.001\r\n0.001", false},
        {"z\r\n0\r\n0\r\n3\r\n0.05\r\n0.001", false},
        {"xy\r\n0.05\r\n0\r\n3\r\n0\r\n0\r\n0.001\r\n0.001", true}, // an axis without nodes
    };
    for (const auto &c : cases) {
        TempDir dir;
        copyFixture("calc_xy", dir.path());
        writeFile(dir.path() / "grid_calc.txt", c.grid);
        RunResult r = runPondrix(dir.path(), {"-donemark"});
        SCOPED_TRACE(c.grid);
        ASSERT_EQ(r.exitCode, c.refused ? 1 : 0) << r.out;
        auto out = splitLines(r.out);
        // An accepted volume or line grid starts and finishes text output once yet writes no plane
        // text file. A refused grid never starts it.
        size_t starts = std::count(out.begin(), out.end(), "Text file Field output has started");
        size_t ends = std::count(out.begin(), out.end(), "Text file Field output has finished");
        EXPECT_EQ(starts, c.refused ? 0u : 1u);
        EXPECT_EQ(ends, starts);
        if (c.refused) {
            // The message names the file, the line, the value and the axis.
            EXPECT_EQ(out.back(), "Wrong grid file! grid_calc.txt line 3: Nx \"0\" gives the grid no node along x: "
                                  "every axis needs one at least");
        }
        for (const char *name : {"AbsField_XY.txt", "AbsField_XZ.txt", "AbsField_YZ.txt"}) EXPECT_FALSE(exists(dir, name));
        EXPECT_EQ(exists(dir, "calcdone"), !c.refused);
    }
}

// With -dir the log and results go to that folder and are reported by its canonical path. The done
// marker still goes to the current folder.
TEST(PondrixRun, OutputFolderOption) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    fs::create_directory(dir.path() / "out");
    RunResult r = runPondrix(dir.path(), {"-dir", "out", "-donemark"});
    ASSERT_EQ(r.exitCode, 0);
    std::string outDir = fs::canonical(dir.path() / "out").string();
    EXPECT_EQ(splitLines(r.out).front(), "Logging into " + outDir + "/log.txt");
    EXPECT_EQ(logMessages(readFile(dir.path() / "out/log.txt")).front(), "Задана папка для вывода " + outDir);
    EXPECT_TRUE(exists(dir, "out/AbsField_XY.txt"));
    EXPECT_TRUE(exists(dir, "calcdone")); // the marker stays in the current folder
    EXPECT_FALSE(exists(dir, "out/calcdone"));

    // A second run empties the log first.
    runPondrix(dir.path(), {"-dir", "out"});
    EXPECT_EQ(logMessages(readFile(dir.path() / "out/log.txt")).front(), "Задана папка для вывода " + outDir);
    EXPECT_EQ(logMessages(readFile(dir.path() / "out/log.txt")).size(), 13u);
}

// -gendir makes one subfolder named by the start time as YYYY-MM-DD_HH-MM-SS inside the -dir
// folder. The expected first console line has the -dir path directly in front of "Logging into".
TEST(PondrixRun, TimeStampedOutputFolder) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    fs::create_directory(dir.path() / "runs");
    RunResult r = runPondrix(dir.path(), {"-gendir", "-dir", "runs"});
    ASSERT_EQ(r.exitCode, 0);
    std::string runs = fs::canonical(dir.path() / "runs").string();
    std::vector<fs::path> made;
    for (const auto &e : fs::directory_iterator(dir.path() / "runs")) made.push_back(e.path());
    ASSERT_EQ(made.size(), 1u);
    std::string name = made[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d")));
    EXPECT_EQ(splitLines(r.out).front(), runs + "Logging into " + runs + "/" + name + "/log.txt");
    EXPECT_TRUE(fs::exists(made[0] / "AbsField_XY.txt"));
    EXPECT_EQ(logMessages(readFile(made[0] / "log.txt")).front(), "Успешно создана папка для вывода " + runs + "/" + name);

    // Without -dir the folder is made in the current folder and named relatively.
    r = runPondrix(dir.path(), {"-gendir"});
    ASSERT_EQ(r.exitCode, 0);
    std::smatch m;
    std::string first = splitLines(r.out).front();
    ASSERT_TRUE(std::regex_match(first, m, std::regex("Logging into (\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d)/log.txt")))
        << first;
    EXPECT_TRUE(fs::exists(dir.path() / m[1].str() / "AbsField_XY.txt"));
}

// PONDRIX_SIMD naming no instruction set, or one this processor cannot run, is
// reported on both channels; the run goes on with the automatic choice.
TEST(PondrixRun, InstructionSetRequestThatCannotBeFollowedIsReported) {
    // The reference run has PONDRIX_SIMD removed from the environment. chosen is the name of the
    // set picked automatically.
    TempDir automatic;
    copyFixture("calc_xy", automatic.path());
    ASSERT_EQ(runPondrix(automatic.path(), {}, {"env", "-u", "PONDRIX_SIMD"}).exitCode, 0);
    const std::string chosen = ovik::simdIsaName(ovik::simdIsaFor(nullptr));
    // The cases are an unknown name and an empty value, then every set this processor cannot run
    // is added below.
    struct Case { std::string value, console, log; } cases[] = {
        {"avx3", "PONDRIX_SIMD \"avx3\" is not one of scalar, sse2, avx2, avx512; the instruction set is chosen "
                 "automatically: " + chosen,
         "PONDRIX_SIMD \"avx3\" не является ни одним из scalar, sse2, avx2, avx512; набор команд выбран "
         "автоматически: " + chosen},
        {"", "", ""}, // empty: as if not set
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (ovik::SimdIsa isa : ovik::kAllSimdIsas)
        if (!ovik::simdIsaSupported(isa)) {
            const std::string name = ovik::simdIsaName(isa);
            all.push_back({name, "PONDRIX_SIMD \"" + name + "\": this processor cannot run it; the instruction set is "
                                 "chosen automatically: " + chosen,
                           "PONDRIX_SIMD \"" + name + "\": этот процессор его не выполняет; набор команд выбран "
                           "автоматически: " + chosen});
        }
    for (const Case &c : all) {
        SCOPED_TRACE(c.value);
        TempDir dir;
        copyFixture("calc_xy", dir.path());
        // env sets PONDRIX_SIMD only for this run.
        RunResult r = runPondrix(dir.path(), {}, {"env", "PONDRIX_SIMD=" + c.value});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        const auto out = splitLines(r.out), log = logMessages(readFile(dir.path() / "log.txt"));
        // An empty value acts as unset, so the variable is never mentioned.
        if (c.console.empty()) {
            EXPECT_EQ(r.out.find("PONDRIX_SIMD"), std::string::npos) << r.out;
        } else {
            // The report is the second console line and the second log message, right after the
            // log's location.
            EXPECT_EQ(out.at(1), c.console); // right after the log's location
            EXPECT_EQ(log.at(1), c.log);
        }
        // Whatever was requested, the field file must be byte-identical to the automatic run's.
        EXPECT_EQ(readFile(dir.path() / "AbsField_XY.txt"), readFile(automatic.path() / "AbsField_XY.txt"));
    }
}

// The shipped example has 30 elements and a 41 x 41 grid.
TEST(PondrixRun, ShippedExampleRuns) {
    TempDir dir;
    copyExample(dir.path());
    RunResult r = runPondrix(dir.path(), {"-donemark"});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Elements of Array have read, total: 30"), std::string::npos);
    auto lines = splitLines(readFile(dir.path() / "AbsField_XY.txt"));
    ASSERT_EQ(lines.size(), 7u + 41u * 41u);
    // Focused at the grid's centre node: the largest modulus is there.
    EXPECT_EQ(lines[6], lines[7 + 20 * 41 + 20].substr(18));
    EXPECT_TRUE(exists(dir, "calcdone"));
}
