#include "quality/quality_shows.h"

#include "wizard/calculator_process.h"
#include "files/field_file_reading.h"
#include "region/field_run.h"
#include "plots/quality_plot_frame.h"
#include "files/read_from_file_main_max.h"
#include "files/read_maximum.h"
#include "results/result_main_and_side_wnd.h"
#include "results/result_wnd_qual.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <cmath>
#include <cstdlib>

namespace {

const char *const kMainNotDone =
    "Оценка качества поля по главным максимумам не была произведена! Повторите оценку.";
const char *const kSideNotDone =
    "Оценка качества поля по побочным максимумам не была произведена! Повторите оценку.";
const char *const kBothNotDone =
    "Оценка качества поля по главным и побочным максимумам не была произведена! Повторите оценку.";
const char *const kDifferentPlanes =
    "Невозможно совместить контуры для главных и побочных максимумов, полученые в разных плоскостях!";
const char *const kNoCommonPoints =
    "Области оценки качества поля для главных и побочных максимумов не имеют общих точек!";
const char *const kMainMismatch = "Результат оценки качества поля по главным максимумам не соответствует "
                                  "параметрам последнего расчета! Повторите оценку.";
const char *const kSideMismatch = "Результат оценки качества поля по побочным максимумам не соответствует "
                                  "параметрам последнего расчета! Повторите оценку.";
const char *const kMainNoResult = "Оценка качества поля по главным максимумам не дала результата: давление в "
                                  "фокусе равно нулю во всех точках! Проверьте параметры и повторите оценку.";
const char *const kSideNoResult = "Оценка качества поля по побочным максимумам не дала результата: главный "
                                  "максимум поля равен нулю во всех точках! Проверьте параметры и повторите "
                                  "оценку.";
const char *const kMainMaximumUnreadable = "Не удалось прочитать максимальное значение результата оценки "
                                           "качества поля по главным максимумам! Повторите оценку.";
const char *const kMainDamaged =
    "Файл результата оценки качества поля по главным максимумам поврежден:\n%1\nПовторите оценку.";
const char *const kSideDamaged =
    "Файл результата оценки качества поля по побочным максимумам поврежден:\n%1\nПовторите оценку.";
// Before the notes of both calculators when neither estimation was made.
const char *const kMainNotePrefix = "По главным максимумам. ";
const char *const kSideNotePrefix = "По побочным максимумам. ";

enum class Kind { Main, Side };

QString workFile(const QString &relative)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
}

QString folderOf(Kind kind)
{
    return workFile(kind == Kind::Main ? QStringLiteral("main_max") : QStringLiteral("side_max"));
}

// The calculator creates the marker after all its outputs, and every run removes it first.
bool estimationDone(Kind kind)
{
    QFile marker(folderOf(kind) + QStringLiteral("/calcdone"));
    return marker.open(QIODevice::ReadOnly | QIODevice::Text);
}

bool refuse(const QualityShowRequest &r, const QString &text)
{
    showError(r.window, text);
    return false;
}

bool refuse(const QualityShowRequest &r, const char *text)
{
    return refuse(r, QString::fromUtf8(text));
}

bool refuseDamaged(const QualityShowRequest &r, const char *text, const QString &file)
{
    return refuse(r, QString::fromUtf8(text).arg(QDir::toNativeSeparators(file)));
}

// The path of the binary result of a kind on the window's plane.
QString resultPath(Kind kind, bool axial)
{
    const WizardState &w = wizard;
    if (kind == Kind::Main)
        return axial ? w.name_of_file_main_max_axial : w.name_of_file_main_max_poper;
    return axial ? w.name_of_file_side_max_axial : w.name_of_file_side_max_poper;
}

// The binary result of a kind on the window's plane, read with the counts
// recorded by the last run of that kind.
VDOUB3 readResult(Kind kind, bool axial, FieldFileCheck &check)
{
    const WizardState &w = wizard;
    return kind == Kind::Main
               ? read_from_file_main_max(resultPath(kind, axial), w.Nx_G_qual_main, w.Ny_G_qual_main, axial, &check)
               : read_from_file_main_max(resultPath(kind, axial), w.Nx_G_qual_side, w.Ny_G_qual_side, axial, &check);
}

// A file of the run's counts that does not hold them whole, or whose nodes are
// not where the calculator placed them for that run, is damaged: it would only
// give a plot that cannot be read.
bool wholeAndInPlace(Kind kind, const FieldFileCheck &check, const VDOUB3 &z)
{
    return check.matched && field_run::coordinatesSound(folderOf(kind), z, field_file::kBinaryTolerance);
}

// What the label shows of the main estimation: its largest value, from the header
// of its text result, and where the largest node of its binary result lies.
struct MainLabel {
    double Maxi = 0;
    double x = 0, y = 0; // XF_max_pos, YF_max_pos
};

// Checks the main-maximum result of the window's plane and finds its label values.
bool checkMainResult(const QualityShowRequest &r, MainLabel &label)
{
    FieldFileCheck check;
    const VDOUB3 z = readResult(Kind::Main, r.axial, check);
    if (!check.sizesMatched)
        return refuse(r, kMainMismatch);
    // The pressure reached at every focus position: always a finite number.
    if (!wholeAndInPlace(Kind::Main, check, z) || !field_file::valuesFinite(z))
        return refuseDamaged(r, kMainDamaged, resultPath(Kind::Main, r.axial));
    int ix = 0, iy = 0;
    if (!quality_plot::hasFinitePositiveValue(z) || !findMainMaximum(z, ix, iy))
        return refuse(r, kMainNoResult);
    const QString text = workFile(QStringLiteral("main_max/") + wizard.file_to_calc_field_in_max);
    FieldFileCheck textCheck;
    label.Maxi = read_maximum(text, &textCheck);
    if (!textCheck.matched)
        return refuse(r, kMainMaximumUnreadable);
    if (!std::isfinite(label.Maxi))
        return refuseDamaged(r, kMainDamaged, text);
    label.x = z[0][ix][iy];
    label.y = z[1][ix][iy];
    return true;
}

bool checkSideResult(const QualityShowRequest &r)
{
    FieldFileCheck check;
    const VDOUB3 z = readResult(Kind::Side, r.axial, check);
    if (!check.sizesMatched)
        return refuse(r, kSideMismatch);
    if (!wholeAndInPlace(Kind::Side, check, z))
        return refuseDamaged(r, kSideDamaged, resultPath(Kind::Side, r.axial));
    // The calculator writes NaN for the ratio 0 / 0 of a field that is zero
    // everywhere, and then at every focus position alike (steering changes only
    // the phases); anything else not finite is damage.
    if (field_file::valuesAllNaN(z) || !quality_plot::hasFiniteValue(z))
        return refuse(r, kSideNoResult);
    if (!field_file::valuesFinite(z))
        return refuseDamaged(r, kSideDamaged, resultPath(Kind::Side, r.axial));
    return true;
}

void setQuantity(int index)
{
    if (index == 0) {
        wizard.is_press_qual = true;
        wizard.is_intens_qual = false;
    } else if (index == 1) {
        wizard.is_press_qual = false;
        wizard.is_intens_qual = true;
    }
}

// Writes the main maximum's place and returns the value the label shows.
double applyMainLabel(const MainLabel &label)
{
    wizard.XF_max_pos = label.x;
    wizard.YF_max_pos = label.y;
    return wizard.is_intens_qual ? label.Maxi * label.Maxi : label.Maxi;
}

void placeAndShow(QWidget *w)
{
    const int x = 100 + std::rand() % 10;
    const int y = 100 + std::rand() % 10;
    w->setGeometry(x, y, w->width(), w->height());
    w->show();
}

Result_Wnd_qual *showSingle(const QualityShowRequest &r, Kind kind)
{
    // Before the marker is looked for: a calculator that ends after this has left its marker by then.
    const QString note = calculator::endNote(folderOf(kind));
    if (!estimationDone(kind)) {
        refuse(r, field_run::notDoneText(QString::fromUtf8(kind == Kind::Main ? kMainNotDone : kSideNotDone), note));
        return nullptr;
    }
    MainLabel label;
    if (kind == Kind::Main ? !checkMainResult(r, label) : !checkSideResult(r))
        return nullptr;

    setQuantity(r.quantityIndex);
    wizard.is_side = kind == Kind::Side;
    wizard.contourLevels = kind == Kind::Main ? r.mainLevels : r.sideLevels;
    (kind == Kind::Main ? wizard.contourLevels_main : wizard.contourLevels_side) = wizard.contourLevels;

    auto *wnd = new Result_Wnd_qual(nullptr, r.G);
    wnd->SetType(r.axial);
    // The field-calculation region of both planes (the other plane's from WizardState)
    // and the focus-shift region of the estimation shown, on the window's plane only.
    const WizardState &w = wizard;
    const AxialRegion calcA = r.axial ? r.calcAxial
                                      : AxialRegion{w.zminpr, w.phipr, int(w.Nzpr), int(w.Nrpr), w.drpr, w.dzpr};
    const TransverseRegion calcT =
        r.axial ? TransverseRegion{w.zop, w.rxp, w.ryp, w.Nxp, w.Nyp, w.dxp, w.dyp} : r.calcTransverse;
    const AxialRegion qa = r.axial ? (kind == Kind::Main ? r.mainAxial : r.sideAxial) : AxialRegion{};
    const TransverseRegion qt =
        r.axial ? TransverseRegion{} : (kind == Kind::Main ? r.mainTransverse : r.sideTransverse);
    wnd->SetData(calcA.Zminpr, calcA.Phipr, calcA.FNzpr, calcA.FNrpr, calcA.Drpr, calcA.Dzpr, calcT.Zop,
                 calcT.Rxp, calcT.Ryp, calcT.FNxp, calcT.FNyp, calcT.Dxp, calcT.Dyp, qa.Zminpr, qa.Phipr,
                 qa.FNzpr, qa.FNrpr, qa.Drpr, qa.Dzpr, qt.Zop, qt.Rxp, qt.Ryp, qt.FNxp, qt.FNyp, qt.Dxp,
                 qt.Dyp);
    if (kind == Kind::Main)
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
    return showSingle(request, Kind::Main);
}

Result_Wnd_qual *showSideResult(const QualityShowRequest &request)
{
    return showSingle(request, Kind::Side);
}

Result_Main_and_Side_wnd *showCombinedResult(const QualityShowRequest &r)
{
    const QString mainNote = calculator::endNote(folderOf(Kind::Main));
    const QString sideNote = calculator::endNote(folderOf(Kind::Side));
    const bool mainDone = estimationDone(Kind::Main);
    if (!mainDone && estimationDone(Kind::Side)) {
        refuse(r, field_run::notDoneText(QString::fromUtf8(kMainNotDone), mainNote));
        return nullptr;
    }
    if (mainDone && !estimationDone(Kind::Side)) {
        refuse(r, field_run::notDoneText(QString::fromUtf8(kSideNotDone), sideNote));
        return nullptr;
    }
    if (!mainDone) {
        QString text = QString::fromUtf8(kBothNotDone);
        if (!mainNote.isEmpty())
            text = field_run::notDoneText(text, QString::fromUtf8(kMainNotePrefix) + mainNote);
        if (!sideNote.isEmpty())
            text = field_run::notDoneText(text, QString::fromUtf8(kSideNotePrefix) + sideNote);
        refuse(r, text);
        return nullptr;
    }
    if (r.axial ? r.mainAxial.Phipr != r.sideAxial.Phipr : r.mainTransverse.Zop != r.sideTransverse.Zop) {
        refuse(r, kDifferentPlanes);
        return nullptr;
    }
    if (r.axial) {
        const AxialRegion &m = r.mainAxial;
        const AxialRegion &s = r.sideAxial;
        if (!RectIntersection(m.Zminpr, m.Zminpr + (m.FNzpr - 1) * m.Dzpr, (1 - m.FNrpr) * m.Drpr,
                              (m.FNrpr - 1) * m.Drpr, s.Zminpr, s.Zminpr + (s.FNzpr - 1) * s.Dzpr,
                              (1 - s.FNrpr) * s.Drpr, (s.FNrpr - 1) * s.Drpr)) {
            refuse(r, kNoCommonPoints);
            return nullptr;
        }
    }
    MainLabel label;
    if (!checkMainResult(r, label) || !checkSideResult(r))
        return nullptr;

    setQuantity(r.quantityIndex);
    wizard.contourLevels_main = r.mainLevels;
    wizard.contourLevels_side = r.sideLevels;

    auto *wnd = new Result_Main_and_Side_wnd(nullptr, r.axial);
    wnd->SetType(r.axial);
    if (r.axial) {
        const AxialRegion &c = r.calcAxial, &m = r.mainAxial, &s = r.sideAxial;
        wnd->SetData_prodol(c.Zminpr, c.Phipr, c.FNzpr, c.FNrpr, c.Drpr, c.Dzpr, m.Zminpr, m.Phipr, m.FNzpr,
                            m.FNrpr, m.Drpr, m.Dzpr, s.Zminpr, s.Phipr, s.FNzpr, s.FNrpr, s.Drpr, s.Dzpr);
    } else {
        const TransverseRegion &c = r.calcTransverse, &m = r.mainTransverse, &s = r.sideTransverse;
        wnd->SetData_poper(c.Zop, c.Rxp, c.Ryp, c.FNxp, c.FNyp, c.Dxp, c.Dyp, m.Zop, m.Rxp, m.Ryp, m.FNxp,
                           m.FNyp, m.Dxp, m.Dyp, s.Zop, s.Rxp, s.Ryp, s.FNxp, s.FNyp, s.Dxp, s.Dyp);
    }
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
