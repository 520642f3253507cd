/*
 * Describes the three work folders in one table and derives from it their paths, the file lists a
 * run removes or clears, and the names and grid sizes written into wizard. Each row holds pointers
 * to the WizardState members that the folder's results fill. recordResultNames and recordGridSizes
 * write those fields, and estimationResultPath and readEstimation read them back. So
 * recordResultNames must run before estimationResultPath yields a path, and recordGridSizes before
 * readEstimation gets its node counts.
 */
#include "wizard/work_folders.h"

#include "files/read_from_file_main_max.h"
#include "wizard/input_set.h"
#include "wizard/wizard_state.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

const char *const kDoneMarker = "calcdone";
const char *const kCalculatorLog = "log.txt";
const char *const kGridCalc = "grid_calc.txt";
const char *const kGridScan = "grid_scan.txt";

const WorkFolderTraits &folderTraits(WorkFolder folder)
{
    using W = WizardState;
    // Indexed by int(folder), so the rows must keep the order of WorkFolder's values. resultPath
    // is indexed by plane, transverse first; calc points both entries at file_to_calc.
    static const WorkFolderTraits table[3] = {
        {"calc", "calc.sh", false, nullptr, {&W::file_to_calc, &W::file_to_calc}, &W::Nx_G, &W::Ny_G},
        {"main_max", "Pondrix.sh", true, nullptr,
         {&W::name_of_file_main_max_poper, &W::name_of_file_main_max_axial}, &W::Nx_G_qual_main,
         &W::Ny_G_qual_main},
        {"side_max", "Pondrix.sh", true, "side_maxes.txt",
         {&W::name_of_file_side_max_poper, &W::name_of_file_side_max_axial}, &W::Nx_G_qual_side,
         &W::Ny_G_qual_side},
    };
    return table[int(folder)];
}

QString folderPath(WorkFolder folder)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QLatin1String(folderTraits(folder).name);
}

QString workFilePath(WorkFolder folder, const QString &name)
{
    return folderPath(folder) + QLatin1Char('/') + name;
}

namespace {

constexpr Plane kPlanes[] = {Plane::Transverse, Plane::Axial};

// The field files the calculator writes there for either plane: the text
// results, and the binary ones of an estimation.
QStringList resultFiles(WorkFolder folder)
{
    QStringList out;
    // calc gets the two text results; an estimation folder also gets the two binary ones, four
    // names in all.
    for (Plane p : kPlanes)
        out << QLatin1String(planeTraits(p).textResult);
    if (folderTraits(folder).estimation)
        for (Plane p : kPlanes)
            out << QLatin1String(planeTraits(p).binaryResult);
    return out;
}

} // namespace

QStringList inputFiles(WorkFolder folder)
{
    QStringList out;
    for (const char *name : {input_set::kArrayName, input_set::kMediumName, input_set::kElementsName,
                             input_set::kFocusName, kGridCalc})
        out << QLatin1String(name);
    if (folderTraits(folder).estimation)
        out << QLatin1String(kGridScan);
    return out;
}

QStringList outputFiles(WorkFolder folder)
{
    // The done marker leads, so a removal that stops at the first file it cannot delete has
    // already taken the marker away before any result.
    QStringList out{QLatin1String(kDoneMarker), QLatin1String(kCalculatorLog)};
    out << resultFiles(folder);
    if (const char *extra = folderTraits(folder).extraResult)
        out << QLatin1String(extra);
    return out;
}

QStringList workFiles(WorkFolder folder)
{
    const QStringList results = resultFiles(folder);
    QStringList rest = inputFiles(folder);
    // Results come first in their own order; the other input and output names follow, sorted, with
    // no result listed twice.
    for (const QString &name : outputFiles(folder))
        if (!results.contains(name))
            rest << name;
    std::sort(rest.begin(), rest.end());
    return results + rest;
}

QString resultName(WorkFolder folder, Plane plane)
{
    const PlaneTraits &p = planeTraits(plane);
    return QLatin1String(folderTraits(folder).estimation ? p.binaryResult : p.textResult);
}

bool isDone(WorkFolder folder)
{
    QFile marker(workFilePath(folder, QLatin1String(kDoneMarker)));
    // Done means the marker opens for reading; its content is never read, and a marker that exists
    // but cannot be opened counts as not done.
    return marker.open(QIODevice::ReadOnly | QIODevice::Text);
}

void recordResultNames(WorkFolder folder, Plane plane)
{
    const WorkFolderTraits &f = folderTraits(folder);
    if (f.estimation) {
        // These are bare file names, shared by both estimation folders, so each estimation
        // overwrites the other's.
        wizard.file_to_calc_qual = QLatin1String(planeTraits(plane).binaryResult);
        wizard.file_to_calc_field_in_max = QLatin1String(planeTraits(plane).textResult);
    }
    // For calc both planes write file_to_calc; for an estimation only the run's plane gets a full
    // path.
    wizard.*f.resultPath[int(plane)] = workFilePath(folder, resultName(folder, plane));
}

void recordGridSizes(WorkFolder folder, int nx, int ny)
{
    const WorkFolderTraits &f = folderTraits(folder);
    if (f.estimation) {
        // The last estimation of either kind.
        wizard.Nx_G_qual = nx;
        wizard.Ny_G_qual = ny;
    }
    wizard.*f.nx = nx;
    wizard.*f.ny = ny;
}

QString estimationResultPath(WorkFolder folder)
{
    // The plane comes from the current flags, not from the run, so this reads whichever plane's
    // path was recorded; it is empty if none was.
    return wizard.*folderTraits(folder).resultPath[int(resultPlane())];
}

VDOUB3 readEstimation(WorkFolder folder, FieldFileCheck *check)
{
    const WorkFolderTraits &f = folderTraits(folder);
    // The node counts are the ones recordGridSizes stored for this folder, not the shared
    // Nx_G_qual and Ny_G_qual.
    return read_from_file_main_max(estimationResultPath(folder), wizard.*f.nx, wizard.*f.ny,
                                   resultPlane() == Plane::Axial, check);
}
