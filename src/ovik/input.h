#pragma once
// Readers of Pondrix's input files. Every file but the element file is a
// parameter file: one value per line, the value being the text after the last
// colon with white space trimmed; byte order marks at either end are dropped.
// A file that cannot be read or is rejected throws InputError, which ends the run.

#include "ovik/array.h"
#include "ovik/field.h"
#include "ovik/messages.h"
#include "ovik/run_error.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace ovik {

// A failure that ends the run with exit code 1; carries the console text and
// the log text (without line ends).
class InputError : public RunError {
public:
    InputError(std::string console, std::string log)
        : RunError(kExitBadInput, std::move(console), std::move(log)) {}
};

// Bounds of what the readers take in, so that an endless or huge file ends with
// a message instead of filling memory: the bytes of one line, of a parameter file
// (a handful of values and their labels) and of a list file (the element file and
// the turn-off list, read as they stream).
inline constexpr std::size_t kMaxInputLineBytes = std::size_t(64) << 10;
inline constexpr std::size_t kMaxParamFileBytes = std::size_t(1) << 20;
inline constexpr std::size_t kMaxListFileBytes = std::size_t(64) << 20;

// An input file read one line at a time: the texts between line ends (LF), the
// text after the last one included, byte order marks at the very beginning and
// the very end of the content removed. Refuses (InputError) a file that cannot
// be opened or read, a line longer than kMaxInputLineBytes and more than
// `maxBytes` read in all.
class InputLines {
public:
    InputLines(const std::string &path, std::size_t maxBytes);
    ~InputLines();
    InputLines(const InputLines &) = delete;
    InputLines &operator=(const InputLines &) = delete;
    // The next line without its LF; false when there is none left.
    bool next(std::string &line);
    const std::string &path() const { return m_path; }

private:
    [[noreturn]] void refuse(const msg::Message &why, std::initializer_list<std::string> items) const;
    bool fillBuffer();

    std::string m_path;
    std::FILE *m_file = nullptr;
    std::size_t m_maxBytes;
    std::size_t m_read = 0;
    std::size_t m_lines = 0;
    std::string m_buffer;
    std::size_t m_pos = 0;
    bool m_eof = false, m_done = false;
};

// Reads the whole file (at most maxBytes) and removes the byte order marks at both ends.
std::string readFileWithoutBOM(const std::string &path, std::size_t maxBytes = kMaxParamFileBytes);
// Values of a parameter file's content, one per line (line ends + 1 of them).
std::vector<std::string> splitParamContent(const std::string &content);
std::vector<std::string> parseParamFile(const std::string &path);
// Leading and trailing white space (ASCII and the Unicode spaces in UTF-8) removed.
std::string trimSpace(const std::string &s);

// A number read from a parameter file with its file, its line (from 1) and its
// text as written: what a check that combines two files' values names.
struct ReadNumber {
    double value = 0;
    std::string path;
    std::size_t line = 0;
    std::string text;
};

// Every value a file must hold is checked where it is read: a number as
// written (no decimal comma, no trailing text, not empty: an empty line is an
// empty value in its place); the aperture, the curvature radius, the element
// radius and the frequency (array file), the density and the speed of sound
// (medium file) positive finite numbers, the focus finite, the counts of a grid
// whole numbers of at least 1; a refusal names the file, the line and the text.
// Names and the grid type are free text; values after the last one a file takes
// (the array file's hole radius) are not read. `frequency` and `speedOfSound`,
// when given, receive those values for RequireWaveNumber.
Array NewArrayFromFile(const std::string &path, ReadNumber *frequency = nullptr);
Medium NewMediumFromFile(const std::string &path, ReadNumber *speedOfSound = nullptr);
// Refuses (InputError) a wave number 2π f / c that is not a positive finite
// number, naming both values as written.
void RequireWaveNumber(const ReadNumber &frequency, const ReadNumber &speedOfSound);
Field NewGridFromFile(const std::string &path);
// The element IDs of the turn-off list; empty values are skipped, one that is
// not a whole number is refused.
std::vector<int32_t> ReadTurnOffElementsFromFile(const std::string &path);

// The elements of an element file's content, one a line as two numbers; only
// the lines at the end may be blank. Any other line refuses the content
// (InputError naming `path`, the line and its text).
std::vector<Point> parseElementLines(const std::string &content, const std::string &path = {});

// Type readers: the values after the type line; `path` names the file in their
// refusals.
Field newVolGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newXYGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newXZGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newYZGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newXGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newYGridFromParams(const std::vector<std::string> &values, const std::string &path = {});
Field newZGridFromParams(const std::vector<std::string> &values, const std::string &path = {});

// Bytes a run may hold in memory: the smaller of the machine's physical memory
// and the process's address-space and data limits.
std::uint64_t usableMemoryBytes();

} // namespace ovik
