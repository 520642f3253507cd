#pragma once
// Shared helpers of Pondrix's tests: a private temporary folder, whole-file reading
// and writing, and running the built pondrix in a folder with its output captured.

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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

inline fs::path fixture(const std::string &name) { return fs::path(FIXTURE_DIR) / name; }

// Copies every file of a fixture folder into dir.
inline void copyFixture(const std::string &name, const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(fixture(name)))
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
}

struct RunResult {
    int exitCode = -1;
    std::string out; // standard output
    std::string err; // standard error
};

// The built pondrix started with dir as current folder, its output captured;
// `wrapper` (such as prlimit and its options) runs it. finish() waits for it.
class PondrixProcess {
public:
    PondrixProcess(const fs::path &dir, const std::vector<std::string> &args,
                   const std::vector<std::string> &wrapper = {}) {
        m_outPath = m_capture.file("stdout");
        m_errPath = m_capture.file("stderr");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        // Change folder through a tiny shell so the spawn needs no newer libc call.
        std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir.string()};
        argv.insert(argv.end(), wrapper.begin(), wrapper.end());
        argv.push_back(PONDRIX_EXE);
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char *> cargv;
        for (auto &a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        if (posix_spawn(&m_pid, "/bin/sh", &actions, nullptr, cargv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~PondrixProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PondrixProcess(const PondrixProcess &) = delete;
    PondrixProcess &operator=(const PondrixProcess &) = delete;

    pid_t pid() const { return m_pid; }
    // Exit code, or 128 + the signal that ended it.
    RunResult finish() {
        RunResult r;
        if (m_pid > 0) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            m_pid = -1;
        }
        r.out = readFile(m_outPath);
        r.err = readFile(m_errPath);
        return r;
    }

private:
    TempDir m_capture;
    std::string m_outPath, m_errPath;
    pid_t m_pid = -1;
};

// Runs the built pondrix with dir as current folder.
inline RunResult runPondrix(const fs::path &dir, const std::vector<std::string> &args,
                            const std::vector<std::string> &wrapper = {}) {
    return PondrixProcess(dir, args, wrapper).finish();
}

// The log's lines without their date-time prefix ("2015/03/07 09:05:02 ").
inline std::vector<std::string> logMessages(const std::string &log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line.size() >= 20 ? line.substr(20) : line);
    return lines;
}

inline std::vector<std::string> splitLines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace pondrix_test
