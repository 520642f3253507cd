#pragma once
// Shared helpers of Pondrix's tests: those the benchmarks share too (a private
// temporary folder, whole files, running a program in a folder: pondrix_run.h),
// and running the built pondrix.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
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

// Runs the built pondrix with dir as current folder.
inline RunResult runPondrix(const fs::path &dir, const std::vector<std::string> &args) {
    return runProgram(PONDRIX_EXE, dir, args);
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
