// One report on its way to the default printer, with the window that says so.
#pragma once

#include <optional>
#include <string>

#include "engine/common/failure.h"
#include "platform/gui/printer.h"
#include "platform/gui/window.h"

namespace krv {

struct Run;

// Trouble with the printer fails with CannotAccessPrinter or PrintingFailed, not yet shown. A job
// that ends before EndDoc prints nothing.
class PrintJob {
 public:
  // Opens the progress window and the printer, and starts the document.
  Status Start(Run& run, gui::Window owner);

  // Once it has started.
  gui::Printer& printer() { return *printer_; }
  Status StartPage();
  void EndPage();
  Status EndDoc();

  // Tells of a failure of the printer, and gives true; false for any other failure.
  bool ShowPrinterTrouble(ErrorCode failure);

 private:
  Status OpenPrintProgress(gui::Window owner);
  gui::Reply PRINTPROGRESSDIALOG(gui::Msg& message) const;
  Status Check(gui::PrintStatus status);

  gui::PrinterIdentity identity_;
  std::optional<gui::Printer> printer_;
  gui::PrintError lastError_ = gui::PrintError::Failed;
  gui::OwnedWindow progress_;
};

}  // namespace krv
