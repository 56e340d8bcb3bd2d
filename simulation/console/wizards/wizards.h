// The wizards that make sites and virtual directories.
#pragma once

#include "simulation/console/wizards/wizard_form.h"

namespace halvorn {

std::unique_ptr<WizardForm> CreateWizard(Wizard wizard, FileDialogs& files);

}  // namespace halvorn
