/*
 * Takes one document from progress window to finished print and remembers what the alerts need if
 * it fails. Start must succeed before pages are started or ended or the document is closed, since
 * those calls use the printer it creates. Printer calls whose status matters go through Check,
 * which keeps the printer's own error for ShowPrinterTrouble.
 */
#include "render/print/print_job.h"

#include "engine/common/resource_string.h"
#include "engine/dialogs/ermsg.h"
#include "platform/gui/loop.h"
#include "render/report/template_text.h"
#include "resources/driver/result_dialogs.h"

namespace krv {
namespace {

constexpr size_t kLongestDocumentName = 31;

Result<std::string> DocumentName(Run& run) {
  const std::string pattern = TRY(RequireString(Message::ReportDocumentName));
  const std::string name =
      TRY(ExpandTemplateText(run, pattern, TemplateLayout::Raw, FieldOutputMode::Ansi));
  return std::string(run.test.text.rules.Prefix(name, kLongestDocumentName));
}

// Keeps timers, DDE and painting going. Nothing can cancel a report.
void ABORTPROC() {
  // The condition is never met, so the zero timeout is what ends the call.
  gui::DispatchUntil([] { return false; }, std::chrono::milliseconds(0));
}

}  // namespace

Status PrintJob::Start(Run& run, gui::Window owner) {
  // Kept before anything can fail, because the alerts name the printer and its port; without a
  // default printer an empty identity stands in.
  identity_ = gui::DefaultPrinter().value_or(gui::PrinterIdentity());
  const std::string name = TRY(DocumentName(run));
  TRY(OpenPrintProgress(owner));
  printer_ = gui::Printer::CreatePrinterDC(identity_);
  if (!printer_) return Fail(Message::CannotAccessPrinter);
  return Check(printer_->StartDoc(name));
}

Status PrintJob::StartPage() {
  return Check(printer_->StartPage());
}

void PrintJob::EndPage() {
  printer_->EndPage();
  ABORTPROC();
}

Status PrintJob::EndDoc() {
  // A script can leave its last page open, whereas the display route has closed its own by now.
  if (printer_->IsPageOpen()) EndPage();
  return Check(printer_->EndDoc());
}

bool PrintJob::ShowPrinterTrouble(ErrorCode failure) {
  if (failure != Message::CannotAccessPrinter && failure != Message::PrintingFailed) return false;
  progress_.Destroy();  // it is topmost, and would cover the alerts
  ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::PrintingTrouble);
  if (failure == Message::CannotAccessPrinter) {
    ShowAlert(AlertIcon::Error, kNoHelp, failure, identity_.name, identity_.port);
  } else if (printer_ && !printer_->failureReason().empty()) {
    ShowAlert(AlertIcon::Error, kNoHelp, Message::PrinterRefused, identity_.name, identity_.port,
              printer_->failureReason());
  } else {
    ShowAlert(AlertIcon::Error, kNoHelp, failure, static_cast<int>(lastError_));
  }
  return true;
}

Status PrintJob::OpenPrintProgress(gui::Window owner) {
  if (const sys::DialogTemplate* layout = sys::Resources().FindDialog(printing_progress::kName)) {
    progress_ = gui::CreateDialog(
        *layout, owner, [this](gui::Msg& message) { return PRINTPROGRESSDIALOG(message); });
  }
  // Reached by a missing template as well as by a failed creation, for both leave the window
  // empty.
  if (!progress_) return FailFatally(Message::CannotCreateDialog, printing_progress::kName);
  progress_.SetStyle(gui::Style::TopMost, true);
  progress_.Update();
  return {};
}

gui::Reply PrintJob::PRINTPROGRESSDIALOG(gui::Msg& message) const {
  if (message.id != gui::WM_INITDIALOG) return gui::Reply::Default;
  const gui::Window text = message.window.Item(printing_progress::kText);
  // The text from the dialog template serves as the format for name and port.
  text.SetText(sys::Format(text.Text(), identity_.name, identity_.port));
  CenterWindow(message.window);
  return gui::Reply::Handled;
}

Status PrintJob::Check(gui::PrintStatus status) {
  if (status) return {};
  lastError_ = status.error();
  return Fail(Message::PrintingFailed);
}

}  // namespace krv
