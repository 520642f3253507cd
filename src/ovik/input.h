#pragma once
// Readers of Pondrix's input files. Every file but the element file is a
// parameter file: one value per line, the value being the text after the last
// colon with white space trimmed; byte order marks at either end are dropped.
// A file that cannot be read or is rejected throws InputError, which ends the run.

#include "ovik/array.h"
#include "ovik/field.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace ovik {

// A failure that ends the run with exit code 1; carries the finished console
// text and log text (the console text carries no line end of its own unless the
// message's template has one).
class InputError : public std::runtime_error {
public:
    InputError(std::string console, std::string log)
        : std::runtime_error(console), m_console(std::move(console)), m_log(std::move(log)) {}
    const std::string &console() const { return m_console; }
    const std::string &log() const { return m_log; }

private:
    std::string m_console, m_log;
};

// Reads the whole file and removes the byte order marks at both ends.
std::string readFileWithoutBOM(const std::string &path);
// Values of a parameter file's content, one per line (line ends + 1 of them).
std::vector<std::string> splitParamContent(const std::string &content);
std::vector<std::string> parseParamFile(const std::string &path);
// Leading and trailing white space (ASCII and the Unicode spaces in UTF-8) removed.
std::string trimSpace(const std::string &s);

Array NewArrayFromFile(const std::string &path);
Medium NewMediumFromFile(const std::string &path);
Field NewGridFromFile(const std::string &path);
// The element IDs of the turn-off list; empty values are skipped.
std::vector<int32_t> ReadTurnOffElementsFromFile(const std::string &path);

// The element lines of an element file's content: two numbers per line, up to
// the first line that is anything else.
std::vector<Point> parseElementLines(const std::string &content);

// Type readers: the values after the type line.
Field newVolGridFromParams(const std::vector<std::string> &values);
Field newXYGridFromParams(const std::vector<std::string> &values);
Field newXZGridFromParams(const std::vector<std::string> &values);
Field newYZGridFromParams(const std::vector<std::string> &values);
Field newXGridFromParams(const std::vector<std::string> &values);
Field newYGridFromParams(const std::vector<std::string> &values);
Field newZGridFromParams(const std::vector<std::string> &values);

} // namespace ovik
