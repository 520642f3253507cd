/*
 * Defines the single WizardState record that every page shares.
 */
#include "wizard/wizard_state.h"

WizardState wizard;
