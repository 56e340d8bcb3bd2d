#include "render/report/rh.h"

#include "engine/expression/tokens.h"
#include "render/report/report_commands.h"
#include "render/text/format_codes.h"

namespace krv {
namespace {

// What one pass over a template line finds.
struct ScannedLine {
  std::string_view text;            // without its comment
  size_t start = 0;                 // after the leading formatting codes
  std::optional<size_t> backslash;  // a last one that protects no character: the line continues
};

Result<size_t> StepChecked(const ReportRun& run, std::string_view line, size_t position) {
  if (IsFormatCode(line[position]) && !run.host.StepControlCode(line, position)) {
    return Fail(ReportError::Internal);
  }
  return StepText(run.context, line, position);
}

Result<ScannedLine> StripReportComment(const ReportRun& run, std::string_view line) {
  ScannedLine scanned;
  size_t at = 0;
  while (at < line.size() && IsFormatCode(line[at])) at = TRY(StepChecked(run, line, at));
  scanned.start = at;
  for (; at < line.size() && line[at] != '\0'; at = TRY(StepChecked(run, line, at))) {
    if (IsFormatCode(line[at])) continue;
    if (scanned.backslash) {
      scanned.backslash.reset();
    } else if (line[at] == '\\') {
      scanned.backslash = at;
    } else if (line[at] == '#') {
      break;
    }
  }
  scanned.text = line.substr(0, at);
  return scanned;
}

// Of the formatting codes before a command, only those that set up the page are kept.
Status PassPageCodes(ReportRun& run, std::string_view codes) {
  using enum FormatCode;
  size_t passed = 0;
  for (size_t at = 0; at + 1 < codes.size(); at = StepText(run.context, codes, at)) {
    if (static_cast<FormatCode>(codes[at]) != Escape) continue;
    const auto code = static_cast<FormatCode>(codes[at + 1]);
    if (code < BottomMargin || code > HeaderDistance) continue;
    const bool opensRun = code == Footer || code == Header;
    const size_t end = opensRun ? at + 2 : StepText(run.context, codes, passed);
    TRY(run.pages.AppendReportText(codes.substr(passed, end - passed)));
    passed = end;
  }
  return {};
}

std::string WithoutContinuation(const ReportRun& run, std::string_view line, size_t backslash) {
  std::string text(line.substr(0, backslash));
  for (size_t at = backslash + 1, next; at < line.size(); at = next) {
    next = StepText(run.context, line, at);
    if (line[at] != '\n') text += line.substr(at, next - at);
  }
  return text;
}

Status ProcessReportTextLine(ReportRun& run, const ScannedLine& line) {
  if (run.blocks.IsSkipping()) return {};
  const std::string text = line.backslash ? WithoutContinuation(run, line.text, *line.backslash)
                                          : std::string(line.text);
  const std::string expanded = TRY(ExpandFieldText(run.context, text));
  run.work.CountText(expanded.size());
  TRY(run.pages.AppendReportText(expanded));
  return line.backslash ? Status() : run.pages.FlushReportLine();
}

Status ProcessLine(ReportRun& run, std::string_view text) {
  const ScannedLine line = TRY(StripReportComment(run, text));
  const std::string_view visible = text.substr(line.start);
  if (visible.starts_with('#')) return {};
  if (!visible.starts_with('@')) return ProcessReportTextLine(run, line);
  TRY(PassPageCodes(run, text.substr(0, line.start)));
  return ExecuteReportCommand(run, line.text.substr(line.start + 1));
}

// A line read counts again in every round of a loop's body, with the text it prints.
Status ProcessTemplate(ReportRun& run) {
  while (const std::optional<std::string> line = TRY(run.host.ReadLine())) {
    ++run.lineCount;
    run.work.CountLine(line->size());
    // As the text that outgrows its room fails. The work of the lines before counts.
    if (run.work.IsExhausted()) return Fail(ReportError::OutOfMemory);
    TRY(run.pages.CheckAbort());
    TRY(ProcessLine(run, *line));
  }
  if (!run.blocks.IsEmpty()) return Fail(ReportError::EndMissing);
  return run.pages.Finish();
}

}  // namespace

ReportOutcome RunReportTemplate(ReportHost& host, EvalContext context, VariableStore* variables,
                                ReportMode mode, int64_t mostSteps) {
  VariableStore ownVariables;
  ReportRun run(host, context, variables ? *variables : ownVariables, mode);
  run.work.most = mostSteps;
  const Status status = ProcessTemplate(run);
  return {status, run.lineCount};
}

}  // namespace krv
