#include "wizard/plane.h"

#include "wizard/messages.h"
#include "wizard/wizard_state.h"

const PlaneTraits &planeTraits(Plane plane)
{
    using namespace tesk::msg;
    // Fixed at compile time (it may be asked for while other files' statics are
    // made), so it points at its texts rather than holding copies.
    static const PlaneTraits table[2] = {
        // Transverse: the plane z = z0, its region x, y both from the centre.
        {0, {"x", "y"}, {&kAxisX, &kAxisY}, {0, 1}, "xy", "AbsField_XY.txt", "AbsField_XY.bin",
         false, true, false, false, &WizardState::is_poper},
        // Axial: the plane through the array axis at the azimuth phi, its region
        // z from its minimum and r from the axis; the grid file lists y (that is
        // r) before z.
        {1, {"z", "r"}, {&kAxisZ, &kAxisR}, {1, 0}, "yz", "AbsField_YZ.txt", "AbsField_YZ.bin",
         true, false, true, true, &WizardState::is_prodol},
    };
    return table[plane == Plane::Axial ? 1 : 0];
}

Plane otherPlane(Plane plane)
{
    return plane == Plane::Axial ? Plane::Transverse : Plane::Axial;
}

Plane planeOfTab(int tab)
{
    return tab == planeTraits(Plane::Axial).tab ? Plane::Axial : Plane::Transverse;
}

std::optional<Plane> flaggedPlane()
{
    if (wizard.is_poper)
        return Plane::Transverse;
    if (wizard.is_prodol)
        return Plane::Axial;
    return std::nullopt;
}

Plane resultPlane()
{
    return flaggedPlane().value_or(Plane::Axial);
}

bool planeFlag(Plane plane)
{
    return wizard.*planeTraits(plane).flag;
}

void setPlaneFlag(Plane plane, bool complete)
{
    wizard.*planeTraits(plane).flag = complete;
}

void setActivePlane(Plane plane, bool complete)
{
    setPlaneFlag(otherPlane(plane), false);
    setPlaneFlag(plane, complete);
}

void stepFlagsPreviewToRegion()
{
    wizard.is_side = false;
    setPlaneFlag(Plane::Axial, false);
    setPlaneFlag(Plane::Transverse, false);
    wizard.is_foc = false;
}

void stepFlagsRegionToQuality(Plane plane)
{
    if (plane == Plane::Axial)
        setPlaneFlag(plane, true);
    wizard.is_scan = false;
    wizard.is_foc = false;
}

void stepFlagsQualityToRegion(Plane plane)
{
    setActivePlane(plane, true);
}
