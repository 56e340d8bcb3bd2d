// Lays a report's text out in lines and pages. In raw mode it hands the text on as it comes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "render/report/rh.h"

namespace krv {

enum class LineList { Header, Subheader, Footer };

struct ReportMargins {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

class ReportPages {
 public:
  // The lines of the lists are expanded in the context, afresh for each page.
  ReportPages(ReportHost& host, const EvalContext& context, ReportMode mode)
      : host_(host), context_(context), paged_(mode == ReportMode::Paged) {}

  // Values that would leave too little room are ignored.
  Status SetPageSize(int width, int length);
  Status SetMargins(const ReportMargins& margins);

  Status AddReportListLine(LineList list, std::string_view text);
  void ClearReportLineList(LineList list) { Lines(list).clear(); }

  Status AppendReportText(std::string_view text);
  Status FlushReportLine();
  Status SkipLines(int count);
  // Ends the page unless that many lines remain on it.
  Status NeedLines(int count);
  Status EndReportPage();
  Status Finish();

  Status CheckAbort();

 private:
  std::vector<std::string>& Lines(LineList list) { return lists_[static_cast<size_t>(list)]; }
  int64_t ListLineCount() const;
  size_t LineWidth() const { return pageWidth_ - margins_.left - margins_.right; }
  int LinesLeft();
  bool LeavesRoom(int64_t length, int64_t top, int64_t bottom) const;

  Status RewrapPendingText();
  Status StartReportPage();
  Status EmitReportLine(std::string_view text);
  Status EmitEmptyLines(int count);
  Status EmitReportLineList(LineList list);
  std::string Align(std::string_view text) const;

  ReportHost& host_;
  const EvalContext& context_;
  bool paged_;

  int pageWidth_ = 80;
  int pageLength_ = 20;
  ReportMargins margins_;
  std::array<std::vector<std::string>, 3> lists_;

  std::string pending_;
  int linesOnPage_ = 0;
  bool abortAtPageEnd_ = false;
};

}  // namespace krv
