#pragma once
// The work folders beside the executable in which the calculator runs: calc for
// a field calculation, main_max and side_max for the two quality estimations.
// One table says what each holds (its script, the input files the wizard
// writes, the results the calculator leaves, its done marker) and which fields
// of `wizard` record its last run; the runs, the result requests and the
// clean-up at exit all take their names from here.

#include "files/read_from_file.h"
#include "wizard/plane.h"

#include <QString>
#include <QStringList>

#include <array>

struct WizardState;

enum class WorkFolder { Calc, MainMax, SideMax };

inline constexpr std::array<WorkFolder, 3> kWorkFolders = {WorkFolder::Calc, WorkFolder::MainMax,
                                                           WorkFolder::SideMax};

struct WorkFolderTraits {
    const char *name;        // the folder in the application folder
    const char *script;      // the shipped script that starts the calculator there
    bool estimation;         // scans a focus grid: grid_scan.txt in, binary results out
    const char *extraResult; // a further result file the calculator leaves, or nullptr
    // The fields of `wizard` that record the folder's last run: the path of the
    // result a request reads, on each plane, and the node counts of its grid.
    QString WizardState::*resultPath[2];
    int WizardState::*nx;
    int WizardState::*ny;
};

const WorkFolderTraits &folderTraits(WorkFolder folder);

// Written by the calculator last, in its current folder; removed before each start.
extern const char *const kDoneMarker;
extern const char *const kCalculatorLog;
extern const char *const kGridCalc; // the calculation grid (an estimation: the focus positions)
extern const char *const kGridScan; // an estimation's field region

// The folder and its files, with the application folder.
QString folderPath(WorkFolder folder);
QString workFilePath(WorkFolder folder, const QString &name);

// The input files the wizard writes there, in writing order.
QStringList inputFiles(WorkFolder folder);
// What the calculator leaves there (the marker first): all of it goes before a
// start, so an earlier result or log is never taken for the new run's.
QStringList outputFiles(WorkFolder folder);
// Everything the wizard and the calculator leave there, as the exit removes it:
// the results, then the rest by name.
QStringList workFiles(WorkFolder folder);

// The result a request of the folder reads on `plane`: the text file of a field
// calculation, the binary file of an estimation.
QString resultName(WorkFolder folder, Plane plane);

// The calculator has finished there: the done marker can be opened.
bool isDone(WorkFolder folder);

// What a run records in `wizard` once its input set is written: the path of the
// result it will leave (and an estimation's result names), and once it has
// started, the node counts of its grid.
void recordResultNames(WorkFolder folder, Plane plane);
void recordGridSizes(WorkFolder folder, int nx, int ny);

// An estimation's binary result on the plane a result window shows (the plane
// flags, as its plot reads them), read with the node counts of the folder's
// last run; and its path. The shows check the file their plots will read.
QString estimationResultPath(WorkFolder folder);
VDOUB3 readEstimation(WorkFolder folder, FieldFileCheck *check = nullptr);
