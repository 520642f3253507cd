#pragma once
// Failures that end a run, each with its exit code and its finished console and
// log texts. The driver catches them, prints both texts and leaves no done marker.

#include <stdexcept>
#include <string>

namespace ovik {

inline constexpr int kExitDone = 0;
inline constexpr int kExitBadInput = 1;   // an input file could not be read or was refused
inline constexpr int kExitBadOptions = 2; // the command line
inline constexpr int kExitNotWritten = 3; // the results could not be made or written whole
inline constexpr int kExitBusy = 4;       // another run works in the output folder

class RunError : public std::runtime_error {
public:
    RunError(int exitCode, std::string console, std::string log)
        : std::runtime_error(console), m_exitCode(exitCode), m_console(std::move(console)), m_log(std::move(log)) {}
    int exitCode() const { return m_exitCode; }
    const std::string &console() const { return m_console; }
    const std::string &log() const { return m_log; }

private:
    int m_exitCode;
    std::string m_console, m_log;
};

// A result file, the side-max table, the log or the output folder failed.
class OutputError : public RunError {
public:
    OutputError(std::string console, std::string log, int exitCode = kExitNotWritten)
        : RunError(exitCode, std::move(console), std::move(log)) {}
};

} // namespace ovik
