// The dialogs that the program gives its console.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/model/console_dialogs.h"
#include "simulation/controls/message_box.h"

namespace halvorn {

// TODO: open the sheets, wizards and dialogs. Until they exist, each says that it is not available.
class StandardDialogs : public ConsoleDialogs {
 public:
  explicit StandardDialogs(FileDialogs&) {}

  void OpenPropertySheet(TConsoleNode&) override { NotAvailable(); }
  void RunWizard(Wizard, TConsoleNode&) override { NotAvailable(); }
  void ConnectToComputer(TGXRNode&) override { NotAvailable(); }
  void EditNameServer(TConsoleRootNode&) override { NotAvailable(); }
  void ShowAbout() override { NotAvailable(); }

 private:
  static void NotAvailable() {
    Win95MessageBox(LoadString(Text::NotAvailable), LoadString(Text::SimulatorCaption),
                    forms::MessageType::Information);
  }
};

}  // namespace halvorn
