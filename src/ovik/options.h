#pragma once
// Pondrix's command line: 18 options, written with one or two dashes, values as
// the next argument or after "=", booleans set by their bare name; parsing stops
// at the first argument that is not an option or after a lone "--".

#include <cstdint>
#include <string>
#include <vector>

namespace ovik {

struct Options {
    int32_t procNum = 0;
    std::string mode = "calc";
    std::string arrayFile = "array.txt";
    std::string elementsFile = "array_elements.txt";
    std::string mediumFile = "medium.txt";
    std::string gridCalcFile = "grid_calc.txt";
    std::string gridScanFile;
    std::string focusFile = "focus.txt";
    std::string multGridFile;
    std::string workFolder;
    bool gendir = false;
    bool genbin = false;
    bool gengob = false;
    bool doneMark = false;
    bool oneElementCalc = false;
    bool offel = false;
    std::string fieldFile; // accepted, has no effect on a run
    std::string elementsOffFile = "array_elements_off.txt";
};

struct ParsedFlags {
    bool ok = false;       // false: print `complaint` (if any) and the usage, exit 2
    Options options;
    std::string complaint; // one line, empty for -h / -help
    std::vector<std::string> rest; // arguments after the parsed options, ignored
};

// `args` without the program name.
ParsedFlags parseFlags(const std::vector<std::string> &args);
// The usage listing built from the option table.
std::string usageText(const std::string &program);

} // namespace ovik
