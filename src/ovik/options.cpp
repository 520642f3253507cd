/*
 * Turns a command line into an Options value and builds the matching usage listing, both driven by
 * one table of flags. Each table entry ties a name to a kind and to a member pointer into Options.
 * parseFlags walks the arguments, looks each name up in the table, converts the value by kind with
 * parseBool or parseInt32, and writes it through the member pointer; once the options end, it
 * checks the mode against kModes. Errors come back as ok false with a one-line complaint, never as
 * exceptions.
 */
#include "ovik/options.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdlib>
#include <limits>

namespace ovik {

namespace {

// Kind decides how a value is read and which of Flag's member pointers is set: Int goes through
// parseInt32, Bool is set by its bare name or through parseBool after "=", and String is taken as
// given.
enum class Kind { Int, String, Bool };

// One option. Only the member pointer that matches kind is set (see the three makers below), and
// only that one is dereferenced, both by parseFlags and by usageText; the other two stay null.
struct Flag {
    const char *name;
    Kind kind;
    const char *usage;
    int32_t Options::*intMember = nullptr;
    std::string Options::*stringMember = nullptr;
    bool Options::*boolMember = nullptr;
};

// The newlines in this text are kept on purpose: usageText indents each following line to match
// the first.
const char kModeUsage[] = "mode:\n"
                          "calc - calculate field with focus in point which has set in focus.txt\n"
                          "scan-main - scan focus for main maxes amplitudes\n"
                          "multY - create series of fields with steering focus by coordinates from mult";

Flag intFlag(const char *n, const char *u, int32_t Options::*m) { return {n, Kind::Int, u, m, nullptr, nullptr}; }
Flag strFlag(const char *n, const char *u, std::string Options::*m) { return {n, Kind::String, u, nullptr, m, nullptr}; }
Flag boolFlag(const char *n, const char *u, bool Options::*m) { return {n, Kind::Bool, u, nullptr, nullptr, m}; }

// Built once on first use and returned by reference, so the Flag pointer parseFlags holds stays
// valid. Its order is the order in which usageText lists the options.
const std::vector<Flag> &flags() {
    static const std::vector<Flag> table = {
        intFlag("proc", "number of threads to use. 0 for autodetection", &Options::procNum),
        strFlag("mode", kModeUsage, &Options::mode),
        strFlag("array", "path to txt file with array params", &Options::arrayFile),
        strFlag("els", "path to txt file with array elements coords", &Options::elementsFile),
        strFlag("medium", "path to txt file with medium params", &Options::mediumFile),
        strFlag("gridcalc", "path to txt file with calculation grid params", &Options::gridCalcFile),
        strFlag("gridscan", "optional path to txt file with scanning grid params", &Options::gridScanFile),
        strFlag("focus", "optional path to txt file with focus coords", &Options::focusFile),
        strFlag("gridmult", "optional path to txt file with mult grid", &Options::multGridFile),
        strFlag("dir", "optional path to output folder", &Options::workFolder),
        boolFlag("gendir", "generate or not output folder with time stamp", &Options::gendir),
        boolFlag("genbin", "generate or not binary field files", &Options::genbin),
        boolFlag("gengob", "dump or not field gob file", &Options::gengob),
        boolFlag("donemark", "generate empty file 'calcdone' - mark of calc done", &Options::doneMark),
        boolFlag("one", "calc field for one element", &Options::oneElementCalc),
        boolFlag("offel", "turn off elements or not", &Options::offel),
        strFlag("field", "optional path to field gob-file to restore the field without calculating",
                &Options::fieldFile),
        strFlag("off", "path to txt file with list of turning off elements", &Options::elementsOffFile),
    };
    return table;
}

// Only these six spellings per value are accepted, with the case exactly as shown. Any other text,
// such as "yes" or "TRue", returns false and leaves out unchanged.
bool parseBool(const std::string &s, bool &out) {
    for (const char *t : {"1", "t", "T", "TRUE", "true", "True"})
        if (s == t) return out = true, true;
    for (const char *f : {"0", "f", "F", "FALSE", "false", "False"})
        if (s == f) return out = false, true;
    return false;
}

// Stricter than strtoll alone: an optional sign, then at least one digit, and nothing else. So "",
// "-", " 5" and "5x" are refused before the call. The range check uses the long long result:
// "2147483648" parses to 2^31, which is above the int32 maximum, so it is refused. out is written
// only on success.
bool parseInt32(const std::string &s, int32_t &out) {
    size_t pos = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
    if (pos == s.size()) return false;
    for (size_t i = pos; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    errno = 0;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (errno == ERANGE || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return false;
    out = int32_t(v);
    return true;
}

std::string quoted(const std::string &s) { return "\"" + s + "\""; }

// The modes a run knows; any other would compute nothing, so it is a mistyped
// command line, refused before any file is touched.
const char *const kModes[] = {"calc",  "numCalc", "exactSolutionZ", "scan-main",
                              "scan-side", "multY", "multZ", "multYZ"};

} // namespace

// Reads the options left to right, and a later occurrence of a flag overwrites an earlier one. It
// returns at the first problem with ok false. at tracks the first unread argument, and everything
// from there on is copied to rest only on success.
ParsedFlags parseFlags(const std::vector<std::string> &args) {
    ParsedFlags result;
    Options &o = result.options;
    size_t at = 0;
    while (at < args.size()) {
        const std::string &s = args[at];
        if (s.size() < 2 || s[0] != '-') break; // first non-option (a lone "-" too)
        size_t dashes = 1;
        if (s[1] == '-') {
            dashes = 2;
            if (s.size() == 2) { // "--" ends the options
                ++at;
                break;
            }
        }
        std::string name = s.substr(dashes);
        // Three dashes ("---x") or a leading "=" ("-=4") leave a name that cannot be a flag.
        if (name.empty() || name[0] == '-' || name[0] == '=') {
            result.complaint = "bad flag syntax: " + s;
            return result;
        }
        ++at;
        bool hasValue = false;
        std::string value;
        // The search starts after the first character, which cannot be '=' at this point.
        // "-proc=4" splits into proc and 4, while "-dir=" gives an empty value that a string flag
        // accepts.
        if (size_t eq = name.find('=', 1); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        const Flag *flag = nullptr;
        // The loop does not stop at the first match, so if two entries shared a name the later one
        // would win.
        for (const auto &f : flags())
            if (name == f.name) flag = &f;
        if (!flag) {
            // -h and -help are also unknown names, but they leave complaint empty: ok stays false
            // and the caller shows only the usage.
            if (name != "h" && name != "help") result.complaint = "flag provided but not defined: -" + name;
            return result;
        }
        // A boolean never takes the next argument. "-gendir false" sets gendir to true, and
        // "false", not being an option, ends the parsing and lands in rest.
        if (flag->kind == Kind::Bool) {
            bool b = true;
            if (hasValue && !parseBool(value, b)) {
                result.complaint = "invalid boolean value " + quoted(value) + " for -" + name;
                return result;
            }
            o.*(flag->boolMember) = b;
            continue;
        }
        if (!hasValue) {
            if (at == args.size()) {
                result.complaint = "flag needs an argument: -" + name;
                return result;
            }
            // The next argument is taken whatever it looks like, so "-dir -x" sets the output
            // folder to "-x".
            value = args[at++];
        }
        if (flag->kind == Kind::Int) {
            // On a bad value parseInt32 leaves the member untouched, but the whole parse is
            // refused anyway.
            if (!parseInt32(value, o.*(flag->intMember))) {
                result.complaint = "invalid value " + quoted(value) + " for flag -" + name + ": not a whole number";
                return result;
            }
        } else {
            o.*(flag->stringMember) = value;
        }
    }
    // Checked only after every option is read. The default "calc" passes this check, and any
    // earlier complaint has already returned first.
    if (std::find(std::begin(kModes), std::end(kModes), o.mode) == std::end(kModes)) {
        std::string names;
        for (const char *m : kModes) names += (names.empty() ? "" : ", ") + std::string(m);
        result.complaint = "invalid value " + quoted(o.mode) + " for flag -mode: not one of " + names;
        return result;
    }
    result.rest.assign(args.begin() + std::ptrdiff_t(at), args.end());
    result.ok = true;
    return result;
}

// Lists each entry as "  -name type" followed by its usage on a line indented by four spaces and a
// tab; bool flags show no type word. Defaults come from a default-constructed Options and are
// shown only for string flags whose default is non-empty. For example, -array gets (default
// "array.txt"), while -gridscan and -proc get none.
std::string usageText(const std::string &program) {
    const Options defaults;
    std::string text = "Usage of " + program + ":\n";
    for (const auto &f : flags()) {
        text += "  -" + std::string(f.name);
        if (f.kind == Kind::Int) text += " int";
        if (f.kind == Kind::String) text += " string";
        text += "\n    \t";
        // Each newline inside a usage is replaced by the same indent, so multi-line usages such as
        // the mode's stay aligned.
        for (const char *c = f.usage; *c; ++c) text += *c == '\n' ? std::string("\n    \t") : std::string(1, *c);
        if (f.kind == Kind::String && !(defaults.*(f.stringMember)).empty())
            text += " (default " + quoted(defaults.*(f.stringMember)) + ")";
        text += "\n";
    }
    text += "Exit codes:\n"
            "  0  the run is complete: every result file is written whole (with -donemark, calcdone is made,\n"
            "     except by the series multZ and multYZ, which end after their step folders with no text file\n"
            "     and no marker)\n"
            "  1  an input file could not be read or was refused (the message names the file and, for a value,\n"
            "     its line and text): too few or too many values, an unknown grid type, a number that is not\n"
            "     finite (or not positive where it must be), a count that is not a whole number or is negative,\n"
            "     nodes beyond the grid's range, a grid that needs more memory than the run may use or is\n"
            "     given, an array with no element left or a series grid without a step (nothing to compute),\n"
            "     or inputs from which no finite field (in the side scan and the series, no side-max row of\n"
            "     finite numbers, the ratio among them) can be computed\n"
            "  2  a bad command line (an unknown option, a value it cannot take, a mode no run knows): no file\n"
            "     is read or written\n"
            "  3  the results could not be made or written whole: the output folder is missing, not a folder or\n"
            "     not writable, the disk is full or a file-size limit is met, a write failed, memory ran out\n"
            "     during the computation, an earlier run's calcdone could not be removed, or a series' step\n"
            "     folder is the output folder itself or the folder of an earlier step of the same series (a\n"
            "     link to it; the series stops there, keeping the steps it finished)\n"
            "  4  another run is working in the same output folder, or in the step folder a series comes to\n"
            "     (the series stops there, keeping the steps it finished)\n"
            "With -donemark calcdone is made, and an earlier run's removed, in the current folder whatever\n"
            "-dir or -gendir names, while the lock is the output folder's: two runs started from one folder\n"
            "share one marker, so start each from a folder of its own. An earlier run's calcdone is removed\n"
            "once the run holds its output folder (or failed to take it for any reason but another run at\n"
            "work there), so only 0 can end with one. What a run that ends otherwise touches, beside the\n"
            "lock file .pondrix.lock of a folder it takes:\n"
            "  2, and 4 at the output folder: no file (not calcdone, which may be the other run's)\n"
            "  3 at the output folder (missing, not a folder, not writable): only the old calcdone, removed\n"
            "  3 for an old calcdone that cannot be removed: log.txt in the output folder\n"
            "  1, and any other 3 or 4: the old calcdone, removed; log.txt in the output folder; the result\n"
            "     files completed before the run stopped (a scan's or a series' side-max table with the rows\n"
            "     it finished, a series' finished steps); the step folder a series stopped at is left as\n"
            "     it was\n"
            "No result file is left half written.\n";
    return text;
}

} // namespace ovik
