#include "wizard_state.h"

WizardState ws;
