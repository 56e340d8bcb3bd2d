// Interprets report templates: text lines with field references, and command lines that start
// with '@'. A run keeps all its state to itself, so a host may start another during one.
#pragma once

#include "engine/expression/eval.h"
#include "render/report/report_host.h"

namespace krv {

enum class ReportMode {
  Raw,    // every text goes to the host as it comes
  Paged,  // wrapped into lines, on pages with margins, headers and footers
};

struct ReportOutcome {
  Status status;      // a ReportError, or the host's own code; the caller shows it
  int lineCount = 0;  // the template line at which the run ended
};

// The work after which a run fails as if out of memory, in steps of about the same time (WorkCount
// and the lines read). A template that loops past it would hold the candidate's screen for minutes
// or hours, and the room for a text's output stops only a loop that prints. A report of a hundred
// pages, or a loop of a few million empty rounds, takes far fewer; the bound is reached in a few
// seconds, and before the variables hold 40 MB.
inline constexpr int64_t kMostReportSteps = 80'000'000;

// `variables` takes the place of the context's and receives what the template assigns. With null
// the run has variables of its own.
[[nodiscard]] ReportOutcome RunReportTemplate(ReportHost& host, EvalContext context,
                                              VariableStore* variables, ReportMode mode,
                                              int64_t mostSteps = kMostReportSteps);

}  // namespace krv
