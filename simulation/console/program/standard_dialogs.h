// The dialogs that the program gives its console.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/model/console_dialogs.h"
#include "simulation/console/pages/property_sheet.h"

namespace halvorn {

// Implements the interface through which the console asks for dialogs, so the console need not
// know the forms.
class StandardDialogs : public ConsoleDialogs {
 public:
  explicit StandardDialogs(FileDialogs& files) : files_(files), sheet_(files) {}

  void OpenPropertySheet(TConsoleNode& node) override;
  void RunWizard(Wizard wizard, TConsoleNode& node) override;
  void ConnectToComputer(TGXRNode& snapin) override;
  void EditNameServer(TConsoleRootNode& root) override;
  void ShowAbout() override;

 private:
  // Held by reference and shared with the sheet and the wizards, so the dialogs must outlive this
  // object.
  FileDialogs& files_;
  TPropertyBase sheet_;
};

}  // namespace halvorn
