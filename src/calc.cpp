// Pondrix: one run from the command line to the result files. Options, output
// folder and log, the inputs in their fixed order, one mode, then the result
// files and the done marker. Exit code 0 after a run, 1 after a rejected input
// file, 2 for a bad command line.

#include "ovik/analytic_calc.h"
#include "ovik/array.h"
#include "ovik/exact_solution.h"
#include "ovik/field.h"
#include "ovik/focus_scan.h"
#include "ovik/input.h"
#include "ovik/log.h"
#include "ovik/numeric_calc.h"
#include "ovik/options.h"
#include "ovik/outdir.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The empty file that tells the wizard the run is over; in the current folder,
// after every result file. Its own failure is not reported.
void createDoneMark() {
    if (std::FILE *f = std::fopen("calcdone", "wb")) std::fclose(f);
}

int run(const ovik::Options &opt) {
    using namespace ovik;
    if (opt.gendir)
        GenerateOutDirAndRedirectLog(opt.workFolder);
    else
        SetOutDirAndRedirectLog(opt.workFolder);

    Array array = NewArrayFromFile(opt.arrayFile);
    if (opt.oneElementCalc)
        array.AddElement(0, 0, 0);
    else
        array.AddElementsFromFile(opt.elementsFile);
    if (opt.offel) array.RemoveElementsByIDs(opt.elementsOffFile);
    Medium medium = NewMediumFromFile(opt.mediumFile);
    Field calcField = NewGridFromFile(opt.gridCalcFile);

    // Only the main-maximum scan writes normalised binary files.
    bool normalize = false;
    OutFile seriesTable; // the side-max table of multY, closed after the done marker
    if (opt.mode == "calc") {
        array.SetFocusFromFile(opt.focusFile);
        AnalytCalcPressureField(calcField, opt.procNum, array, medium, true);
        normalize = false;
    } else if (opt.mode == "numCalc") {
        // All elements in phase: the focus file is not read.
        NumericCalcPressureField(calcField, opt.procNum, array, medium, 1000, true);
        normalize = false;
    } else if (opt.mode == "exactSolutionZ") {
        CalcExactSolutionOnZ(calcField, array, medium);
        normalize = false;
    } else if (opt.mode == "scan-main") {
        // The calculation grid holds the focus positions.
        calcField.AnalytScanFocusForMainMaxes(array, medium);
        normalize = true;
    } else if (opt.mode == "scan-side") {
        Field scanField = NewGridFromFile(opt.gridScanFile);
        calcField.AnalytScanFocusForSideMaxes(opt.procNum, scanField, array, medium);
        normalize = false;
    } else if (opt.mode == "multY" || opt.mode == "multZ" || opt.mode == "multYZ") {
        Field multField = NewGridFromFile(opt.multGridFile);
        seriesTable = RunFocusSeries(opt.mode, calcField, multField, opt.procNum, array, medium);
        if (opt.mode != "multY") return 0; // no common end after these two series
    }
    // Any other mode computes nothing: the all-zero grid is written as it is.

    if (opt.genbin) calcField.PrintAbsFieldBinary(normalize);
    if (opt.gengob) calcField.DumpField();
    calcField.PrintAbsFieldTxtLumo();
    if (opt.doneMark) createDoneMark();
    seriesTable.close();
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    ovik::ParsedFlags parsed = ovik::parseFlags(args);
    if (!parsed.ok) {
        std::string program = argc > 0 ? argv[0] : "pondrix";
        if (size_t slash = program.rfind('/'); slash != std::string::npos) program.erase(0, slash + 1);
        if (!parsed.complaint.empty()) std::fprintf(stderr, "%s\n", parsed.complaint.c_str());
        std::fputs(ovik::usageText(program).c_str(), stderr);
        return 2;
    }
    try {
        return run(parsed.options);
    } catch (const ovik::InputError &e) {
        std::string console = e.console();
        if (console.empty() || console.back() != '\n') console += '\n';
        ovik::sayText(console);
        ovik::logText(e.log());
        return 1;
    }
}
