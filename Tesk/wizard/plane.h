#pragma once
// The two planes a calculation lies on, and the one table of what differs
// between them. Whatever asks "which plane" (the runs, the shows, the plots,
// the result windows, the region window's tabs) asks it here, and the plane
// flags of `wizard` (is_poper, is_prodol) are written only through the
// functions below, at the moments the pages give.

#include <QString>

#include <optional>

struct WizardState;

// In the order of the region window's tabs.
enum class Plane { Transverse, Axial };

struct PlaneTraits {
    int tab;                 // the region window's tab of the plane
    const char *letters[2];  // the axes as the messages name them: first, second
    const QString *titles[2]; // the plots' axis titles: bottom (first axis), left (second)
    int fileOrder[2];        // the axes in the order the grid file lists them and
                             // the step checks name them: x, y; r (as y), z
    const char *gridType;    // type of the calculator's grid file
    const char *textResult;  // the calculator's field files of the plane
    const char *binaryResult;
    bool firstFromMin;       // region type: the first axis runs from its minimum (z),
                             // not from the centre as x, y and r do
    bool scanGridFirst;      // an estimation writes grid_scan.txt before grid_calc.txt
    bool doubleWidth;        // a result window of the plane is twice as wide
    bool overlapChecked;     // the combined show refuses focus-shift regions without common points
    bool WizardState::*flag; // the plane's flag: is_poper or is_prodol
};

const PlaneTraits &planeTraits(Plane plane);
Plane otherPlane(Plane plane);
Plane planeOfTab(int tab);

// The plane a result window shows, from the plane flags, as its plot reads them
// when it is built: transverse while is_poper is set (it wins when both are),
// axial while is_prodol is; none with neither set.
std::optional<Plane> flaggedPlane();
// The same where a plane must be chosen: axial unless is_poper is set.
Plane resultPlane();

bool planeFlag(Plane plane);

// The plane flags as the pages' edits, fills and tab changes write them.
// The plane's own flag alone (the quality windows' edits, a fill that finds a
// region field without text).
void setPlaneFlag(Plane plane, bool complete);
// The plane's flag, with the other plane's cleared: the region window's current
// tab is the active plane.
void setActivePlane(Plane plane, bool complete);

// The flags as each page step leaves them for the page it enters.
// Array preview -> region window: is_side, is_prodol, is_poper and is_foc false.
void stepFlagsPreviewToRegion();
// Region window's Next -> quality window of `plane`: is_scan and is_foc false,
// and from the axial tab is_prodol true (the transverse window's edits set is_poper).
void stepFlagsRegionToQuality(Plane plane);
// A quality window's Back -> region window: its plane's flag true, the other false.
void stepFlagsQualityToRegion(Plane plane);
