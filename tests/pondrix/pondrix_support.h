#pragma once
// Shared helpers of Pondrix's tests: those the benchmarks share too (a private
// temporary folder, whole files, running a program in a folder: pondrix_run.h),
// and running the built pondrix.

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pondrix_run.h"

namespace pondrix_test {

namespace fs = std::filesystem;

inline fs::path fixture(const std::string &name) { return fs::path(FIXTURE_DIR) / name; }

// Copies every file of a fixture folder into dir.
inline void copyFixture(const std::string &name, const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(fixture(name)))
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// Copies the shipped example input set (dist/example: the wizard's form) into dir.
inline void copyExample(const fs::path &dir) {
    for (const auto &entry : fs::directory_iterator(fs::path(FIXTURE_DIR) / "../../dist/example"))
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// The built pondrix started with dir as current folder, its output captured;
// `wrapper` (such as prlimit and its options) runs it. finish() waits for it.
class PondrixProcess {
public:
    PondrixProcess(const fs::path &dir, const std::vector<std::string> &args,
                   const std::vector<std::string> &wrapper = {}) {
        m_outPath = m_capture.file("stdout");
        m_errPath = m_capture.file("stderr");
        std::vector<std::string> command = wrapper;
        command.push_back(PONDRIX_EXE);
        command.insert(command.end(), args.begin(), args.end());
        m_pid = spawnInFolder(dir, command, m_outPath, m_errPath);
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
            r.exitCode = exitCodeOf(status);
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
    if (wrapper.empty()) return runProgram(PONDRIX_EXE, dir, args);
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

// A process number no process can have (one past the system's largest): the
// writer a planted temporary file names has surely ended.
inline std::string pidOfNoProcess() {
    long largest = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> largest;
    return std::to_string(largest + 1);
}

// Polls (1 ms apart, up to two minutes) until the condition holds.
template <class Condition>
bool waitFor(Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace pondrix_test
