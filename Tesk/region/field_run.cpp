#include "region/field_run.h"

#include "wizard/calculator_process.h"
#include "files/grid.h"
#include "wizard/input_set.h"
#include "files/read_from_file.h"
#include "results/result_wnd.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstdlib>
#include <memory>

namespace field_run {

namespace {

const QString kWaitText = QStringLiteral("Нажимте ОК по окончании работы программы расчета");
const QString kNotDoneText = QStringLiteral("Расчет поля не был произведен. Повторите расчет.");
const QString kDamagedText = QStringLiteral("Файл результата расчета поля поврежден:\n%1\nПовторите расчет.");
const QString kBusyText = QStringLiteral(
    "Программа расчета еще выполняет предыдущий расчет поля. Дождитесь его окончания и "
    "повторите запуск.");

// What the calculator of a field calculation leaves in calc; all of it goes
// before a new start, so an earlier result (or an earlier run's log) is never
// taken for the new one.
const char *const kDoneMarker = "calcdone";
const char *const kLog = "log.txt";
const char *const kTransverseResult = "AbsField_XY.txt";
const char *const kAxialResult = "AbsField_YZ.txt";
const char *const kScript = "calc.sh";

QString calcFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/calc");
}

QString inCalc(const char *name)
{
    return calcFolder() + QLatin1Char('/') + QLatin1String(name);
}

// The calculation grid of the tab's region as grid_calc.txt holds it.
input_set::GridLines gridLines(Plane plane)
{
    const WizardState &w = wizard;
    return plane == Plane::Axial
        ? input_set::axialGrid(w.Nrpr, w.Nzpr, w.rpr, w.zminpr, w.drpr, w.dzpr)
        : input_set::transverseGrid(w.zop, w.Nxp, w.Nyp, w.rxp, w.ryp, w.dxp, w.dyp);
}

// The tab's input set into calc; on success file_to_calc names the result
// file the calculator will write for it.
QString writeInputSet(Plane plane)
{
    const WizardState &w = wizard;
    const bool axial = plane == Plane::Axial;
    const input_set::GridLines grid = gridLines(plane);
    const double angle = axial ? input_set::planeAngle(w.phipr) : 0.0;
    const QString error =
        input_set::write(calcFolder(), w, angle, {{QStringLiteral("grid_calc.txt"), grid}});
    if (error.isEmpty())
        wizard.file_to_calc = inCalc(axial ? kAxialResult : kTransverseResult);
    return error;
}

// The first failing check of the tab's region, or empty: both counts, then both
// steps, in the plane's order of axes (x, y; r, z).
QString regionFault(Plane plane)
{
    const WizardState &w = wizard;
    struct Axis {
        double count;
        double step;
        const char *name;
    };
    const bool transverse = plane == Plane::Transverse;
    const Axis axes[2] = {transverse ? Axis{w.Nxp, w.dxp, "x"} : Axis{w.Nrpr, w.drpr, "r"},
                          transverse ? Axis{w.Nyp, w.dyp, "y"} : Axis{w.Nzpr, w.dzpr, "z"}};
    for (const Axis &a : axes)
        if (a.count <= 1)
            return QStringLiteral("Область не может быть задана менее, чем двумя точками по ") +
                   QLatin1String(a.name);
    for (const Axis &a : axes)
        if (a.step == 0)
            return QStringLiteral("Невозможен нулевой шаг по ") + QLatin1String(a.name) + QLatin1Char('!');
    return {};
}

// Removes the done marker, the results and the log of the earlier run.
QString removeOldResult()
{
    return removeFiles(calcFolder(), {QLatin1String(kDoneMarker), QLatin1String(kLog),
                                      QLatin1String(kTransverseResult), QLatin1String(kAxialResult)});
}

std::unique_ptr<Grid> gridOfRegion(Plane plane)
{
    const WizardState &w = wizard;
    if (plane == Plane::Transverse) {
        const double rx = (w.Nxp - 1) * w.dxp;
        const double ry = (w.Nyp - 1) * w.dyp;
        return std::make_unique<Grid>(int(2 * w.Nxp - 1), int(2 * w.Nyp - 1), w.dxp, w.dyp, -rx, rx,
                                      -ry, ry);
    }
    const double r = (w.Nrpr - 1) * w.drpr;
    return std::make_unique<Grid>(int(w.Nzpr), int(2 * w.Nrpr - 1), w.dzpr, w.drpr, w.zminpr,
                                  w.zmaxpr, -r, r);
}

QHash<QString, input_set::GridLines> &startedGrids()
{
    static QHash<QString, input_set::GridLines> grids;
    return grids;
}

QString folderKey(const QString &folder)
{
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// A number of a grid file as the calculator reads it: the text written for it.
double asWritten(double v)
{
    return input_set::number(v).toDouble();
}

} // namespace

void recordStartedGrid(const QString &folder, const input_set::GridLines &grid)
{
    startedGrids().insert(folderKey(folder), grid);
}

bool startedResultAxes(const QString &folder, field_file::GridAxis &horizontal,
                       field_file::GridAxis &vertical)
{
    const auto found = startedGrids().constFind(folderKey(folder));
    if (found == startedGrids().constEnd())
        return false;
    const input_set::GridLines &g = *found;
    const field_file::GridAxis first{asWritten(g.count1), asWritten(g.min1), asWritten(g.step1)};
    const field_file::GridAxis second{asWritten(g.count2), asWritten(g.min2), asWritten(g.step2)};
    // An "xy" grid lists x then y; a "yz" grid y (across the axis) then z.
    const bool axial = g.type == QLatin1String("yz");
    horizontal = axial ? second : first;
    vertical = axial ? first : second;
    return true;
}

bool coordinatesSound(const QString &folder, const VDOUB3 &z, double tolerance)
{
    field_file::GridAxis horizontal, vertical;
    if (startedResultAxes(folder, horizontal, vertical))
        return field_file::coordinatesFit(z, horizontal, vertical, tolerance);
    return field_file::coordinatesFinite(z);
}

QString removeFiles(const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile f(folder + QLatin1Char('/') + name);
        if (f.exists() && !f.remove())
            return QStringLiteral("Не удалось удалить файл прежнего расчета:\n%1")
                .arg(QDir::toNativeSeparators(f.fileName()));
    }
    return {};
}

QString notDoneText(const QString &sentence, const QString &note)
{
    return note.isEmpty() ? sentence : sentence + QLatin1Char('\n') + note;
}

bool refusedWhileBusy(QWidget *window, const QString &folder)
{
    // A calculator still at work would read half-rewritten inputs and race the
    // new one for the same result files.
    if (!calculator::runningIn(folder))
        return false;
    showError(window, kBusyText);
    return true;
}

void showWaitNotice(QWidget *window)
{
    showNotice(window, kWaitText);
}

void setQuantity(int comboIndex)
{
    wizard.is_dl_press = comboIndex == 0;
    wizard.is_press = comboIndex == 1;
    wizard.is_intens = comboIndex == 2;
    wizard.is_dl_intens = comboIndex == 3;
}

std::unique_ptr<Grid> run(QWidget *window, Plane plane)
{
    if (refusedWhileBusy(window, calcFolder()))
        return nullptr;
    QString error = writeInputSet(plane);
    if (error.isEmpty())
        error = regionFault(plane);
    if (error.isEmpty())
        error = removeOldResult();
    if (error.isEmpty())
        error = calculator::start(calcFolder(), inCalc(kScript));
    if (!error.isEmpty()) {
        showError(window, error);
        return nullptr;
    }
    recordStartedGrid(calcFolder(), gridLines(plane));
    showWaitNotice(window);

    std::unique_ptr<Grid> g = gridOfRegion(plane);
    wizard.Nx_G = g->Nx;
    wizard.Ny_G = g->Ny;
    return g;
}

void showResult(QWidget *window, Plane plane, Grid *grid, int comboIndex,
                const QStringList &focusTexts)
{
    // Before the marker is looked for: a calculator that ends after this has
    // left its marker by then.
    const QString note = calculator::endNote(calcFolder());
    QFile marker(inCalc(kDoneMarker));
    if (!marker.open(QIODevice::ReadOnly) || !grid) {
        showError(window, notDoneText(kNotDoneText, note));
        return;
    }
    FieldFileCheck check;
    const VDOUB3 z = read_from_file(wizard.file_to_calc, wizard.Nx_G, wizard.Ny_G, &check);
    if (!check.opened) {
        showError(window, kNotDoneText);
        return;
    }
    // The run did happen; a file that does not hold its nodes with finite numbers
    // would only give a plot that cannot be read.
    if (!check.matched || !coordinatesSound(calcFolder(), z, field_file::kTextTolerance) ||
        !field_file::valuesFinite(z)) {
        showError(window, kDamagedText.arg(QDir::toNativeSeparators(wizard.file_to_calc)));
        return;
    }
    setQuantity(comboIndex);

    const WizardState &w = wizard;
    auto *result = new Result_wnd(nullptr, grid);
    result->SetType(plane == Plane::Axial);
    result->SetData(w.zminpr, w.phipr, int(w.Nzpr), int(w.Nrpr), w.drpr, w.dzpr, w.zop, w.rxp,
                    w.ryp, w.Nxp, w.Nyp, w.dxp, w.dyp);
    const int x = 100 + std::rand() % 10;
    const int y = 100 + std::rand() % 10;
    result->setGeometry(x, y, result->width(), result->height());
    result->Axes_Title(w.file_to_calc, focusTexts.value(0).toDouble(), focusTexts.value(1).toDouble(),
                       focusTexts.value(2).toDouble());
    result->show();
}

} // namespace field_run
