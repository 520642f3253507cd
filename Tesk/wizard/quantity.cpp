/*
 * Maps the windows' combo box indices to result quantities and keeps the choice in wizard's flags.
 * The field quantities go through one table of items and their flags, so writing and reading the
 * choice walk the same order. The quality quantities go through a switch, and an index that is no
 * item leaves their flags as they were.
 */
#include "wizard/quantity.h"

#include "wizard/wizard_state.h"

#include <iterator>

namespace {

// The region window's combo items in their order, with the flag each sets.
const struct {
    FieldQuantity quantity;
    bool WizardState::*flag;
} kFieldItems[] = {
    {FieldQuantity::DlPressure, &WizardState::is_dl_press},
    {FieldQuantity::Pressure, &WizardState::is_press},
    {FieldQuantity::Intensity, &WizardState::is_intens},
    {FieldQuantity::DlIntensity, &WizardState::is_dl_intens},
};

} // namespace

FieldQuantity fieldQuantityOf(int comboIndex)
{
    return comboIndex >= 0 && comboIndex < int(std::size(kFieldItems)) ? kFieldItems[comboIndex].quantity
                                                                        : FieldQuantity::None;
}

void setFieldQuantity(FieldQuantity q)
{
    // Every flag is assigned, not only the chosen one set, so an earlier choice is cleared; None
    // matches no item and clears all four.
    for (const auto &item : kFieldItems)
        wizard.*item.flag = item.quantity == q;
}

FieldQuantity chosenFieldQuantity()
{
    FieldQuantity q = FieldQuantity::None;
    // No early return: the scan runs to the end, so with is_press and is_intens both set the
    // result is Intensity, the later item.
    for (const auto &item : kFieldItems)
        if (wizard.*item.flag)
            q = item.quantity;
    return q;
}

QualityQuantity qualityQuantityOf(int comboIndex)
{
    switch (comboIndex) {
    case 0: return QualityQuantity::Pressure;
    case 1: return QualityQuantity::Intensity;
    default: return QualityQuantity::None;
    }
}

void setQualityQuantity(int comboIndex)
{
    const QualityQuantity q = qualityQuantityOf(comboIndex);
    // An index outside 0..1, such as −1, writes nothing, so the flags keep the previous choice.
    if (q != QualityQuantity::None) {
        wizard.is_press_qual = q == QualityQuantity::Pressure;
        wizard.is_intens_qual = q == QualityQuantity::Intensity;
    }
}

QualityQuantity chosenQualityQuantity()
{
    if (wizard.is_intens_qual)
        return QualityQuantity::Intensity;
    return wizard.is_press_qual ? QualityQuantity::Pressure : QualityQuantity::None;
}

QualityQuantity qualityQuantityAfter(int comboIndex)
{
    const QualityQuantity q = qualityQuantityOf(comboIndex);
    // Mirrors setQualityQuantity without writing: an item's index gives its own quantity, any
    // other index gives what the flags already hold.
    return q != QualityQuantity::None ? q : chosenQualityQuantity();
}
