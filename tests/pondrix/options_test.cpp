/*
 * Checks the command-line parser and the output-folder helpers. parseFlags turns a list of
 * argument strings into ParsedFlags, which holds ok, the filled Options, and a complaint when
 * parsing fails; the tests cover the defaults, the argument grammar, each option, and the error
 * text. The output-folder tests cover path joining, the remaining-time estimate, numbered step
 * folders with their lock file, and the progress lines PrintStatus writes to stdout.
 * AddDirToOutDir sets the global OutDir, so the step-folder test releases the lock and clears
 * OutDir before it ends.
 */
#include "ovik/options.h"
#include "ovik/outdir.h"
#include "pondrix_support.h"

#include <gtest/gtest.h>

using namespace ovik;

// With no arguments at all, parsing succeeds and every field keeps its default: mode "calc",
// procNum 0, the fixed input file names, and every flag false.
TEST(CommandLine, Defaults) {
    ParsedFlags p = parseFlags({});
    ASSERT_TRUE(p.ok);
    const Options &o = p.options;
    EXPECT_EQ(o.procNum, 0);
    EXPECT_EQ(o.mode, "calc");
    EXPECT_EQ(o.arrayFile, "array.txt");
    EXPECT_EQ(o.elementsFile, "array_elements.txt");
    EXPECT_EQ(o.mediumFile, "medium.txt");
    EXPECT_EQ(o.gridCalcFile, "grid_calc.txt");
    EXPECT_EQ(o.focusFile, "focus.txt");
    EXPECT_EQ(o.elementsOffFile, "array_elements_off.txt");
    EXPECT_TRUE(o.gridScanFile.empty() && o.multGridFile.empty() && o.workFolder.empty() && o.fieldFile.empty());
    EXPECT_FALSE(o.gendir || o.genbin || o.gengob || o.doneMark || o.oneElementCalc || o.offel);
}

// Each case checks mode, genbin and procNum together. The last -mode given wins, and parsing stops
// at the first argument that is not an option. A boolean takes a value only in the "=value" form.
// The value of -proc may start with a dash, as in "-3". "--" ends the options and is itself
// consumed, while a lone "-" counts as a non-option.
TEST(CommandLine, Grammar) {
    struct Case {
        std::vector<std::string> args;
        std::string mode;
        bool genbin;
        int32_t proc;
    } cases[] = {
        {{"-mode", "scan-main"}, "scan-main", false, 0},
        {{"--mode=scan-main", "-genbin"}, "scan-main", true, 0},
        {{"-mode", "multZ", "-mode", "numCalc"}, "numCalc", false, 0},
        {{"-mode", "calc", "extra", "-genbin"}, "calc", false, 0},       // stops at the first non-option
        {{"-genbin", "false", "-mode", "scan-main"}, "calc", true, 0},   // "false" is no option: stop
        {{"-genbin=false", "-mode", "scan-main"}, "scan-main", false, 0},
        {{"-genbin=1", "-proc", "-3"}, "calc", true, -3},
        {{"-proc=4", "--", "-mode", "x"}, "calc", false, 4},
        {{"-", "-mode", "x"}, "calc", false, 0},
    };
    for (const auto &c : cases) {
        ParsedFlags p = parseFlags(c.args);
        // The first argument labels a failing case; every case has at least one argument.
        ASSERT_TRUE(p.ok) << c.args[0];
        EXPECT_EQ(p.options.mode, c.mode) << c.args[0];
        EXPECT_EQ(p.options.genbin, c.genbin) << c.args[0];
        EXPECT_EQ(p.options.procNum, c.proc) << c.args[0];
    }
}

// Every option is given once, each file option with a distinct short value, so a value that lands
// in the wrong field shows up.
TEST(CommandLine, EveryOptionIsRecognised) {
    ParsedFlags p = parseFlags({"-proc", "2", "-mode", "multYZ", "-array", "a", "-els", "e", "-medium", "md", "-gridcalc",
                                "gc", "-gridscan", "gs", "-focus", "f", "-gridmult", "gm", "-dir", "d", "-gendir",
                                "-genbin", "-gengob", "-donemark", "-one", "-offel", "-field", "fl", "-off", "o"});
    ASSERT_TRUE(p.ok) << p.complaint;
    const Options &o = p.options;
    EXPECT_EQ(o.procNum, 2);
    // Joining the file fields in a fixed order checks them all in one comparison:
    // "a"+"e"+"md"+"gc"+"gs"+"f"+"gm"+"d"+"fl"+"o" gives "aemdgcgsfgmdflo".
    EXPECT_EQ(o.arrayFile + o.elementsFile + o.mediumFile + o.gridCalcFile + o.gridScanFile + o.focusFile +
                  o.multGridFile + o.workFolder + o.fieldFile + o.elementsOffFile,
              "aemdgcgsfgmdflo");
    EXPECT_TRUE(o.gendir && o.genbin && o.gengob && o.doneMark && o.oneElementCalc && o.offel);
}

TEST(CommandLine, ErrorsEndWithUsage) {
    const std::string kModes = "not one of calc, numCalc, exactSolutionZ, scan-main, scan-side, multY, multZ, multYZ";
    // -h and --help fail with an empty complaint. "3000000000" is out of the 32-bit range and is
    // rejected with the same text as a fraction. -mode is checked after parsing and
    // case-sensitively, so "Calc" fails.
    struct Case { std::vector<std::string> args; std::string complaint; } cases[] = {
        {{"-h"}, ""},
        {{"--help"}, ""},
        {{"-nosuch"}, "flag provided but not defined: -nosuch"},
        {{"-mode"}, "flag needs an argument: -mode"},
        {{"-proc", "two"}, "invalid value \"two\" for flag -proc: not a whole number"},
        {{"-proc", "1.5"}, "invalid value \"1.5\" for flag -proc: not a whole number"},
        {{"-proc", "3000000000"}, "invalid value \"3000000000\" for flag -proc: not a whole number"},
        {{"-genbin=maybe"}, "invalid boolean value \"maybe\" for -genbin"},
        {{"---mode"}, "bad flag syntax: ---mode"},
        {{"-=x"}, "bad flag syntax: -=x"},
        // A mode no run knows computes nothing: a value may start with a dash,
        // and the last -mode given is the one checked.
        {{"-mode", "-genbin"}, "invalid value \"-genbin\" for flag -mode: " + kModes},
        {{"-mode="}, "invalid value \"\" for flag -mode: " + kModes},
        {{"-mode", "calc", "-mode", "Calc"}, "invalid value \"Calc\" for flag -mode: " + kModes},
    };
    for (const auto &c : cases) {
        ParsedFlags p = parseFlags(c.args);
        EXPECT_FALSE(p.ok) << c.args[0];
        EXPECT_EQ(p.complaint, c.complaint);
    }
    // The usage text names each flag with its type; a boolean flag such as -donemark has no type
    // and ends its line at once.
    std::string usage = usageText("pondrix");
    EXPECT_EQ(usage.rfind("Usage of pondrix:\n", 0), 0u);
    for (const char *name : {"-proc int", "-mode string", "-gridscan string", "-donemark\n", "-off string"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    EXPECT_NE(usage.find("from mult"), std::string::npos);
}

TEST(OutputFolder, PathsAndRemainingTime) {
    EXPECT_EQ(joinPath("", "log.txt"), "log.txt");
    // joinPath normalises the folder first: "/a//b/./c/.." becomes "/a/b" before the name is
    // added. An empty folder yields the name alone.
    EXPECT_EQ(joinPath("/a//b/./c/..", "x.txt"), "/a/b/x.txt");
    EXPECT_EQ(joinPath("/a/b/", "12"), "/a/b/12");
    EXPECT_EQ(absolutePath(""), "");
    EXPECT_EQ(absolutePath("/tmp/x/../y/"), "/tmp/y");
    const int64_t s = 1000000000;
    // The estimate is elapsed * (100 - percent) / percent, truncated. At 50% after 10 s it is 10
    // s. At 3% after 1 s it is 97/3 s, which is 32333333333 ns. At 100% it is 0.
    EXPECT_EQ(remainingNanoseconds(50, 10 * s), 10 * s);
    EXPECT_EQ(remainingNanoseconds(3, 1 * s), 32333333333);
    EXPECT_EQ(remainingNanoseconds(100, 7 * s), 0);
    // The folder name always has exactly 19 characters.
    EXPECT_EQ(timeStampFolderName().size(), 19u);
}

// Folder "1" already exists. The call for step 2 creates "2", and the call for step 1 reports
// mkdir's "File exists" failure on stdout but still makes "1" the current OutDir.
TEST(OutputFolder, StepFolderThatExistsIsReportedAndUsed) {
    pondrix_test::TempDir dir;
    std::filesystem::create_directory(dir.path() / "1");
    testing::internal::CaptureStdout();
    AddDirToOutDir(dir.path().string(), 2);
    AddDirToOutDir(dir.path().string(), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(OutDir, dir.file("1"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "2"));
    EXPECT_EQ(out, "An error occurred on creating output folder mkdir " + dir.file("1") + ": File exists\n");
    // The step folder in use is locked, the one before no more.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "1" / kLockFileName));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "2" / kLockFileName));
    // unlockOutDir removes the lock from the current folder, and clearing OutDir keeps this global
    // from leaking into later tests.
    unlockOutDir();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "1" / kLockFileName));
    OutDir.clear();
}

TEST(OutputFolder, ProgressLines) {
    testing::internal::CaptureStdout();
    // At 0% no estimate can be formed. At 50% with a start 10 s back, the estimate is roughly 10
    // s, plus whatever time passed between the two now() calls.
    PrintStatus(0, std::chrono::steady_clock::now());
    PrintStatus(50, std::chrono::steady_clock::now() - std::chrono::seconds(10));
    std::string out = testing::internal::GetCapturedStdout();
    auto lines = pondrix_test::splitLines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Calculated: 0%. Can't define remaining time");
    // Elapsed a hair over 10 s: the estimate reads 10s and some fraction.
    EXPECT_EQ(lines[1].rfind("Calculated: 50%. Remaining: 10", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].back(), 's');
}
