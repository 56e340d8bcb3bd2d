/*
 * Carries out the console's requests for dialogs by opening the matching form and waiting for it
 * to close.
 */
#include "simulation/console/program/standard_dialogs.h"

#include "simulation/console/dialogs/about_box.h"
#include "simulation/console/dialogs/connect_dialog.h"
#include "simulation/console/dialogs/name_server.h"
#include "simulation/console/wizards/wizards.h"

namespace halvorn {

// One sheet serves all nodes and is set up anew each time; it stays closed if the setup returns
// false.
void StandardDialogs::OpenPropertySheet(TConsoleNode& node) {
  if (SetupPropertySheet(node, false, sheet_)) sheet_.ShowModal();
}

void StandardDialogs::RunWizard(Wizard wizard, TConsoleNode& node) {
  // The wizard is a temporary that lives until RunWizard returns.
  CreateWizard(wizard, files_)->RunWizard(node);
}

void StandardDialogs::ConnectToComputer(TGXRNode& snapin) {
  TConectComp(snapin).Run();
}

void StandardDialogs::EditNameServer(TConsoleRootNode& root) {
  TNDSListFrm(root).ShowModal();
}

void StandardDialogs::ShowAbout() {
  TAboutBox().ShowModal();
}

}  // namespace halvorn
