/*
 * Prints a score report by one of two routes, a line-by-line script or a laid-out display, and
 * separates trouble with the printer from fatal failures. Both routes open the stored object
 * first, then start the job, put out pages and end the document. The PrintJob made at the top
 * carries the printer and the progress window through the route and afterwards tells of printer
 * trouble. A script's stop becomes a message by way of a table searched from the top.
 */
#include "render/print/krvprint.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/expression/report_error.h"
#include "engine/fields/tdgetfld.h"
#include "platform/gui/application.h"
#include "render/display/display_compiler.h"
#include "render/display/display_painter.h"
#include "render/print/printer_host.h"
#include "render/report/rh.h"

namespace krv {
namespace {

Result<ObjectHandle> OpenReport(ObjectStore& store, std::string_view type, std::string_view name) {
  Result<ObjectHandle> object = store.OpenObject(type, name);
  if (!object) return FailFatally(Message::PrintScriptNotFound, name, store.StoreLastError());
  return object;
}

// Why a print script stopped.
struct ScriptStop {
  ErrorCode failure;
  int readError;  // the store's code, after CannotReadReport
  std::optional<ErrorCode> fieldError;
  int lineCount;
};

constexpr std::optional<Message> kAnyFailure;

// What the candidate is told of a stop: the first row that fits it.
struct StopMessage {
  std::optional<Message> failure;
  bool needsFieldError;
  Failure (*tell)(const ScriptStop& stop);
};

// The order decides: a printer failure is passed on even when a field error was recorded too,
// because its row stands above the field row.
constexpr StopMessage kStopMessages[] = {
    // Trouble with the printer: the job tells it in its two alerts, and the test goes on.
    {Message::PrintingFailed, false, [](const ScriptStop& stop) { return PassOn(stop.failure); }},
    // Printing allows no @exec.
    {Message::InternalError, false,
     [](const ScriptStop& stop) { return FailFatally(stop.failure); }},
    {Message::CannotReadReport, false,
     [](const ScriptStop& stop) {
       // One past the count names the line that could not be read: after 12 counted lines the
       // message says 13.
       return FailFatally(stop.failure, stop.readError, stop.lineCount + 1);
     }},
    // A field that failed tells why the report stopped better than the interpreter can.
    {kAnyFailure, true, [](const ScriptStop& stop) { return FailFatally(*stop.fieldError); }},
    {kAnyFailure, false,
     [](const ScriptStop& stop) {
       return FailFatally(Message::ReportHandlerError, ReportErrorText(stop.failure),
                          stop.lineCount);
     }},
};

Failure TellScriptStop(const ScriptStop& stop) {
  const auto fits = [&](const StopMessage& row) {
    return (!row.failure || stop.failure == *row.failure) &&
           (!row.needsFieldError || stop.fieldError);
  };
  // The last row fits every stop.
  return std::ranges::find_if(kStopMessages, fits)->tell(stop);
}

Status PrintReportScript(Run& run, PrintJob& job, gui::Window owner) {
  ObjectHandle script =
      TRY(OpenReport(*run.test.store, td::kScript, run.test.settings.printScript));
  // Starting comes after the script is found, so a missing script opens no progress window, and
  // before the host, whose constructor sets the font on the job's printer.
  TRY(job.Start(run, owner));
  PrinterHost host(script, job, run.test.text);
  TRY(job.StartPage());

  TestFields fields(run, OutputModeOf(run.test));
  const auto [status, lineCount] =
      RunReportTemplate(host, fields.ExpressionContext(), nullptr, ReportMode::Paged);
  // Stored before the status is looked at, so it is set after a failed run too.
  run.templateLineCount = lineCount;
  if (status) return job.EndDoc();
  return TellScriptStop({status.error(), host.readError(), fields.FieldError(), lineCount});
}

Result<std::unique_ptr<DisplayRecord>> CompileForPrinter(Run& run, DisplayContext& displays,
                                                         PrintJob& job, gui::Window owner) {
  ObjectHandle object =
      TRY(OpenReport(displays.store, td::kDisplay, run.test.settings.printDisplay));
  TRY(job.Start(run, owner));
  return CompileDisplay(displays, gui::Window(), job.printer().surface(), object, Expand::Yes);
}

Status PrintReportDisplay(Run& run, DisplayContext& displays, PrintJob& job, gui::Window owner) {
  const std::unique_ptr<DisplayRecord> display = TRY(CompileForPrinter(run, displays, job, owner));
  gui::Surface& surface = job.printer().surface();
  const gui::Rect printable = gui::Rect::At({}, surface.device().size);
  TRY(PaintDisplay(*display, surface, {.flags = PaintFlag::Paginate, .layout = printable}));

  const gui::Rect sheet = job.printer().sheet();
  PaintRequest page{.flags = {PaintFlag::Layout, PaintFlag::Paint, PaintFlag::Paginate},
                    .layout = sheet};
  // The body keeps clear of the margins while header and footer get the whole sheet: a sheet from
  // 0 to 3000 with margins of 100 and 150 leaves the body 100 to 2850.
  page.layout.top += display->textState.document.topMargin;
  page.layout.bottom -= display->textState.document.bottomMargin;
  // The first pass runs without Resume and later ones with it, to go on where the full page
  // stopped.
  for (bool more = true; more; page.flags.Set(PaintFlag::Resume)) {
    TRY(job.StartPage());
    more = TRY(PaintDisplay(*display, surface, page)).pageFull;
    TRY(DrawPageHeaderFooter(*display, surface, sheet));
    job.EndPage();
  }
  return job.EndDoc();
}

}  // namespace

Status PrintScoreReport(Run& run, DisplayContext& displays, gui::Window owner) {
  const TestSettings& settings = run.test.settings;
  if (settings.printScript.empty() && settings.printDisplay.empty()) return Fail(Internal::Assert);

  // Taken before printing starts, so that Restore goes back to the error state from before the
  // trouble.
  const ErrorStackMark mark;
  PrintJob job;
  const Status printed = [&] {
    // Ends with the lambda, so the alerts below come up without it.
    const gui::WaitCursor hourglass;
    // With both names set, the script wins.
    return settings.printScript.empty() ? PrintReportDisplay(run, displays, job, owner)
                                        : PrintReportScript(run, job, owner);
  }();
  if (printed || !job.ShowPrinterTrouble(printed.error())) return printed;
  mark.Restore();
  return {};
}

Status CheckPrinter() {
  const std::optional<gui::PrinterIdentity> identity = gui::DefaultPrinter();
  if (!identity) return FailFatally(Message::NoDefaultPrinter);
  // The device context is a trial, dropped at once; no document is started.
  if (!gui::Printer::CreatePrinterDC(*identity)) {
    return FailFatally(Message::CannotAccessPrinter, identity->name, identity->port);
  }
  return {};
}

}  // namespace krv
