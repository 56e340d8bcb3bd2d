// The command lines of a report template, and the state of the run on which they work.
#pragma once

#include <string_view>

#include "render/report/report_blocks.h"
#include "render/report/report_pages.h"

namespace krv {

struct ReportRun final : ReportScope {
  ReportRun(ReportHost& host, const EvalContext& outer, VariableStore& variables, ReportMode mode)
      : host(host), variables(variables), context(outer), pages(host, context, mode) {
    context.variables = &variables;
    context.report = this;
    context.work = &work;
  }
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  std::optional<ExprValue> FindLoopValue(std::string_view name) const override {
    return blocks.FindLoopValue(name);
  }
  // A line's codes have been checked before any expression sees it.
  size_t StepFormatCode(std::string_view text, size_t position) const override {
    return host.StepControlCode(text, position).value_or(position + 1);
  }

  ReportHost& host;
  VariableStore& variables;
  EvalContext context;
  ReportPages pages;
  ReportBlocks blocks;
  int lineCount = 0;
  WorkCount work;  // of the whole run, which a bound ends
};

// `command` is what follows the '@'.
Status ExecuteReportCommand(ReportRun& run, std::string_view command);

}  // namespace krv
