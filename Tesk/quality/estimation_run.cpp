#include "quality/estimation_run.h"

#include "quality/RectIn.h"
#include "wizard/calculator_process.h"
#include "region/field_run.h"
#include "files/grid.h"
#include "wizard/input_set.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCoreApplication>

#include <memory>

namespace estimation_run {

namespace {

// What tells the planes apart.
struct PlaneRules {
    const char *firstLetter;  // axis letters in the check messages
    const char *secondLetter;
    bool stepsSecondFirst;    // the zero-step checks: r before z, x before y
    bool scanGridFirst;       // which grid file is written first
    const char *binaryName;   // the result files the calculator writes
    const char *textName;
};
const PlaneRules kAxial = {"z", "r", true, false, "AbsField_YZ.bin", "AbsField_YZ.txt"};
const PlaneRules kTransverse = {"x", "y", false, true, "AbsField_XY.bin", "AbsField_XY.txt"};

const PlaneRules &rulesOf(Plane plane)
{
    return plane == Plane::Axial ? kAxial : kTransverse;
}

// What tells the kinds apart (the members of the windows are set by their slots).
struct KindRules {
    const char *folder;
    QString WizardState::*resultPath;
    int WizardState::*nx;
    int WizardState::*ny;
};
KindRules kindRules(Plane plane, Kind kind)
{
    const bool axial = plane == Plane::Axial;
    if (kind == Kind::Main)
        return {"main_max", axial ? &WizardState::name_of_file_main_max_axial : &WizardState::name_of_file_main_max_poper,
                &WizardState::Nx_G_qual_main, &WizardState::Ny_G_qual_main};
    return {"side_max", axial ? &WizardState::name_of_file_side_max_axial : &WizardState::name_of_file_side_max_poper,
            &WizardState::Nx_G_qual_side, &WizardState::Ny_G_qual_side};
}

// A region as the calculator's grid file holds it.
input_set::GridLines gridLines(Plane plane, const Region &r)
{
    if (plane == Plane::Axial)
        return input_set::axialGrid(r.second.count, r.first.count, r.second.hi(), r.first.min, r.second.step,
                                    r.first.step);
    return input_set::transverseGrid(r.plane, r.first.count, r.second.count, r.first.hi(), r.second.hi(),
                                     r.first.step, r.second.step);
}

QString fewPoints(const char *region, const char *letter)
{
    return QStringLiteral("%1 не может быть задана менее, чем двумя точками по %2")
        .arg(QString::fromUtf8(region), QLatin1String(letter));
}

QString zeroStep(const char *letter)
{
    return QStringLiteral("Невозможен нулевой шаг по %1!").arg(QLatin1String(letter));
}

} // namespace

double Axis::lo() const
{
    return fromCentre ? -(count - 1) * step : min;
}

double Axis::hi() const
{
    return fromCentre ? (count - 1) * step : min + (count - 1) * step;
}

int Axis::nodes() const
{
    return fromCentre ? int(2 * count - 1) : int(count);
}

QString folderOf(Kind kind)
{
    return QCoreApplication::applicationDirPath() + (kind == Kind::Main ? "/main_max" : "/side_max");
}

QString regionFault(Plane plane, const Region &field, const Region &shift)
{
    const PlaneRules &p = rulesOf(plane);
    const char *fieldName = "Область расчета поля";
    const char *shiftName = "Область смещения фокуса";
    if (field.first.count <= 1)
        return fewPoints(fieldName, p.firstLetter);
    if (field.second.count <= 1)
        return fewPoints(fieldName, p.secondLetter);
    if (shift.first.count <= 1)
        return fewPoints(shiftName, p.firstLetter);
    if (shift.second.count <= 1)
        return fewPoints(shiftName, p.secondLetter);
    if (!RectIn(field.first.lo(), field.first.hi(), field.second.lo(), field.second.hi(), shift.first.lo(),
                shift.first.hi(), shift.second.lo(), shift.second.hi()))
        return QStringLiteral("Область смещения фокуса должна находиться внутри области расчета поля!");
    const Axis Region::*steps[2] = {&Region::first, &Region::second};
    const char *letters[2] = {p.firstLetter, p.secondLetter};
    const int order[2] = {p.stepsSecondFirst ? 1 : 0, p.stepsSecondFirst ? 0 : 1};
    for (int i : order)
        if ((field.*steps[i]).step == 0 || (shift.*steps[i]).step == 0)
            return zeroStep(letters[i]);
    return {};
}

Outcome run(QWidget *window, Plane plane, Kind kind, const Region &field, const Region &shift)
{
    const PlaneRules &p = rulesOf(plane);
    const KindRules k = kindRules(plane, kind);
    const QString folder = folderOf(kind);
    if (field_run::refusedWhileBusy(window, folder))
        return {};

    const input_set::GridFile calc = {QStringLiteral("grid_calc.txt"), gridLines(plane, shift)};
    const input_set::GridFile scan = {QStringLiteral("grid_scan.txt"), gridLines(plane, field)};
    const double angle = plane == Plane::Axial ? input_set::planeAngle(field.plane) : 0.0;
    QString error = input_set::write(folder, wizard, angle, p.scanGridFirst ? QList{scan, calc} : QList{calc, scan});
    if (!error.isEmpty()) {
        showError(window, error);
        return {};
    }
    wizard.file_to_calc_qual = QLatin1String(p.binaryName);
    wizard.file_to_calc_field_in_max = QLatin1String(p.textName);
    wizard.*k.resultPath = folder + QLatin1Char('/') + wizard.file_to_calc_qual;

    error = regionFault(plane, field, shift);
    if (!error.isEmpty()) {
        showError(window, error);
        return {};
    }
    // From here on the attempt counts: what it leaves must not pass for a result,
    // nor an earlier run's log for this run's.
    error = field_run::removeFiles(folder, {QStringLiteral("calcdone"), QStringLiteral("log.txt"),
                                            QStringLiteral("AbsField_XY.bin"), QStringLiteral("AbsField_YZ.bin"),
                                            QStringLiteral("AbsField_XY.txt"), QStringLiteral("AbsField_YZ.txt"),
                                            QStringLiteral("side_maxes.txt")});
    if (error.isEmpty())
        error = calculator::start(folder, folder + QStringLiteral("/Pondrix.sh"));
    if (!error.isEmpty()) {
        showError(window, error);
        return {true, nullptr};
    }
    field_run::recordStartedGrid(folder, calc.lines);
    field_run::showWaitNotice(window);

    auto g = std::make_unique<Grid>(shift.first.nodes(), shift.second.nodes(), shift.first.step, shift.second.step,
                                    shift.first.lo(), shift.first.hi(), shift.second.lo(), shift.second.hi());
    wizard.Nx_G_qual = g->Nx;
    wizard.Ny_G_qual = g->Ny;
    wizard.*k.nx = g->Nx;
    wizard.*k.ny = g->Ny;
    return {true, std::move(g)};
}

} // namespace estimation_run
