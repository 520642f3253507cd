// Runs of the built pondrix that cannot complete: a full disk, a file-size
// limit, output folders it cannot use, a memory limit, hostile inputs, a second
// run into a busy folder and a termination signal while a result file is
// written. Each must end with its own exit code and a message naming the path
// and the reason, and leave no done marker (not even an earlier run's) and no
// result file cut short under its final name. Also what a run leaves for the
// next: a killed run's temporary files, and time-stamped folders; and runs at
// work in nested folders: a clean-up meeting a file being written, a series and
// a run given one of its step folders. Beside the series refused at a step
// folder that is the output folder or an earlier step's, series whose step
// folders lead elsewhere complete (exit 0). A case that needs what a machine
// may refuse (mounting a tmpfs, tracing a child, /proc/locks) is skipped with
// the reason there, and run wherever it is given.

#include "pondrix_support.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <regex>
#include <set>
#include <sstream>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <optional>
#include <algorithm>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <thread>

using namespace pondrix_test;

namespace {

constexpr int kNotWritten = 3, kBusy = 4;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true; // their shadow memory needs an unlimited address space
#else
constexpr bool kSanitized = false;
#endif

std::string grid(int nx, int ny) {
    return crlfLines({"xy", "0.08", std::to_string(nx), std::to_string(ny), "-0.01", "-0.01", "0.0002", "0.0002"});
}

// A tmpfs of the given size, mounted at `at` for the life of the object; the
// mount needs the right to mount (root here), else failed() says why.
class Tmpfs {
public:
    Tmpfs(const fs::path &at, const char *size, bool readOnly) : m_at(at) {
        fs::create_directories(at);
        if (::mount("tmpfs", at.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, (std::string("size=") + size).c_str()) != 0)
            m_error = std::strerror(errno);
    }
    ~Tmpfs() {
        if (m_error.empty()) ::umount2(m_at.c_str(), MNT_DETACH);
    }
    const std::string &failed() const { return m_error; }
    void remountReadOnly() {
        if (m_error.empty() && ::mount("tmpfs", m_at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            m_error = std::strerror(errno);
    }

private:
    fs::path m_at;
    std::string m_error;
};

// A folder this process cannot write, holding the given empty files: a tmpfs
// made read-only for root (whom file modes do not stop), a mode of 0555 for
// anyone else.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path &at, const std::vector<std::string> &files = {}) : m_at(at) {
        if (::geteuid() == 0) {
            m_mount.emplace(at, "64k", false);
            for (const auto &name : files) writeFile(at / name, "");
            m_mount->remountReadOnly();
        } else {
            fs::create_directories(at);
            for (const auto &name : files) writeFile(at / name, "");
            fs::permissions(at, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        }
    }
    ~ReadOnlyFolder() {
        if (!m_mount) fs::permissions(m_at, fs::perms::owner_all);
    }
    std::string failed() const { return m_mount ? m_mount->failed() : std::string(); }

private:
    fs::path m_at;
    std::optional<Tmpfs> m_mount;
};

// Names in a folder that only an incomplete run may leave: result files, their
// temporary names and the lock file.
std::vector<std::string> resultsAndLeftovers(const fs::path &folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("AbsField_", 0) == 0 || name == "field.gob" || name.rfind(".", 0) == 0) found.push_back(name);
    }
    return found;
}

std::vector<std::string> leftovers(const fs::path &folder) {
    std::vector<std::string> found;
    for (const auto &name : resultsAndLeftovers(folder))
        if (name.rfind(".", 0) == 0) found.push_back(name);
    return found;
}

// What a case builds around the fixture folder for its run.
struct RunSetup {
    fs::path dir; // the fixture's inputs
    fs::path out; // the output folder given with -dir; dir itself means none
    fs::path cwd; // the run's current folder; inputs are given by path when it is not dir
    std::list<Tmpfs> mounts;
    std::optional<ReadOnlyFolder> readOnly;
    std::string skip; // why the case cannot be built here

    // A tmpfs mounted at `at` (made first) for the case; the first mount that
    // fails tells why the case cannot be built.
    void mount(const fs::path &at, const char *size) {
        const std::string &failed = mounts.emplace_back(at, size, false).failed();
        if (skip.empty()) skip = failed;
    }
    ~RunSetup() {
        while (!mounts.empty()) mounts.pop_back(); // one mounted inside another goes first
    }
};

struct FaultCase {
    const char *name;
    void (*prepare)(RunSetup &);
    std::vector<std::string> args;
    std::vector<std::string> wrapper;
    int exitCode;
    // Expected text on standard output; "{out}" and "{dir}" stand for the folders.
    std::string message;
    bool resultsWhole = false; // the results are complete; only the marker failed
    std::string logMessage = {}; // the log's words where they are not the console's
    bool oldMarkerStays = false; // the earlier run's marker cannot be removed
    void (*check)(const RunSetup &) = nullptr; // what else the case leaves
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

class Fault : public ::testing::TestWithParam<FaultCase> {};

void replaceAll(std::string &s, const std::string &what, const std::string &with) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size())) s.replace(at, what.size(), with);
}

bool limitsMemory(const std::vector<std::string> &wrapper) {
    return std::any_of(wrapper.begin(), wrapper.end(), [](const std::string &a) { return a.rfind("--as=", 0) == 0; });
}

TEST_P(Fault, EndsWithItsCodeAndMessage) {
    const FaultCase &c = GetParam();
    if (limitsMemory(c.wrapper) && kSanitized) GTEST_SKIP() << "a memory limit cannot hold a sanitized build";
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    RunSetup s;
    s.dir = s.out = s.cwd = dir.path();
    c.prepare(s);
    if (!s.skip.empty()) GTEST_SKIP() << "cannot mount a tmpfs here (" << s.skip << "), so this case is not run";
    // An earlier run's marker, which a failing run must not leave to announce it
    // (where the folder is writable; a read-only one gets it from prepare).
    writeFile(s.cwd / "calcdone", "");

    std::vector<std::string> args = c.args;
    if (s.out != s.dir) args.insert(args.begin(), {std::string("-dir"), s.out.string()});
    if (s.cwd != s.dir)
        for (auto [option, name] : {std::pair{"-array", "array.txt"}, {"-els", "array_elements.txt"},
                                    {"-medium", "medium.txt"}, {"-gridcalc", "grid_calc.txt"}, {"-focus", "focus.txt"}})
            args.insert(args.begin(), {std::string(option), (s.dir / name).string()});
    args.push_back("-donemark");
    RunResult r = runPondrix(s.cwd, args, c.wrapper);

    EXPECT_EQ(r.exitCode, c.exitCode) << r.out << r.err;
    std::string message = c.message;
    replaceAll(message, "{out}", s.out.string());
    replaceAll(message, "{dir}", s.dir.string());
    EXPECT_NE(r.out.find(message), std::string::npos) << "expected: " << message << "\nstdout:\n" << r.out;
    // The log's words reach the log, or
    // standard error when there is no log.
    std::string logMessage = c.logMessage.empty() ? message : c.logMessage;
    replaceAll(logMessage, "{out}", s.out.string());
    replaceAll(logMessage, "{dir}", s.dir.string());
    const std::string log = readFile(s.out / "log.txt");
    EXPECT_NE((log + r.err).find(logMessage), std::string::npos) << log << r.err;

    // A run that ends with 0 makes its own marker; no other leaves one, not
    // even an earlier run's (but where it cannot be removed).
    EXPECT_EQ(fs::exists(s.cwd / "calcdone"), c.exitCode == 0 || c.oldMarkerStays);
    if (s.out != s.cwd) {
        EXPECT_FALSE(fs::exists(s.out / "calcdone"));
    }
    for (const char *record : {"side_maxes.txt", "log.txt"}) {
        const std::string text = readFile(s.out / record);
        EXPECT_TRUE(text.empty() || text.back() == '\n') << record << " ends in a cut line";
    }
    if (c.resultsWhole) {
        EXPECT_EQ(leftovers(s.out), std::vector<std::string>{});
        EXPECT_EQ(splitLines(readFile(s.out / "AbsField_XY.txt")).size(), 7u + 6u);
    } else {
        EXPECT_EQ(resultsAndLeftovers(s.out), std::vector<std::string>{});
    }
    if (c.check) c.check(s);
}

void fullDisk(RunSetup &s) {
    s.out = s.dir / "full";
    s.mount(s.out, "64k");
    writeFile(s.dir / "grid_calc.txt", grid(101, 101));
}

// A series of three steps along y (0, 1 and 2 mm at x = 0, z = 0.08 m) into
// the output folder OUT, whose step folder 1 is there already.
const std::vector<std::string> kSeriesArgs = {"-mode", "multY", "-gridmult", "grid_mult.txt", "-genbin"};
std::string seriesGrid(int steps) { return crlfLines({"y", "0", "0.08", std::to_string(steps), "0", "0.001"}); }

void threeSteps(RunSetup &s) {
    s.out = s.dir / "OUT";
    fs::create_directories(s.out / "1");
    writeFile(s.dir / "grid_mult.txt", seriesGrid(3));
}

// The first `steps` step folders hold what those steps write (as a series of
// them alone writes it), and the table their rows.
void stepsWritten(const RunSetup &s, int steps) {
    TempDir alone;
    copyFixture("calc_xy", alone.path());
    writeFile(alone.path() / "grid_mult.txt", seriesGrid(steps));
    const RunResult r = runPondrix(alone.path(), kSeriesArgs);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (int n = 1; n <= steps; ++n) {
        const fs::path bin = fs::path(std::to_string(n)) / "AbsField_XY.bin";
        EXPECT_TRUE(readFile(s.out / bin) == readFile(alone.path() / bin)) << "step " << n << "'s result is not its own";
        EXPECT_EQ(leftovers(s.out / std::to_string(n)), std::vector<std::string>{}) << n;
    }
    EXPECT_EQ(readFile(s.out / "side_maxes.txt"), readFile(alone.path() / "side_maxes.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, Fault,
    ::testing::Values(
        FaultCase{"FullDiskBinary", fullDisk, {"-genbin", "-one"}, {}, kNotWritten,
                  "An error occurred on writing the output file {out}/AbsField_XY.bin: No space left on device", false,
                  "Ошибка при записи файла вывода {out}/AbsField_XY.bin: No space left on device"},
        FaultCase{"FullDiskText", fullDisk, {"-one"}, {}, kNotWritten,
                  "An error occurred on writing the output file {out}/AbsField_XY.txt: No space left on device", false,
                  "Ошибка при записи файла вывода {out}/AbsField_XY.txt: No space left on device"},
        // A file-size limit is met like a full disk, not by being killed.
        FaultCase{"FileSizeLimit",
                  [](RunSetup &s) {
                      s.out = s.dir / "out";
                      fs::create_directory(s.out);
                      writeFile(s.dir / "grid_calc.txt", grid(101, 101));
                  },
                  {"-genbin", "-one"}, {"prlimit", "--fsize=10240"}, kNotWritten,
                  "An error occurred on writing the output file {out}/AbsField_XY.bin: File too large", false,
                  "Ошибка при записи файла вывода {out}/AbsField_XY.bin: File too large"},
        FaultCase{"FullDiskDump", fullDisk, {"-gengob", "-one"}, {}, kNotWritten,
                  "Error in dumping of Field An error occurred on writing the output file {out}/field.gob: "
                  "No space left on device",
                  false, "Ошибка при сохранении поля Ошибка при записи файла вывода {out}/field.gob: No space left on device"},
        // The table and the log are running records: they keep their whole
        // rows and lines, the last one never cut.
        FaultCase{"FullDiskSideMaxTable",
                  [](RunSetup &s) {
                      fullDisk(s);
                      writeFile(s.dir / "grid_calc.txt", grid(30, 30));
                      writeFile(s.dir / "grid_scan.txt", grid(3, 3));
                  },
                  {"-mode", "scan-side", "-gridscan", "grid_scan.txt", "-one"}, {}, kNotWritten,
                  "An error occurred on writing the output file {out}/side_maxes.txt: No space left on device", false,
                  "Ошибка при записи файла вывода {out}/side_maxes.txt: No space left on device"},
        FaultCase{"ReadOnlyFolder",
                  [](RunSetup &s) {
                      s.out = s.dir / "ro";
                      s.readOnly.emplace(s.out);
                      s.skip = s.readOnly->failed();
                  },
                  {}, {}, kNotWritten, "The output folder {out} cannot be used: ", false,
                  "Папку для вывода {out} нельзя использовать: "},
        FaultCase{"FolderIsAFile",
                  [](RunSetup &s) {
                      s.out = s.dir / "plain";
                      writeFile(s.out, "");
                  },
                  {}, {}, kNotWritten, "The output folder {out} cannot be used: Not a directory", false,
                  "Папку для вывода {out} нельзя использовать: Not a directory"},
        // A series' step folder that links back to the output folder is that
        // folder, not another run's: no step can be written there.
        FaultCase{"StepFolderThatIsTheOutputFolder",
                  [](RunSetup &s) {
                      s.out = s.dir / "OUT";
                      fs::create_directory(s.out);
                      fs::create_directory_symlink(".", s.out / "1");
                      writeFile(s.dir / "grid_mult.txt", crlfLines({"y", "0", "0.08", "2", "0", "0.001"}));
                  },
                  {"-mode", "multY", "-gridmult", "grid_mult.txt"}, {}, kNotWritten,
                  "The output folder {out}/1 cannot be used: it is the output folder {out} itself\n", false,
                  "Папку для вывода {out}/1 нельзя использовать: это сама папка для вывода {out}\n"},
        // Nor is a step folder that is an earlier step's folder (a link to it,
        // by whatever path): its result would take that step's place. The
        // series stops there, the steps before it kept.
        FaultCase{"StepFolderThatIsTheFirstStepsFolder",
                  [](RunSetup &s) {
                      threeSteps(s);
                      fs::create_directory_symlink("1", s.out / "2");
                  },
                  kSeriesArgs, {}, kNotWritten,
                  "The output folder {out}/2 cannot be used: it is the folder {out}/1 of an earlier step of this "
                  "series\n",
                  false,
                  "Папку для вывода {out}/2 нельзя использовать: это папка {out}/1 одного из предыдущих шагов этой "
                  "серии\n",
                  false, [](const RunSetup &s) { stepsWritten(s, 1); }},
        FaultCase{"LastStepFolderThatIsTheFirstStepsFolder",
                  [](RunSetup &s) {
                      threeSteps(s);
                      fs::create_directory_symlink("1", s.out / "3");
                  },
                  kSeriesArgs, {}, kNotWritten,
                  "The output folder {out}/3 cannot be used: it is the folder {out}/1 of an earlier step of this "
                  "series\n",
                  false, "Папку для вывода {out}/3 нельзя использовать: это папка {out}/1 ", false,
                  [](const RunSetup &s) { stepsWritten(s, 2); }},
        FaultCase{"StepFolderThatLeadsToTheFirstStepsFolderThroughTheOutputFolder",
                  [](RunSetup &s) {
                      threeSteps(s);
                      fs::create_directory_symlink("../OUT/1", s.out / "2");
                  },
                  kSeriesArgs, {}, kNotWritten,
                  "The output folder {out}/2 cannot be used: it is the folder {out}/1 of an earlier step of this "
                  "series\n",
                  false, "Папку для вывода {out}/2 нельзя использовать: это папка {out}/1 ", false,
                  [](const RunSetup &s) { stepsWritten(s, 1); }},
        // Folders are told by device and inode, and a step folder that is
        // another folder is used: a link to a free folder elsewhere, or the
        // roots of file systems of their own below an output folder that is
        // one too, all with one inode (a tmpfs root's is 1 since Linux 5.9).
        // The series completes.
        FaultCase{"StepFolderThatLeadsToAFreeFolder",
                  [](RunSetup &s) {
                      threeSteps(s);
                      fs::create_directory(s.dir / "elsewhere");
                      fs::create_directory_symlink("../elsewhere", s.out / "2");
                  },
                  kSeriesArgs, {}, 0, "An error occurred on creating output folder mkdir {out}/2: File exists\n",
                  false, "Ошибка при создании папки для вывода mkdir {out}/2: File exists\n", false,
                  [](const RunSetup &s) {
                      stepsWritten(s, 3);
                      EXPECT_TRUE(fs::exists(s.dir / "elsewhere" / "AbsField_XY.bin"));
                  }},
        FaultCase{"StepFoldersOnFileSystemsOfTheirOwn",
                  [](RunSetup &s) {
                      s.out = s.dir / "OUT";
                      for (const fs::path &folder : {s.out, s.out / "1", s.out / "2"}) s.mount(folder, "1m");
                      writeFile(s.dir / "grid_mult.txt", seriesGrid(3));
                  },
                  kSeriesArgs, {}, 0, "An error occurred on creating output folder mkdir {out}/1: File exists\n",
                  false, "Ошибка при создании папки для вывода mkdir {out}/1: File exists\n", false,
                  [](const RunSetup &s) {
                      struct stat out {}, step {};
                      ASSERT_EQ(::stat(s.out.c_str(), &out), 0);
                      for (const char *folder : {"1", "2"}) {
                          ASSERT_EQ(::stat((s.out / folder).c_str(), &step), 0);
                          EXPECT_NE(step.st_dev, out.st_dev) << folder;
                      }
                      stepsWritten(s, 3);
                  }},
        FaultCase{"MissingFolder", [](RunSetup &s) { s.out = s.dir / "nowhere"; }, {}, {}, kNotWritten,
                  "The output folder {out} cannot be used: No such file or directory", false,
                  "Папку для вывода {out} нельзя использовать: No such file or directory"},
        FaultCase{"TimeStampedFolderInAMissingOne", [](RunSetup &s) { s.out = s.dir / "nowhere"; }, {"-gendir"}, {},
                  kNotWritten, "cannot be used: No such file or directory", false,
                  "нельзя использовать: No such file or directory"},
        FaultCase{"GridBeyondTheMemoryLimit",
                  [](RunSetup &s) { writeFile(s.dir / "grid_calc.txt", grid(4000, 4000)); }, {},
                  {"prlimit", "--as=200000000"}, 1,
                  "Wrong grid file! grid_calc.txt: 4000 x 4000 x 1 nodes need 256064008 bytes of memory, more than "
                  "the 200000000 bytes this run may use",
                  false,
                  "Неправильный файл с сеткой расчетов! grid_calc.txt: для 4000 x 4000 x 1 точек нужно 256064008 байт "
                  "памяти, больше доступных 200000000 байт"},
        // Under the limit, yet more than the system gives beside the program itself.
        FaultCase{"GridJustBelowTheMemoryLimit",
                  [](RunSetup &s) { writeFile(s.dir / "grid_calc.txt", grid(4350, 4350)); }, {},
                  {"prlimit", "--as=307200000"}, 1,
                  "Wrong grid file! grid_calc.txt: 4350 x 4350 x 1 nodes need 302829608 bytes of memory, and the "
                  "system refused them (this run may use 307200000 bytes in all)",
                  false,
                  "Неправильный файл с сеткой расчетов! grid_calc.txt: для 4350 x 4350 x 1 точек нужно 302829608 байт "
                  "памяти, и система отказала в них (всего доступно 307200000 байт)"},
        FaultCase{"EndlessElementFile", [](RunSetup &) {}, {"-els", "/dev/zero"}, {}, 1,
                  "An error occurred on reading the file, \"/dev/zero\": line 1 is longer than 65536 bytes", false,
                  "Ошибка при чтении файла \"/dev/zero\": строка 1 длиннее 65536 байт"},
        FaultCase{"DecimalCommaInTheSpeedOfSound",
                  [](RunSetup &s) { writeFile(s.dir / "medium.txt", crlfLines({"Water", "1000", "1500,0"})); }, {}, {}, 1,
                  "Wrong medium file! medium.txt line 3: speed of sound \"1500,0\" is not a number", false,
                  "Неправильные файл среды! medium.txt, строка 3: скорость звука \"1500,0\" не является числом"},
        FaultCase{"ZeroFrequency",
                  [](RunSetup &s) { writeFile(s.dir / "array.txt", crlfLines({"A", "0.1", "0.08", "0.003", "0"})); }, {},
                  {}, 1, "Wrong Array file! array.txt line 5: frequency \"0\" is not a positive finite number", false,
                  "Неправильные файл решетки! array.txt, строка 5: частота \"0\" не является положительным конечным "
                  "числом"},
        FaultCase{"CurvatureRadiusNotANumber",
                  [](RunSetup &s) { writeFile(s.dir / "array.txt", crlfLines({"A", "0.1", "nan", "0.003", "1e6"})); },
                  {}, {}, 1, "Wrong Array file! array.txt line 3: curvature radius \"nan\" is not a positive finite number",
                  false,
                  "Неправильные файл решетки! array.txt, строка 3: радиус кривизны \"nan\" не является "
                  "положительным конечным числом"},
        FaultCase{"DoneMarkerInAReadOnlyFolder",
                  [](RunSetup &s) {
                      // Inputs and results live elsewhere; only the marker's folder is read-only.
                      s.out = s.dir / "out";
                      fs::create_directory(s.out);
                      s.cwd = s.dir / "cwd";
                      s.readOnly.emplace(s.cwd);
                      s.skip = s.readOnly->failed();
                  },
                  {}, {}, kNotWritten, "An error occurred on creating the done marker {dir}/cwd/calcdone: ", true,
                  "Ошибка при создании метки завершения {dir}/cwd/calcdone: "},
        // An earlier run's marker that cannot be removed ends the run before
        // anything else: it would announce this run whatever came of it.
        FaultCase{"OldDoneMarkerThatCannotBeRemoved",
                  [](RunSetup &s) {
                      s.cwd = s.dir / "cwd";
                      s.readOnly.emplace(s.cwd, std::vector<std::string>{"calcdone"});
                      s.skip = s.readOnly->failed();
                  },
                  {}, {}, kNotWritten, "An error occurred on removing the done marker of an earlier run {dir}/cwd/calcdone: ",
                  false, "Ошибка при удалении метки завершения предыдущего запуска {dir}/cwd/calcdone: ", true},
        // A run that cannot take its output folder still removes an earlier
        // run's marker; when it cannot, both failures are told.
        FaultCase{"OldDoneMarkerThatCannotBeRemovedBesideAMissingFolder",
                  [](RunSetup &s) {
                      s.out = s.dir / "nowhere";
                      s.cwd = s.dir / "cwd";
                      s.readOnly.emplace(s.cwd, std::vector<std::string>{"calcdone"});
                      s.skip = s.readOnly->failed();
                  },
                  {}, {}, kNotWritten,
                  "The output folder {out} cannot be used: No such file or directory\nAn error occurred on removing "
                  "the done marker of an earlier run {dir}/cwd/calcdone: ",
                  false,
                  "Ошибка при удалении метки завершения предыдущего запуска {dir}/cwd/calcdone: ", true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The first run holds the folder while it waits for its element file (a FIFO
// that opens only when the test writes to it), so the second one meets it at
// work every time.
TEST(ConcurrentRuns, SecondRunIntoABusyFolderIsRefusedAndTouchesNothing) {
    TempDir reference;
    copyFixture("calc_xy", reference.path());
    ASSERT_EQ(runPondrix(reference.path(), {"-donemark", "-genbin"}).exitCode, 0);

    TempDir dir;
    copyFixture("calc_xy", dir.path());
    const fs::path fifo = dir.path() / "elements.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PondrixProcess first(dir.path(), {"-donemark", "-genbin", "-els", fifo.string()});
    ASSERT_TRUE(waitFor([&] { return readFile(dir.path() / "log.txt").find("Brel-Toskin") != std::string::npos; }));
    const std::string firstLog = readFile(dir.path() / "log.txt");

    // The marker may be the run's at work: a refused run touches no file, not
    // the marker, nor a file being written by the run at work (as its
    // temporary files look).
    writeFile(dir.path() / "calcdone", "");
    const fs::path working = dir.path() / ".AbsField_XY.bin.4242-0.tmp";
    writeFile(working, "");
    RunResult second = runPondrix(dir.path(), {"-donemark", "-genbin"});
    EXPECT_EQ(second.exitCode, kBusy);
    EXPECT_EQ(second.out, "Another Pondrix run is working in the output folder " + dir.path().string() +
                              " (lock file " + (dir.path() / ".pondrix.lock").string() + "); this run is refused\n");
    // Its log line, with no log of its own, goes to standard error.
    EXPECT_NE(second.err.find("В папке для вывода " + dir.path().string() + " работает другой запуск Pondrix (файл "
                              "блокировки " + (dir.path() / ".pondrix.lock").string() + "); этот запуск отклонен\n"),
              std::string::npos)
        << second.err;
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
    EXPECT_EQ(readFile(dir.path() / "log.txt"), firstLog);
    EXPECT_TRUE(fs::exists(working));
    fs::remove(working);

    writeFile(fifo, readFile(dir.path() / "array_elements.txt"));
    RunResult done = first.finish();
    ASSERT_EQ(done.exitCode, 0) << done.out;
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
    for (const char *name : {"AbsField_XY.txt", "AbsField_XY.bin"})
        EXPECT_EQ(readFile(dir.path() / name), readFile(reference.path() / name)) << name;
    auto log = logMessages(readFile(dir.path() / "log.txt"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Задана папка для вывода "), 1);
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{});
}

TEST(TerminationSignal, DuringOutputLeavesNoResultUnderItsFinalName) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    writeFile(dir.path() / "grid_calc.txt", grid(2001, 2001));
    writeFile(dir.path() / "calcdone", ""); // an earlier run's
    PondrixProcess run(dir.path(), {"-one", "-donemark"});
    auto writing = [&] {
        for (const auto &name : leftovers(dir.path()))
            if (name.rfind(".AbsField_XY.txt.", 0) == 0) return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return writing() || fs::exists(dir.path() / "AbsField_XY.txt"); }));
    ASSERT_TRUE(writing()) << "the run ended before its text file was seen being written";
    ::kill(run.pid(), SIGTERM);
    RunResult r = run.finish();
    EXPECT_EQ(r.exitCode, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(dir.path() / "AbsField_XY.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "calcdone"));
    EXPECT_EQ(leftovers(dir.path()), std::vector<std::string>{}); // no temporary file, no lock file
}

// A run killed outright (SIGKILL, a crash) leaves its temporary result files;
// the next run that holds the folder's lock removes them, and only them: those
// no live writer holds locked, whatever process has the number their name
// carries since (process 1 lives for good; a number of more than 9 digits no
// process has).
TEST(LeftoverFiles, OfAKilledRunAreRemovedByTheNextRunInTheFolder) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    const std::string gone = pidOfNoProcess(), alive = std::to_string(::getpid());
    const std::vector<std::string> leftover = {".AbsField_XY.txt." + gone + "-0.tmp", ".AbsField_YZ.bin." + gone + "-12.tmp",
                                               ".field.gob." + gone + "-2.tmp", ".AbsField_XY.txt.0-1.tmp",
                                               ".AbsField_XY.bin.1-0.tmp", ".AbsField_X.bin.12345678901234567890-3.tmp",
                                               ".AbsField_Z.txt." + alive + "-7.tmp"};
    // Being written: its writer (this test, as a run would) holds its lock.
    const std::string live = ".AbsField_XY.txt." + alive + "-0.tmp";
    const std::vector<std::string> others = {".AbsField_XY.txt.tmp", ".notes.txt.1-2.tmp", "AbsField_XY.bin.1-2.tmp",
                                             ".AbsField_XY.txt.1-x.tmp", ".side_maxes.txt.1-2.tmp"};
    for (const auto &name : leftover) writeFile(dir.path() / name, "cut short");
    // Last written in 2020, as a run killed before a restart of the machine left it.
    const timespec in2020[2] = {{1577836800, 0}, {1577836800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir.path() / ".AbsField_XY.bin.1-0.tmp").c_str(), in2020, 0), 0);
    for (const auto &name : others) writeFile(dir.path() / name, "not ours");
    writeFile(dir.path() / live, "being written");
    const int held = ::open((dir.path() / live).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    fs::create_directory(dir.path() / ".AbsField_XZ.txt.5-5.tmp");
    RunResult r = runPondrix(dir.path(), {"-donemark"});
    ::close(held);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    for (const auto &name : leftover) EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    for (const auto &name : others) EXPECT_EQ(readFile(dir.path() / name), "not ours") << name;
    EXPECT_EQ(readFile(dir.path() / live), "being written");
    EXPECT_TRUE(fs::is_directory(dir.path() / ".AbsField_XZ.txt.5-5.tmp"));
}

// The name of a temporary file the process `pid` writes in `folder`, once it
// is there; empty when `done` comes first.
std::string temporaryFileOf(const fs::path &folder, pid_t pid, const std::function<bool()> &done) {
    const std::string mark = "." + std::to_string(pid) + "-";
    std::string found;
    auto seen = [&] {
        for (const auto &name : leftovers(folder))
            if (name.find(mark) != std::string::npos && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
                found = name;
        return !found.empty() || done();
    };
    return waitFor(seen) ? found : std::string();
}

// The state of a child process (R, S, T for stopped, Z once it has ended).
char stateOf(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t end = stat.rfind(')');
    return end != std::string::npos && stat.size() > end + 2 ? stat[end + 2] : 'Z';
}

// Whether the process holds a flock on the file at `path`, as /proc/locks
// lists it: "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF"
// (a waiter's line has "->" in the place of the type).
bool holdsLock(pid_t pid, const fs::path &path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    std::istringstream locks(readFile("/proc/locks"));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, type, mode, access, device;
        long owner = 0;
        if (!(fields >> number >> type >> mode >> access >> owner >> device) || type != "FLOCK" || owner != pid)
            continue;
        const size_t colon = device.rfind(':');
        if (colon != std::string::npos && std::strtoull(device.c_str() + colon + 1, nullptr, 10) == file.st_ino)
            return true;
    }
    return false;
}

// Why this machine cannot show whether a process holds a lock, and so a test
// that waits for a writer's lock is not run: empty when /proc/locks lists a
// flock this process takes on a file of its own (it lists nothing where
// /dev/null is bound over it, and no number of ours in another namespace).
std::string lockListRefusal() {
    TempDir probe;
    const fs::path file = probe.path() / "probe";
    writeFile(file, "");
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return "cannot lock a file in " + probe.path().string() + " (" + reason + "), so this case is not run";
    }
    const bool listed = holdsLock(::getpid(), file);
    ::close(fd);
    return listed ? std::string()
                  : "/proc/locks does not list a lock this process holds, so no writer can be seen holding its lock "
                    "and this case is not run";
}

// Stops the writer (SIGSTOP) once its temporary file in `folder` is there and
// its lock on it is held, and waits until it is stopped, so that another run
// meets that file however fast the machine is. (Between the file's creation
// and its writer's lock a clean-up rightly takes it for a killed run's
// leftover.) The file's name; empty (with a failure) when the writer ended
// first or got past the file.
std::string stopWhileWriting(PondrixProcess &writer, const fs::path &folder) {
    const auto ended = [&] { return stateOf(writer.pid()) == 'Z'; };
    const std::string temporary = temporaryFileOf(folder, writer.pid(), ended);
    if (temporary.empty()) {
        ADD_FAILURE() << "the writer ended before its file in " << folder << " was seen";
        return {};
    }
    const auto locked = [&] { return holdsLock(writer.pid(), folder / temporary); };
    if (!waitFor([&] { return locked() || !fs::exists(folder / temporary) || ended(); }) || !locked()) {
        ADD_FAILURE() << "the writer never held its lock on " << temporary;
        return {};
    }
    ::kill(writer.pid(), SIGSTOP);
    EXPECT_TRUE(waitFor([&] { return stateOf(writer.pid()) == 'T'; }));
    if (!fs::exists(folder / temporary)) {
        ADD_FAILURE() << "the writer got past " << temporary << " before it stopped";
        return {};
    }
    return temporary;
}

// A run in the output folder OUT and a run in its step folder OUT/1 each hold
// a lock of their own, yet one writes where the other cleans up: a run with
// -dir OUT while one with -dir OUT/1 writes its text file. The clean-up does not
// remove the file the other is still writing; once let go, the writer completes.
TEST(LiveRuns, NeitherRemovesTheFileTheOtherIsWriting) {
    if (const std::string why = lockListRefusal(); !why.empty()) GTEST_SKIP() << why;
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    fs::create_directories(dir.path() / "OUT" / "1");
    writeFile(dir.path() / "grid_large.txt", grid(1500, 1500));
    const fs::path step = dir.path() / "OUT" / "1";

    PondrixProcess writer(dir.path(), {"-dir", "OUT/1", "-gridcalc", "grid_large.txt"});
    const std::string temporary = stopWhileWriting(writer, step);
    ASSERT_FALSE(temporary.empty());

    const RunResult cleaner = runPondrix(dir.path(), {"-dir", "OUT"});
    EXPECT_EQ(cleaner.exitCode, 0) << cleaner.out << cleaner.err;
    EXPECT_TRUE(fs::exists(step / temporary)) << temporary;

    ::kill(writer.pid(), SIGCONT);
    const RunResult written = writer.finish();
    EXPECT_EQ(written.exitCode, 0) << written.out << written.err;
    EXPECT_EQ(leftovers(step), std::vector<std::string>{});
}

// The built pondrix started under this process's trace (ptrace) in `dir`, held
// at the entry of its first flock on a temporary result file: the moment
// between the file's creation and its writer's lock, which no timing can hit.
// It runs on when let go, untraced. Only the thread that writes the results
// (the main one) is traced. failed() says why it could not be held there;
// refused() why this machine cannot trace it so: tracing refused (a system
// call filter, ptrace_scope 3, this process traced itself) or a kernel without
// PTRACE_GET_SYSCALL_INFO (before Linux 5.3).
class WriterHeldBeforeItsLock {
public:
    WriterHeldBeforeItsLock(const fs::path &dir, const std::vector<std::string> &args) {
        const std::string out = m_capture.file("stdout"), err = m_capture.file("stderr");
        std::vector<std::string> argv = {PONDRIX_EXE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char *> cargv;
        for (auto &a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // The child tells through this pipe why it could not ask to be traced.
        int told[2];
        if (::pipe2(told, O_CLOEXEC) != 0) {
            m_failure = std::string("pipe: ") + std::strerror(errno);
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) { // only calls safe after a fork until the program starts
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
            if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
                const int why = errno;
                if (::write(told[1], &why, sizeof why) != sizeof why) {
                }
                ::_exit(126);
            }
            if (::raise(SIGSTOP) != 0) ::_exit(126);
            ::execv(cargv[0], cargv.data());
            ::_exit(127);
        }
        ::close(told[1]);
        if (m_pid < 0) {
            m_failure = std::string("fork: ") + std::strerror(errno);
            ::close(told[0]);
            return;
        }
        int status = 0;
        const bool stopped = ::waitpid(m_pid, &status, 0) == m_pid && WIFSTOPPED(status);
        int why = 0;
        const bool refusedTrace = !stopped && ::read(told[0], &why, sizeof why) == sizeof why;
        ::close(told[0]);
        if (!stopped) {
            m_ended = true;
            m_status = status;
            if (refusedTrace)
                m_refusal = std::string("this process may not trace its child (ptrace(PTRACE_TRACEME): ") +
                            std::strerror(why) + ")";
            else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
                m_refusal = "a system call filter ended the child as it asked to be traced";
            else
                m_failure = "the child did not stop for its tracer";
            return;
        }
        ::ptrace(PTRACE_SETOPTIONS, m_pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        int signal = 0; // a signal the child is to get when it goes on
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, m_pid, nullptr, signal) != 0) {
                const int e = errno;
                (e == EPERM || e == EACCES || e == ENOSYS ? m_refusal : m_failure) =
                    std::string("ptrace(PTRACE_SYSCALL): ") + std::strerror(e);
                return;
            }
            if (::waitpid(m_pid, &status, 0) != m_pid) {
                m_failure = std::string("waitpid: ") + std::strerror(errno);
                return;
            }
            if (!WIFSTOPPED(status)) {
                m_failure = "the writer ended before it locked a temporary result file";
                m_ended = true;
                m_status = status;
                return;
            }
            signal = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
            __ptrace_syscall_info info{};
            if (signal == 0 && ::ptrace(PTRACE_GET_SYSCALL_INFO, m_pid, sizeof info, &info) <= 0) {
                const int e = errno;
                // Unknown to a kernel before 5.3 (EIO), or filtered out.
                (e == EIO || e == EINVAL || e == EPERM || e == EACCES || e == ENOSYS ? m_refusal : m_failure) =
                    std::string("ptrace(PTRACE_GET_SYSCALL_INFO): ") + std::strerror(e) +
                    " (Linux has it from 5.3 on; this kernel is " + kernelRelease() + ")";
                return;
            }
            if (signal == 0 && info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_flock &&
                (info.entry.args[1] & LOCK_EX)) {
                std::error_code ec;
                const fs::path file = fs::read_symlink(
                    "/proc/" + std::to_string(m_pid) + "/fd/" + std::to_string(info.entry.args[0]), ec);
                if (!ec && file.filename().string().rfind(".AbsField_", 0) == 0) {
                    m_file = file;
                    return;
                }
            }
            if (signal == SIGTRAP) signal = 0; // the stop after the program started
        }
    }
    ~WriterHeldBeforeItsLock() {
        if (m_pid > 0 && !m_ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string &failed() const { return m_failure; }
    const std::string &refused() const { return m_refusal; }
    // The temporary file it holds open, not locked yet.
    const fs::path &file() const { return m_file; }
    // Lets it go on, untraced, and waits for its end.
    RunResult finish() {
        RunResult r;
        if (!m_ended) {
            int status = 0;
            ::ptrace(PTRACE_DETACH, m_pid, nullptr, 0);
            ::waitpid(m_pid, &status, 0);
            m_status = status;
            m_ended = true;
        }
        r.exitCode = exitCodeOf(m_status);
        r.out = readFile(m_capture.file("stdout"));
        r.err = readFile(m_capture.file("stderr"));
        return r;
    }

private:
    TempDir m_capture;
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = 0;
    fs::path m_file;
    std::string m_failure, m_refusal;

    static std::string kernelRelease() {
        struct utsname name {};
        return ::uname(&name) == 0 ? name.release : "unknown";
    }
};

// A clean-up that takes a file between its writer's creation and lock: the
// writer, let go, finds its name no longer names the file it locked, and
// writes under another name; its result is whole, and nothing is left.
TEST(LiveRuns, AWriterWhoseFileACleanUpTookWritesUnderAnotherName) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    const fs::path step = dir.path() / "OUT" / "1";
    fs::create_directories(step);
    WriterHeldBeforeItsLock writer(dir.path(), {"-dir", "OUT/1", "-donemark"});
    if (!writer.refused().empty()) GTEST_SKIP() << writer.refused() << ", so this case is not run";
    ASSERT_EQ(writer.failed(), "") << writer.finish().out;
    ASSERT_EQ(writer.file().parent_path(), fs::canonical(step));

    const RunResult cleaner = runPondrix(dir.path(), {"-dir", "OUT"});
    EXPECT_EQ(cleaner.exitCode, 0) << cleaner.out << cleaner.err;
    EXPECT_FALSE(fs::exists(writer.file())) << "the clean-up left the unlocked file " << writer.file();

    const RunResult written = writer.finish();
    EXPECT_EQ(written.exitCode, 0) << written.out << written.err;
    EXPECT_EQ(splitLines(readFile(step / "AbsField_XY.txt")), splitLines(readFile(dir.path() / "OUT" / "AbsField_XY.txt")));
    EXPECT_EQ(leftovers(step), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(dir.path() / "calcdone"));
}

// A series and a run that write the same step folder at once: the series holds
// each step folder's lock while it computes and writes that step, as a run
// holds its output folder's, so only one of them writes there. Each process
// works in a folder of its own (inputs and done marker) and writes into OUT or
// one of its step folders; the first one is stopped while it writes.
struct SharedStepFolder {
    TempDir dir;
    fs::path out = dir.path() / "OUT", series = dir.path() / "series", run = dir.path() / "run";
    static constexpr uint64_t kLargeBin = 16 + 1500ull * 1500 * 24, kSmallBin = 16 + 6 * 24; // AbsField_XY.bin

    SharedStepFolder() {
        for (const fs::path &d : {series, run}) {
            fs::create_directories(d);
            copyFixture("calc_xy", d);
            writeFile(d / "grid_large.txt", grid(1500, 1500));
            writeFile(d / "calcdone", ""); // an earlier run's
        }
        fs::create_directories(out);
    }
    std::string busy(const fs::path &folder) const {
        return "Another Pondrix run is working in the output folder " + folder.string() + " (lock file " +
               (folder / ".pondrix.lock").string() + "); this run is refused\n";
    }
};

// The run comes second: refused at its start, it touches nothing, not even an
// earlier run's marker, and the step folder holds the series' result.
TEST(LiveRuns, ARunIntoTheStepFolderASeriesWritesIsRefused) {
    if (const std::string why = lockListRefusal(); !why.empty()) GTEST_SKIP() << why;
    SharedStepFolder f;
    writeFile(f.series / "grid_mult.txt", crlfLines({"y", "0", "0.08", "1", "0", "0.001"}));
    PondrixProcess series(f.series, {"-dir", f.out.string(), "-mode", "multY", "-gridcalc", "grid_large.txt",
                                     "-gridmult", "grid_mult.txt", "-donemark"});
    const fs::path step = f.out / "1";
    const std::string temporary = stopWhileWriting(series, step);
    ASSERT_FALSE(temporary.empty());

    const RunResult run = runPondrix(f.run, {"-dir", step.string(), "-genbin", "-donemark"});
    EXPECT_EQ(run.exitCode, kBusy) << run.out << run.err;
    EXPECT_EQ(run.out, f.busy(step));
    EXPECT_TRUE(fs::exists(f.run / "calcdone"));
    EXPECT_FALSE(fs::exists(step / "log.txt"));
    EXPECT_TRUE(fs::exists(step / temporary)) << temporary;

    ::kill(series.pid(), SIGCONT);
    const RunResult done = series.finish();
    ASSERT_EQ(done.exitCode, 0) << done.out << done.err;
    EXPECT_TRUE(fs::exists(f.series / "calcdone"));
    EXPECT_EQ(fs::file_size(step / "AbsField_XY.bin"), SharedStepFolder::kLargeBin);
    EXPECT_EQ(leftovers(step), std::vector<std::string>{}); // no temporary file, no lock file
}

// The series comes second: it stops with 4 at the step folder the run works in,
// keeping the steps it finished, with no marker; the run completes there.
TEST(LiveRuns, ASeriesStopsAtTheStepFolderARunWorksIn) {
    if (const std::string why = lockListRefusal(); !why.empty()) GTEST_SKIP() << why;
    SharedStepFolder f;
    writeFile(f.series / "grid_mult.txt", crlfLines({"y", "0", "0.08", "3", "-0.001", "0.001"}));
    const fs::path taken = f.out / "2";
    fs::create_directories(taken);
    PondrixProcess run(f.run, {"-dir", taken.string(), "-gridcalc", "grid_large.txt", "-genbin", "-donemark"});
    const std::string temporary = stopWhileWriting(run, taken);
    ASSERT_FALSE(temporary.empty());

    const RunResult series =
        runPondrix(f.series, {"-dir", f.out.string(), "-mode", "multY", "-gridmult", "grid_mult.txt", "-donemark"});
    EXPECT_EQ(series.exitCode, kBusy) << series.out << series.err;
    EXPECT_NE(series.out.find("\n" + f.busy(taken)), std::string::npos) << series.out;
    EXPECT_NE(readFile(f.out / "log.txt").find(" В папке для вывода " + taken.string() + " работает другой запуск"),
              std::string::npos)
        << readFile(f.out / "log.txt");
    EXPECT_FALSE(fs::exists(f.series / "calcdone"));
    EXPECT_EQ(fs::file_size(f.out / "1" / "AbsField_XY.bin"), SharedStepFolder::kSmallBin);
    EXPECT_EQ(leftovers(f.out / "1"), std::vector<std::string>{});
    EXPECT_EQ(splitLines(readFile(f.out / "side_maxes.txt")).size(), 2u); // the header and step 1
    EXPECT_FALSE(fs::exists(f.out / "3"));
    std::vector<std::string> inTaken = resultsAndLeftovers(taken); // the run's own, nothing of the series
    std::sort(inTaken.begin(), inTaken.end());
    EXPECT_EQ(inTaken, (std::vector<std::string>{temporary, ".pondrix.lock"}));

    ::kill(run.pid(), SIGCONT);
    const RunResult done = run.finish();
    ASSERT_EQ(done.exitCode, 0) << done.out << done.err;
    EXPECT_TRUE(fs::exists(f.run / "calcdone"));
    EXPECT_EQ(fs::file_size(taken / "AbsField_XY.bin"), SharedStepFolder::kLargeBin);
    EXPECT_EQ(leftovers(taken), std::vector<std::string>{});
}

// The name a time-stamped folder takes for a local time.
std::string stampOf(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local);
    return name;
}

// A run with -gendir never writes into a folder another run made. The folders
// of the coming half minute are made beforehand, as earlier runs would have,
// so each run meets its time-stamped name taken; two runs one after the other
// (in one second or not) then write into new folders of their own.
TEST(TimeStampedFolders, TwoRunsInOneSecondEachWriteIntoAFolderOfTheirOwn) {
    TempDir dir;
    copyFixture("calc_xy", dir.path());
    const fs::path runs = fs::canonical(dir.path()) / "runs";
    fs::create_directory(runs);
    const std::time_t now = std::time(nullptr);
    std::set<std::string> earlier;
    for (std::time_t t = now - 1; t <= now + 30; ++t) {
        fs::create_directory(runs / stampOf(t));
        writeFile(runs / stampOf(t) / "earlier.txt", "an earlier run's");
        earlier.insert(stampOf(t));
    }
    std::vector<fs::path> used;
    for (int run = 0; run < 2; ++run) {
        RunResult r = runPondrix(dir.path(), {"-gendir", "-dir", "runs", "-donemark"});
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
        EXPECT_EQ(r.err, ""); // the log went to the new folder
        // The console names the folder in use: the base, then the log in the new folder.
        const std::string first = splitLines(r.out).front(), prefix = runs.string() + "Logging into ";
        ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
        const fs::path folder = fs::path(first.substr(prefix.size())).parent_path();
        EXPECT_EQ(folder.parent_path(), runs);
        // Its own second's name is taken: the first run of that second takes
        // _2, a second run in the same second _3.
        const std::string name = folder.filename().string();
        const bool sameSecond = run == 1 && name.substr(0, 19) == used[0].filename().string().substr(0, 19);
        EXPECT_TRUE(std::regex_match(name, std::regex("\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d_" +
                                                      std::string(sameSecond ? "3" : "2"))))
            << folder;
        EXPECT_EQ(earlier.count(folder.filename().string()), 0u) << folder;
        EXPECT_EQ(logMessages(readFile(folder / "log.txt")).front(), "Успешно создана папка для вывода " + folder.string());
        EXPECT_EQ(splitLines(readFile(folder / "AbsField_XY.txt")).size(), 7u + 6u) << folder;
        used.push_back(folder);
    }
    EXPECT_NE(used[0], used[1]);
    for (const auto &name : earlier) {
        std::vector<std::string> content;
        for (const auto &e : fs::directory_iterator(runs / name)) content.push_back(e.path().filename().string());
        EXPECT_EQ(content, std::vector<std::string>{"earlier.txt"}) << name;
    }
}

// The dump streams its encoding: a field of 16 MB dumps within an address space
// of 120 MB, which a dump built in memory first (about 14 times the field)
// would exceed; the bytes are those of a run without the limit.
TEST(MemoryLimit, DumpNeedsLittleMoreThanTheField) {
    if (kSanitized) GTEST_SKIP() << "a memory limit cannot hold a sanitized build";
    TempDir limited, free;
    for (const TempDir *d : {&limited, &free}) {
        copyFixture("calc_xy", d->path());
        writeFile(d->path() / "grid_calc.txt", grid(1000, 1000));
    }
    RunResult r = runPondrix(limited.path(), {"-one", "-gengob", "-proc", "1"}, {"prlimit", "--as=120000000"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_EQ(runPondrix(free.path(), {"-one", "-gengob", "-proc", "1"}).exitCode, 0);
    const std::string dump = readFile(limited.path() / "field.gob");
    EXPECT_GT(dump.size(), 16000000u);
    EXPECT_TRUE(dump == readFile(free.path() / "field.gob"));
}
