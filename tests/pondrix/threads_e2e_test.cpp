// End-to-end: every mode gives the same files, byte for byte, and the same lines
// (but for the measured times and the thread count) whether one thread computes
// a single-plane grid or its rows are shared among all the processors.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "pondrix_support.h"

using namespace pondrix_test;

namespace {

void writeInputs(const fs::path &dir) {
    writeFile(dir / "array.txt", crlfLines({"Name: test", "Aperture: 0.17", "R: 0.13", "r: 0.0035",
                                            "nu: 1e+06", "hole: 0.01"}));
    writeFile(dir / "medium.txt", crlfLines({"water", "1000", "1500"}));
    writeFile(dir / "array_elements.txt", "0 0.02\r\n0.02 0\r\n-0.03 0.01\r\n0.01 -0.04\r\n-0.05 -0.03\r\n"
                                          "0.06 0.02\r\n0 -0.07\r\n");
    writeFile(dir / "focus.txt", crlfLines({"0.001", "-0.002", "0.12"}));
    writeFile(dir / "grid_xy.txt", crlfLines({"xy", "0.12", "37", "29", "-0.01", "-0.008", "0.0005", "0.0006"}));
    writeFile(dir / "grid_yz.txt", crlfLines({"yz", "0.001", "41", "57", "-0.01", "0.09", "0.0005", "0.001"}));
    writeFile(dir / "grid_focus.txt", crlfLines({"xy", "0.125", "3", "2", "-0.002", "0", "0.002", "0.003"}));
    writeFile(dir / "grid_mult.txt", crlfLines({"y", "0.001", "0.125", "3", "-0.002", "0.002"}));
}

// Console or log text without what may differ between the runs: measured
// times and the thread count.
std::string steady(const std::string &text) {
    static const std::regex varying("(took|Remaining:|занял|заняло) [^\\n]*|on [0-9]+ threads|на [0-9]+ потоках");
    std::string s = std::regex_replace(text, varying, "$1 T");
    std::vector<std::string> lines;
    for (const std::string &line : splitLines(s)) lines.push_back(line.size() >= 20 && line[4] == '/' ? line.substr(20) : line);
    std::string joined;
    for (const std::string &line : lines) joined += line + "\n";
    return joined;
}

struct ModeCase {
    const char *name;
    std::vector<std::string> args;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.name; }

class SharedRows : public ::testing::TestWithParam<ModeCase> {};

TEST_P(SharedRows, OneThreadAndAllProcessorsWriteTheSameBytes) {
    TempDir one, all;
    std::string out[2], logs[2];
    int n = 0;
    for (const TempDir *dir : {&one, &all}) {
        writeInputs(dir->path());
        std::vector<std::string> args = GetParam().args;
        args.insert(args.end(), {"-genbin", "-gengob", "-donemark", n == 0 ? "-proc=1" : "-proc=0"});
        const RunResult r = runPondrix(dir->path(), args);
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        out[n] = steady(r.out);
        logs[n] = steady(readFile(dir->path() / "log.txt"));
        ++n;
    }
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(logs[0], logs[1]);
    size_t files = 0;
    for (const auto &entry : fs::recursive_directory_iterator(one.path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "log.txt") continue;
        const fs::path rel = fs::relative(entry.path(), one.path());
        ASSERT_TRUE(fs::exists(all.path() / rel)) << rel;
        EXPECT_EQ(readFile(entry.path()), readFile(all.path() / rel)) << rel;
        ++files;
    }
    EXPECT_GT(files, 8u); // the inputs, the results and the marker
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SharedRows,
    ::testing::Values(ModeCase{"calcTransverse", {"-mode=calc", "-gridcalc=grid_xy.txt"}},
                      ModeCase{"calcAxial", {"-mode=calc", "-gridcalc=grid_yz.txt"}},
                      ModeCase{"numCalcTransverse", {"-mode=numCalc", "-gridcalc=grid_xy.txt"}},
                      ModeCase{"numCalcAxial", {"-mode=numCalc", "-gridcalc=grid_yz.txt"}},
                      ModeCase{"scanSideTransverse",
                               {"-mode=scan-side", "-gridcalc=grid_focus.txt", "-gridscan=grid_xy.txt"}},
                      ModeCase{"scanSideAxial", {"-mode=scan-side", "-gridcalc=grid_focus.txt", "-gridscan=grid_yz.txt"}},
                      ModeCase{"scanMain", {"-mode=scan-main", "-gridcalc=grid_focus.txt"}},
                      ModeCase{"multY", {"-mode=multY", "-gridcalc=grid_xy.txt", "-gridmult=grid_mult.txt"}},
                      ModeCase{"exactSolutionZ", {"-mode=exactSolutionZ", "-gridcalc=grid_yz.txt"}}),
    [](const auto &info) { return std::string(info.param.name); });

// With a limit of one process per user the system starts no worker thread: the
// calling thread computes, and the run ends as a run on one thread does.
TEST_P(SharedRows, NoWorkerThreadLeavesTheWorkToTheCallingThread) {
    // Root is exempt from the limit: run as nobody then.
    const bool root = geteuid() == 0;
    if (std::system("command -v prlimit >/dev/null 2>&1") != 0 ||
        (root && std::system("command -v setpriv >/dev/null 2>&1") != 0))
        GTEST_SKIP() << "needs prlimit (and setpriv as root)";
    TempDir limited, normal, program;
    for (const TempDir *dir : {&limited, &normal}) writeInputs(dir->path());
    fs::permissions(limited.path(), fs::perms::all);
    // The program runs from a copy in a folder of its own that anyone may enter:
    // the build may lie below a folder only its owner may (root's home, a
    // mktemp -d folder), where nobody could start it.
    const fs::path exe = program.path() / "pondrix";
    fs::copy_file(PONDRIX_EXE, exe);
    const auto readAndEnter = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(program.path(), readAndEnter);
    fs::permissions(exe, readAndEnter);
    // (A leak checker at exit would need a thread of its own.)
    std::string command = "cd '" + limited.path().string() + "' && ASAN_OPTIONS=detect_leaks=0 " +
                          (root ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
                          "prlimit --nproc=1 '" + exe.string() + "'";
    for (const std::string &arg : GetParam().args) command += " " + arg;
    command += " -genbin -donemark -proc=4 >stdout.txt 2>stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0) << readFile(limited.path() / "stderr.txt");

    std::vector<std::string> args = GetParam().args;
    args.insert(args.end(), {"-genbin", "-donemark", "-proc=1"});
    const RunResult r = runPondrix(normal.path(), args);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(steady(readFile(limited.path() / "stdout.txt")), steady(r.out));
    for (const auto &entry : fs::recursive_directory_iterator(normal.path())) {
        if (!entry.is_regular_file() || entry.path().filename() == "log.txt") continue;
        const fs::path rel = fs::relative(entry.path(), normal.path());
        EXPECT_EQ(readFile(entry.path()), readFile(limited.path() / rel)) << rel;
    }
}

} // namespace
