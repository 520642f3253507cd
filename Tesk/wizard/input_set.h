#pragma once
// The calculator's input set: the plain-text files Tesk writes into a work folder
// (calc, main_max or side_max) before it starts Pondrix there. Pondrix takes the
// text after the last colon of each line as the value, so the Russian labels are
// for people; the bytes are fixed all the same: labels, tabs, CR LF, numbers in
// 'g' format with 6 significant digits, and no line end after the last value of
// a parameter or grid file (Pondrix counts one value more than there are line
// ends). Labels are UTF-8 whatever the process locale.
//
// A field calculation writes the five common files with grid_calc.txt holding
// its plane; an estimation writes the same five with grid_calc.txt holding the
// focus positions, plus grid_scan.txt with the field region:
//
//     input_set::write(folder, wizard, input_set::planeAngle(phi),
//                      {{"grid_calc.txt", focusGrid}, {"grid_scan.txt", fieldGrid}});
//
// The grid lines of a region are made by gridLines (wizard/region.h).

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

struct WizardState;

// The element table turned by d_phi radians about the array axis for the
// element file: row i becomes (x cos - y sin, x sin + y cos) of (x, y) =
// (V[i][0], -V[i][1]) (the table holds y negated); further values of a row are
// kept. V is a copy, so the caller's table stays as it is.
QList<QList<double>> rotateEl(QList<QList<double>> V, double d_phi);

namespace input_set {

// The plane angle of an axial plane at the azimuth phi (degrees). The constant
// is the one the calculator's users have always had: 3.14159265, not M_PI.
double planeAngle(double phiDegrees);

// One plane grid as the calculator's grid file holds it: type, the plane's fixed
// coordinate, the node counts along the first and second axis, their minima and
// their steps (metres).
struct GridLines {
    QString type; // "xy" or "yz"
    double fixed = 0;
    double count1 = 0, count2 = 0;
    double min1 = 0, min2 = 0;
    double step1 = 0, step2 = 0;
};

// The file contents, byte for byte.
QString number(double value); // 'g', 6 significant digits, C locale, -0 as 0
// A number as the calculator reads it back from the text number() writes for it.
double asWritten(double value);
QByteArray arrayFile(const WizardState &s);
QByteArray mediumFile(const WizardState &s);
QByteArray elementFile(const QList<QList<double>> &rows); // every line ends in CR LF
QByteArray focusFile(double x, double y, double z);
QByteArray gridFile(const GridLines &g);

// A grid file of the set and its name in the work folder.
struct GridFile {
    QString name; // "grid_calc.txt" or "grid_scan.txt"
    GridLines lines;
};

// The names of the four files every set starts with, in writing order.
extern const char *const kArrayName;
extern const char *const kMediumName;
extern const char *const kElementsName;
extern const char *const kFocusName;

// An element the calculator leaves out as lying beyond the rim: its position
// among the table's elements (from 1, the order of the file it came from), the
// distance of its centre from the array axis and half the aperture, in metres,
// both as the calculator reads them.
struct ElementBeyondRim {
    int position = 0;
    double distance = 0;
    double halfAperture = 0;
};

// The first element of `s.Elem` that the calculator leaves out of the set
// written at `angle`: its centre as the element file holds it (turned by
// `angle`, six digits) is not within half the aperture as the array file holds
// it. None when the calculator keeps every element. Which elements lie on the
// rim's other side can depend on the azimuth: turning moves the rounding.
std::optional<ElementBeyondRim> elementBeyondRim(const WizardState &s, double angle);

// The message that names that element for the user.
QString beyondRimText(const ElementBeyondRim &e);

// Writes array.txt, medium.txt, array_elements.txt (the element table of `s`
// turned by `angle`), focus.txt (the focus of `s` turned by the same angle) and
// then the grid files in the given order into `folder`. Each file replaces the
// old one only once it is completely written. Stops at the first file that
// cannot be written and returns the message for the user; empty on success.
// Writes nothing when the calculator would leave out an element of the set
// (elementBeyondRim): the message names it.
QString write(const QString &folder, const WizardState &s, double angle,
              const QList<GridFile> &grids);

} // namespace input_set
