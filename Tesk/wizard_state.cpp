/*
 * Defines the single global `wizard` state that the pages and work folders read and record.
 */
#include "wizard_state.h"

WizardState wizard;
