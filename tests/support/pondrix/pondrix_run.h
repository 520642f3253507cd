#pragma once
// Helpers Pondrix's tests and benchmarks share: a private temporary folder,
// whole-file reading and writing, and running a program in a folder with its
// output captured and its time and memory measured. No test framework.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace pondrix_test {

namespace fs = std::filesystem;

// A fresh folder below the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "pondrix-test-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
        m_path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const fs::path &path() const { return m_path; }
    std::string file(const std::string &name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

inline std::string readFile(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const fs::path &path, const std::string &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lines joined by CR LF, without a line end after the last (the wizard's form).
inline std::string crlfLines(const std::vector<std::string> &lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) s += (i ? "\r\n" : "") + lines[i];
    return s;
}

struct RunResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
    double wallSeconds = 0;
    double cpuSeconds = 0; // user and system time of the program
    long maxRssKiB = 0;    // its peak resident set
};

// Starts command (a program and its arguments) with dir as current folder, its
// standard output and error going to the files outPath and errPath. Returns the
// process id, or -1 when it could not be started.
inline pid_t spawnInFolder(const fs::path &dir, const std::vector<std::string> &command, const std::string &outPath,
                           const std::string &errPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Change folder through a tiny shell so the spawn needs no newer libc call.
    std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir.string()};
    argv.insert(argv.end(), command.begin(), command.end());
    std::vector<char *> cargv;
    for (auto &a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, "/bin/sh", &actions, nullptr, cargv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Exit code of a waited-for process, or 128 + the signal that ended it.
inline int exitCodeOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// Runs the program exe with dir as current folder; its output is captured and
// its resource use measured.
inline RunResult runProgram(const std::string &exe, const fs::path &dir, const std::vector<std::string> &args) {
    TempDir capture;
    std::string outPath = capture.file("stdout"), errPath = capture.file("stderr");
    std::vector<std::string> command = {exe};
    command.insert(command.end(), args.begin(), args.end());
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    if (const pid_t pid = spawnInFolder(dir, command, outPath, errPath); pid > 0) {
        int status = 0;
        rusage use{};
        wait4(pid, &status, 0, &use);
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.cpuSeconds = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                       1e-6 * double(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
        r.maxRssKiB = use.ru_maxrss;
        r.exitCode = exitCodeOf(status);
    }
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

} // namespace pondrix_test
