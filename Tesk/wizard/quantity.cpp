#include "wizard/quantity.h"

#include "wizard/wizard_state.h"

#include <iterator>
#include <optional>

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

// The quality combo's item: intensity or not; none for an index that is no item.
std::optional<bool> qualityIntensityOf(int comboIndex)
{
    if (comboIndex == 0 || comboIndex == 1)
        return comboIndex == 1;
    return std::nullopt;
}

} // namespace

FieldQuantity fieldQuantityOf(int comboIndex)
{
    return comboIndex >= 0 && comboIndex < int(std::size(kFieldItems)) ? kFieldItems[comboIndex].quantity
                                                                        : FieldQuantity::None;
}

void setFieldQuantity(FieldQuantity q)
{
    for (const auto &item : kFieldItems)
        wizard.*item.flag = item.quantity == q;
}

FieldQuantity chosenFieldQuantity()
{
    FieldQuantity q = FieldQuantity::None;
    for (const auto &item : kFieldItems)
        if (wizard.*item.flag)
            q = item.quantity;
    return q;
}

void setQualityQuantity(int comboIndex)
{
    if (const std::optional<bool> intensity = qualityIntensityOf(comboIndex)) {
        wizard.is_press_qual = !*intensity;
        wizard.is_intens_qual = *intensity;
    }
}

bool qualityIntensityChosen(int comboIndex)
{
    return qualityIntensityOf(comboIndex).value_or(wizard.is_intens_qual);
}
