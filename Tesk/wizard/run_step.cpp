#include "wizard/run_step.h"

#include "files/field_file_reading.h"
#include "wizard/calculator_process.h"
#include "wizard/input_set.h"
#include "wizard/messages.h"
#include "wizard/window_look.h"
#include "wizard/wizard_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace run_step {

namespace {

using namespace tesk::msg;

std::array<std::optional<Region>, 3> &started()
{
    static std::array<std::optional<Region>, 3> regions;
    return regions;
}

// The grid files of a run in writing order.
QList<input_set::GridFile> gridFiles(const Request &r)
{
    const input_set::GridFile calc{QLatin1String(kGridCalc), gridLines(r.calculated)};
    if (!r.scanned)
        return {calc};
    const input_set::GridFile scan{QLatin1String(kGridScan), gridLines(*r.scanned)};
    return planeTraits(r.scanned->plane).scanGridFirst ? QList{scan, calc} : QList{calc, scan};
}

// Removes the named files of `folder` that exist; the message for the user when
// one of them stays, else empty.
QString removeFiles(WorkFolder folder, const QStringList &names)
{
    for (const QString &name : names) {
        QFile f(workFilePath(folder, name));
        if (f.exists() && !f.remove())
            return kOldResultStays.arg(QDir::toNativeSeparators(f.fileName()));
    }
    return {};
}

// An axis of a grid file as the calculator reads it: the numbers written for it.
field_file::GridAxis axisAsWritten(const Axis &a)
{
    using input_set::asWritten;
    return {asWritten(a.nodeCount()), asWritten(a.lo()), asWritten(a.step)};
}

} // namespace

Outcome run(QWidget *window, const Request &r)
{
    const QString folder = folderPath(r.folder);
    // A calculator still at work would read half-rewritten inputs and race the
    // new one for the same result files.
    if (calculator::runningIn(folder)) {
        showError(window, kCalculatorBusy);
        return Outcome::Refused;
    }
    // The field region decides the plane, and the azimuth by which the element
    // positions and the focus are turned.
    const Region &field = r.scanned ? *r.scanned : r.calculated;
    QString error = input_set::write(folder, wizard, planeAngleOf(field), gridFiles(r));
    if (!error.isEmpty()) {
        showError(window, error);
        return Outcome::Refused;
    }
    recordResultNames(r.folder, field.plane);

    error = r.scanned ? estimationRegionFault(*r.scanned, r.calculated) : fieldRegionFault(r.calculated);
    if (!error.isEmpty()) {
        showError(window, error);
        return Outcome::Refused;
    }
    // From here on the attempt counts: what it leaves must not pass for a result,
    // nor an earlier run's log for this run's.
    error = removeFiles(r.folder, outputFiles(r.folder));
    if (error.isEmpty())
        error = calculator::start(folder, workFilePath(r.folder, QLatin1String(folderTraits(r.folder).script)));
    if (!error.isEmpty()) {
        showError(window, error);
        return Outcome::NotStarted;
    }
    recordStarted(r.folder, r.calculated);
    showNotice(window, kWaitForCalculator);
    const Grid grid = gridOf(r.calculated);
    recordGridSizes(r.folder, grid.Nx, grid.Ny);
    return Outcome::Started;
}

void recordStarted(WorkFolder folder, const Region &calculated)
{
    started()[size_t(folder)] = calculated;
}

bool coordinatesSound(WorkFolder folder, const VDOUB3 &z, double tolerance)
{
    const std::optional<Region> &r = started()[size_t(folder)];
    if (!r)
        return field_file::coordinatesFinite(z);
    return field_file::coordinatesFit(z, axisAsWritten(r->first), axisAsWritten(r->second), tolerance);
}

QString folderGoneText(WorkFolder folder)
{
    const QString path = folderPath(folder);
    return QFileInfo(path).isDir() ? QString() : kNoWorkFolder.arg(QDir::toNativeSeparators(path));
}

QString unopenedText(const QString &path, const QString &missing, const QString &damaged)
{
    const QString shown = QDir::toNativeSeparators(path);
    return QFileInfo::exists(path) ? damaged.arg(shown) : missing.arg(shown);
}

QString notDoneText(const QString &sentence, const QString &note)
{
    return note.isEmpty() ? sentence : sentence + QLatin1Char('\n') + note;
}

QString endNote(WorkFolder folder)
{
    return calculator::endNote(folderPath(folder));
}

} // namespace run_step
