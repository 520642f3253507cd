// Pondrix: one run from the command line to the result files. Options, output
// folder (locked) and log, the inputs in their fixed order, one mode, then the
// result files and the done marker. Exit code 0 after a run, 1 after a rejected
// input file or inputs that give no finite field (or side-max row), 2 for a bad
// command line, 3 when the results could not be made or written whole (a
// series' step folder that is the output folder or an earlier step's among
// them), 4 when another run works in the output folder (or in the step folder a
// series comes to). The done marker is the current folder's, whatever the
// output folder. An earlier run's goes once the output folder is taken (a busy
// folder's run touches nothing), and a new one only ever follows a complete run.

#include "ovik/analytic_calc.h"
#include "ovik/array.h"
#include "ovik/exact_solution.h"
#include "ovik/field.h"
#include "ovik/field_guard.h"
#include "ovik/focus_scan.h"
#include "ovik/input.h"
#include "ovik/log.h"
#include "ovik/numeric_calc.h"
#include "ovik/options.h"
#include "ovik/outdir.h"
#include "ovik/run_error.h"
#include "ovik/simd.h"
#include "ovik/textform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char *kDoneMark = "calcdone";

// The empty file that tells the wizard the run is over; in the current folder,
// after every result file. A marker that cannot be made would leave the wizard
// waiting, so its failure fails the run.
void createDoneMark() {
    const int fd = ::open(kDoneMark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 && ::close(fd) == 0) return;
    const std::string reason = std::strerror(errno);
    const std::string path = ovik::absolutePath(kDoneMark);
    throw ovik::OutputError(ovik::fill(ovik::msg::kDoneMarkFailed.en, {path, reason}),
                            ovik::fill(ovik::msg::kDoneMarkFailed.ru, {path, reason}));
}

// A marker left by an earlier run would announce this one should it fail in
// any way, so it goes before anything else is done but taking the output
// folder; one that cannot be removed fails the run at once.
void removeOldDoneMark() {
    if (::unlink(kDoneMark) == 0 || errno == ENOENT) return;
    const int err = errno;
    // A read-only folder refuses the removal before it looks for the file.
    struct stat st {};
    if (::lstat(kDoneMark, &st) != 0 && errno == ENOENT) return;
    const std::string reason = std::strerror(err);
    const std::string path = ovik::absolutePath(kDoneMark);
    throw ovik::OutputError(ovik::fill(ovik::msg::kOldDoneMarkKept.en, {path, reason}),
                            ovik::fill(ovik::msg::kOldDoneMarkKept.ru, {path, reason}));
}

// PONDRIX_SIMD names an instruction set; one that is not a name, or one this
// processor cannot run, is reported and the automatic choice stands.
void warnAboutSimdRequest() {
    using namespace ovik;
    const char *request = std::getenv("PONDRIX_SIMD");
    if (!request || !*request) return;
    SimdIsa named;
    const std::string chosen = simdIsaName(simdIsa());
    if (!simdIsaNamed(request, named)) {
        std::string names;
        for (SimdIsa isa : kAllSimdIsas) names += (names.empty() ? "" : ", ") + std::string(simdIsaName(isa));
        report(msg::kSimdUnknown, {shownText(request), names, chosen});
    } else if (!simdIsaSupported(named)) {
        report(msg::kSimdUnsupported, {shownText(request), chosen});
    }
}

// The end of every run that wrote its results: the side-max table complete and
// every log line on disk, or the run fails here.
void finishOutputs(ovik::OutFile &seriesTable) {
    seriesTable.close();
    ovik::closeLog();
    if (std::string failure = ovik::logFailure(); !failure.empty())
        throw ovik::OutputError(ovik::fill(ovik::msg::kFileWriteFailed.en, {failure}),
                                ovik::fill(ovik::msg::kFileWriteFailed.ru, {failure}));
}

// Takes the output folder (its lock, then the log), and only then removes an
// earlier run's marker: while another run holds the folder the marker may be
// that run's, so a run refused as busy touches no file. A run that fails to
// take the folder for another reason still removes the old marker, so that
// only a complete run ever ends with one.
void takeOutDirAndRemoveOldDoneMark(const ovik::Options &opt) {
    using namespace ovik;
    try {
        if (opt.gendir)
            GenerateOutDirAndRedirectLog(opt.workFolder);
        else
            SetOutDirAndRedirectLog(opt.workFolder);
    } catch (const RunError &e) {
        if (opt.doneMark && e.exitCode() != kExitBusy) {
            try {
                removeOldDoneMark();
            } catch (const RunError &) {
                // Both failures are told: the folder's first, as it ends the run.
                sayText(e.console() + "\n");
                logText(e.log());
                throw;
            }
        }
        throw;
    }
    if (opt.doneMark) removeOldDoneMark();
}

int run(const ovik::Options &opt) {
    using namespace ovik;
    takeOutDirAndRemoveOldDoneMark(opt);
    warnAboutSimdRequest();

    ReadNumber frequency, speedOfSound;
    Array array = NewArrayFromFile(opt.arrayFile, &frequency);
    if (opt.oneElementCalc)
        array.AddElement(0, 0, 0);
    else
        array.AddElementsFromFile(opt.elementsFile);
    if (opt.offel) array.RemoveElementsByIDs(opt.elementsOffFile);
    // Every mode but the exact on-axis solution sums over the elements.
    if (opt.mode != "exactSolutionZ")
        array.RequireElementsLeft(opt.oneElementCalc ? opt.arrayFile : opt.elementsFile, opt.elementsOffFile);
    Medium medium = NewMediumFromFile(opt.mediumFile, &speedOfSound);
    RequireWaveNumber(frequency, speedOfSound);
    Field calcField = NewGridFromFile(opt.gridCalcFile);

    // Only the main-maximum scan writes normalised binary files.
    bool normalize = false;
    OutFile seriesTable; // the side-max table of a series, completed before the done marker
    if (opt.mode == "calc") {
        const Point focus = array.SetFocusFromFile(opt.focusFile);
        AnalytCalcPressureField(calcField, opt.procNum, array, medium, true);
        RequireFiniteField(calcField, array, medium, FieldFocus::point(focus.X, focus.Y, focus.Z));
        normalize = false;
    } else if (opt.mode == "numCalc") {
        // All elements in phase: the focus file is not read.
        NumericCalcPressureField(calcField, opt.procNum, array, medium, 1000, true);
        RequireFiniteField(calcField, array, medium, FieldFocus::inPhase());
        normalize = false;
    } else if (opt.mode == "exactSolutionZ") {
        CalcExactSolutionOnZ(calcField, array, medium);
        RequireFiniteField(calcField, array, medium, FieldFocus::inPhase());
        normalize = false;
    } else if (opt.mode == "scan-main") {
        // The calculation grid holds the focus positions.
        calcField.AnalytScanFocusForMainMaxes(array, medium);
        // With -genbin the binary files hold the moduli divided by the largest one.
        RequireFiniteField(calcField, array, medium, FieldFocus::eachNode(), opt.genbin);
        normalize = true;
    } else if (opt.mode == "scan-side") {
        // Each of the scan's fields is guarded as it is computed, and so is the
        // ratio it gives (see scanFocusForSideMaxes).
        Field scanField = NewGridFromFile(opt.gridScanFile);
        calcField.AnalytScanFocusForSideMaxes(opt.procNum, scanField, array, medium);
        normalize = false;
    } else if (opt.mode == "multY" || opt.mode == "multZ" || opt.mode == "multYZ") {
        Field multField = NewGridFromFile(opt.multGridFile);
        RequireSeriesSteps(opt.mode, multField, opt.multGridFile);
        seriesTable = RunFocusSeries(opt.mode, calcField, multField, opt.procNum, array, medium);
        if (opt.mode != "multY") { // no common end after these two series
            finishOutputs(seriesTable);
            return kExitDone;
        }
    }

    if (opt.genbin) calcField.PrintAbsFieldBinary(normalize);
    if (opt.gengob) calcField.DumpField();
    calcField.PrintAbsFieldTxtLumo();
    finishOutputs(seriesTable);
    if (opt.doneMark) createDoneMark();
    return kExitDone;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ovik::ParsedFlags parsed = ovik::parseFlags(args);
    if (!parsed.ok) {
        std::string program = argc > 0 ? argv[0] : "pondrix";
        if (size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
        // The complaint quotes what was given, and the listing names the program
        // as it was started: both free text, shown safe like every console line.
        if (!parsed.complaint.empty()) std::fprintf(stderr, "%s\n", ovik::safeText(parsed.complaint).c_str());
        std::fputs(ovik::usageText(ovik::safeText(program)).c_str(), stderr);
        return ovik::kExitBadOptions;
    }
    ovik::installTerminationCleanup();
    // Past a file-size limit a write then fails (EFBIG) and the run ends like
    // one on a full disk, instead of being killed with its temporary files left.
    std::signal(SIGXFSZ, SIG_IGN);
    int code;
    try {
        code = run(parsed.options);
    } catch (const ovik::RunError &e) {
        ovik::sayText(e.console() + "\n");
        ovik::logText(e.log());
        code = e.exitCode();
    } catch (const std::bad_alloc &) {
        ovik::report(ovik::msg::kOutOfMemory);
        code = ovik::kExitNotWritten;
    } catch (const std::exception &e) {
        ovik::report(ovik::msg::kRunFailed, {e.what()});
        code = ovik::kExitNotWritten;
    }
    ovik::closeLog();
    ovik::unlockOutDir();
    return code;
}
