#include "quality/quality_shows.h"

#include "files/field_file_reading.h"
#include "files/read_maximum.h"
#include "plots/quality_plot_frame.h"
#include "plots/result_plot_frame.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_window_look.h"
#include "results/result_wnd_qual.h"
#include "wizard/messages.h"
#include "wizard/quantity.h"
#include "wizard/run_step.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"
#include "wizard/work_folders.h"

#include <QDir>
#include <QPushButton>

#include <cmath>

namespace {

using namespace tesk::msg;

constexpr WorkFolder kMain = WorkFolder::MainMax;
constexpr WorkFolder kSide = WorkFolder::SideMax;

bool refuse(const QualityShowRequest &r, const QString &text)
{
    showError(r.window, text);
    return false;
}

bool refuseDamaged(const QualityShowRequest &r, const QString &text, const QString &file)
{
    return refuse(r, text.arg(QDir::toNativeSeparators(file)));
}

// Reads the result of an estimation (of the flagged plane, as the plot reads it)
// into `z`, with the checks every result passes first: the file opened, of the
// run's counts, and holding them whole with its nodes where the calculator placed
// them for that run (else it is damaged: it would only give a plot that cannot be
// read).
bool readSoundResult(const QualityShowRequest &r, WorkFolder folder, VDOUB3 &z)
{
    const bool main = folder == kMain;
    const QString &damaged = main ? kMainDamaged : kSideDamaged;
    const QString path = estimationResultPath(folder);
    FieldFileCheck check;
    z = readEstimation(folder, &check);
    if (!check.opened)
        return refuse(r, run_step::unopenedText(path, main ? kMainMissing : kSideMissing, damaged));
    if (!check.sizesMatched)
        return refuse(r, main ? kMainMismatch : kSideMismatch);
    if (!check.matched || !run_step::coordinatesSound(folder, z, field_file::kBinaryTolerance))
        return refuseDamaged(r, damaged, path);
    return true;
}

// Whether a quality plot can show the estimation's result in the chosen
// quantity, after the steps the plots take: values squared for intensity,
// coordinates in cm.
bool showable(VDOUB3 z, QualityQuantity q)
{
    quality_plot::toShownQuantity(z, q);
    scaleCoordinatesToCm(z);
    return plottable(z, gridOfResult(z, 0, 0));
}

// What the label shows of the main estimation: its largest value, from the header
// of its text result, and where the largest node of its binary result lies.
struct MainLabel {
    double Maxi = 0;
    double x = 0, y = 0; // XF_max_pos, YF_max_pos
};

// Checks the main-maximum result (of the flagged plane, as the plot reads it)
// and finds its label values.
bool checkMainResult(const QualityShowRequest &r, MainLabel &label)
{
    VDOUB3 z;
    if (!readSoundResult(r, kMain, z))
        return false;
    const QString path = estimationResultPath(kMain);
    // The pressure reached at every focus position: a modulus, never below 0.
    if (!field_file::valuesAreModuli(z))
        return refuseDamaged(r, kMainDamaged, path);
    int ix = 0, iy = 0;
    if (!quality_plot::hasFinitePositiveValue(z) || !findMainMaximum(z, ix, iy))
        return refuse(r, kMainNoResult);
    const QString text = workFilePath(kMain, wizard.file_to_calc_field_in_max);
    FieldFileCheck textCheck;
    label.Maxi = read_maximum(text, &textCheck);
    if (!textCheck.opened)
        return refuse(r, run_step::unopenedText(text, kMainMissing, kMainDamaged));
    if (!textCheck.matched)
        return refuse(r, kMainMaximumUnreadable);
    // The largest modulus of the field.
    if (!std::isfinite(label.Maxi) || label.Maxi < 0)
        return refuseDamaged(r, kMainDamaged, text);
    const QualityQuantity quantity = qualityQuantityAfter(r.quantityIndex);
    if (!showable(z, quantity))
        return refuseDamaged(r, kMainTooLarge, path);
    if (quantity == QualityQuantity::Intensity && !std::isfinite(label.Maxi * label.Maxi))
        return refuseDamaged(r, kMainTooLarge, text);
    label.x = z[0][ix][iy];
    label.y = z[1][ix][iy];
    return true;
}

bool checkSideResult(const QualityShowRequest &r)
{
    VDOUB3 z;
    if (!readSoundResult(r, kSide, z))
        return false;
    const QString path = estimationResultPath(kSide);
    // A map of NaN alone is the ratio 0 / 0 of a field that is zero everywhere,
    // at every focus position alike (steering changes only the phases): no
    // result. Pondrix refuses such a field (exit 1) and writes no map, but the
    // file read here need not be one it wrote, so it is told as no result all
    // the same. Anything else that is not a ratio of moduli is damage.
    if (field_file::valuesAllNaN(z) || !quality_plot::hasFiniteValue(z))
        return refuse(r, kSideNoResult);
    if (!field_file::valuesAreModuli(z))
        return refuseDamaged(r, kSideDamaged, path);
    if (!showable(z, qualityQuantityAfter(r.quantityIndex)))
        return refuseDamaged(r, kSideTooLarge, path);
    return true;
}

// Writes the main maximum's place and returns the value the label shows.
double applyMainLabel(const MainLabel &label)
{
    wizard.XF_max_pos = label.x;
    wizard.YF_max_pos = label.y;
    return chosenQualityQuantity() == QualityQuantity::Intensity ? label.Maxi * label.Maxi : label.Maxi;
}

void placeAndShow(QWidget *w)
{
    placeResultWindow(w);
    w->show();
}

Result_Wnd_qual *showSingle(const QualityShowRequest &r, WorkFolder folder)
{
    const bool main = folder == kMain;
    const QString gone = run_step::folderGoneText(folder);
    if (!gone.isEmpty()) {
        refuse(r, gone);
        return nullptr;
    }
    // Before the marker is looked for: a calculator that ends after this has left its marker by then.
    const QString note = run_step::endNote(folder);
    if (!isDone(folder)) {
        refuse(r, run_step::notDoneText(main ? kMainNotDone : kSideNotDone, note));
        return nullptr;
    }
    MainLabel label;
    if (main ? !checkMainResult(r, label) : !checkSideResult(r))
        return nullptr;

    setQualityQuantity(r.quantityIndex);
    wizard.is_side = !main;
    wizard.contourLevels = main ? r.mainLevels : r.sideLevels;
    (main ? wizard.contourLevels_main : wizard.contourLevels_side) = wizard.contourLevels;

    auto *wnd = new Result_Wnd_qual(nullptr, r.G);
    wnd->setRegion(r.regions.shift(folder));
    if (main)
        wnd->Axes_Title(wizard.file_to_calc_qual, applyMainLabel(label), wizard.contourLevels, false);
    else
        wnd->Axes_Title(QString(), 0, wizard.contourLevels, true);
    placeAndShow(wnd);
    return wnd;
}

} // namespace

bool RectIntersection(double zmin1, double zmax1, double rmin1, double rmax1, double zmin2, double zmax2,
                      double rmin2, double rmax2)
{
    return zmin2 < zmax1 && rmin1 < rmax2 && zmin1 < zmax2 && rmin2 < rmax1;
}

bool findMainMaximum(const VDOUB3 &z, int &ix_max, int &iy_max)
{
    bool found = false;
    double best = 0;
    if (z.size() < 3)
        return false;
    for (size_t i = 0; i < z[2].size(); ++i)
        for (size_t j = 0; j < z[2][i].size(); ++j) {
            const double v = z[2][i][j];
            if (std::isfinite(v) && (!found || v > best)) {
                found = true;
                best = v;
                ix_max = int(i);
                iy_max = int(j);
            }
        }
    return found;
}

Result_Wnd_qual *showMainResult(const QualityShowRequest &request)
{
    return showSingle(request, kMain);
}

Result_Wnd_qual *showSideResult(const QualityShowRequest &request)
{
    return showSingle(request, kSide);
}

Result_Main_and_Side_wnd *showCombinedResult(const QualityShowRequest &r)
{
    for (const WorkFolder folder : {kMain, kSide}) {
        const QString gone = run_step::folderGoneText(folder);
        if (!gone.isEmpty()) {
            refuse(r, gone);
            return nullptr;
        }
    }
    const QString mainNote = run_step::endNote(kMain);
    const QString sideNote = run_step::endNote(kSide);
    const bool mainDone = isDone(kMain);
    if (!mainDone && isDone(kSide)) {
        refuse(r, run_step::notDoneText(kMainNotDone, mainNote));
        return nullptr;
    }
    if (mainDone && !isDone(kSide)) {
        refuse(r, run_step::notDoneText(kSideNotDone, sideNote));
        return nullptr;
    }
    if (!mainDone) {
        QString text = kBothNotDone;
        if (!mainNote.isEmpty())
            text = run_step::notDoneText(text, kMainNotePrefix + mainNote);
        if (!sideNote.isEmpty())
            text = run_step::notDoneText(text, kSideNotePrefix + sideNote);
        refuse(r, text);
        return nullptr;
    }
    // Both runs on one plane: the same azimuth, or the same z0.
    const Region &m = r.regions.main;
    const Region &s = r.regions.side;
    if (m.at != s.at) {
        refuse(r, kDifferentPlanes);
        return nullptr;
    }
    if (planeTraits(r.regions.plane).overlapChecked &&
        !RectIntersection(m.first.lo(), m.first.hi(), m.second.lo(), m.second.hi(), s.first.lo(), s.first.hi(),
                          s.second.lo(), s.second.hi())) {
        refuse(r, kNoCommonPoints);
        return nullptr;
    }
    MainLabel label;
    if (!checkMainResult(r, label) || !checkSideResult(r))
        return nullptr;

    setQualityQuantity(r.quantityIndex);
    wizard.contourLevels_main = r.mainLevels;
    wizard.contourLevels_side = r.sideLevels;

    auto *wnd = new Result_Main_and_Side_wnd(nullptr, r.regions.plane == Plane::Axial);
    wnd->setRegions(m, s);
    wnd->Axes_Title(applyMainLabel(label));
    placeAndShow(wnd);
    return wnd;
}

void offerShows(const QualityShowButtons &buttons, bool mainReady, bool sideReady)
{
    buttons.main->setEnabled(mainReady);
    buttons.side->setEnabled(sideReady);
    buttons.both->setEnabled(mainReady && sideReady);
}
