/*
 * Collects text into lines, wraps them to the width between the margins and groups them into pages
 * with header, subheader and footer. Text waits in pending_ until it is too long or is flushed; a
 * line then starts a page if none is open, and the page ends once no room is left above the
 * footer. A linesOnPage_ of 0 means that no page is started. In raw mode text goes straight to the
 * host.
 */
#include "render/report/report_pages.h"

#include <algorithm>
#include <utility>

#include "platform/system/ascii.h"

namespace krv {
namespace {

constexpr int kNarrowestLine = 11;
constexpr int kWidestPage = 255;
constexpr int kFewestBodyLines = 5;

// 64-bit sums keep large margins from overflowing. A width of 80 with margins of 10 and 10 leaves
// 60, well above the limit.
bool LeavesWidth(int64_t width, int64_t left, int64_t right) {
  return width - left - right >= kNarrowestLine;
}

size_t FindUnescapedAt(const TextRules& rules, std::string_view text) {
  for (size_t at = 0; at < text.size(); at = rules.AdvanceChar(text, at)) {
    if (text[at] == '@') return at;
    // Steps onto the escaped character, which the loop then passes, so "\@" is not found.
    if (text[at] == '\\') ++at;
  }
  return text.npos;
}

}  // namespace

Status ReportPages::SetPageSize(int width, int length) {
  // Width and length are judged apart, and one that does not fit is ignored without a failure
  // while the old value stays.
  if (width <= kWidestPage && LeavesWidth(width, margins_.left, margins_.right)) pageWidth_ = width;
  if (LeavesRoom(length, margins_.top, margins_.bottom)) pageLength_ = length;
  return RewrapPendingText();
}

Status ReportPages::SetMargins(const ReportMargins& margins) {
  const auto [left, right, top, bottom] = margins;
  if (left >= 0 && right >= 0 && LeavesWidth(pageWidth_, left, right)) {
    margins_.left = left;
    margins_.right = right;
  }
  if (top >= 0 && bottom >= 0 && LeavesRoom(pageLength_, top, bottom)) {
    margins_.top = top;
    margins_.bottom = bottom;
  }
  return RewrapPendingText();
}

Status ReportPages::AddReportListLine(LineList list, std::string_view text) {
  Lines(list).emplace_back(text);
  if (!LeavesRoom(pageLength_, margins_.top, margins_.bottom)) {
    return Fail(ReportError::TextDoesNotFit);
  }
  return {};
}

Status ReportPages::AppendReportText(std::string_view text) {
  if (!paged_) return host_.PutLine(text);
  // With a width of 10, "hello brave world" puts out "hello" and "brave" while "world" waits. A
  // blank just at the edge counts as fitting, because it is dropped.
  while (pending_.size() + text.size() > LineWidth()) {
    const size_t room = LineWidth() - pending_.size();
    if (const size_t blank = text.rfind(' ', room); blank != text.npos) {
      pending_ += text.substr(0, blank);
      text.remove_prefix(blank + 1);
    } else if (pending_.empty()) {
      pending_ = context_.rules.Prefix(text, room);
      text.remove_prefix(pending_.size());
    }
    // With text waiting and no blank that fits, the waiting part goes out alone and the loop tries
    // the rest again on an empty line.
    TRY(FlushReportLine());
  }
  pending_ += text;
  return {};
}

Status ReportPages::FlushReportLine() {
  if (!paged_) return {};
  TRY(StartReportPage());
  TRY(EmitReportLine(std::exchange(pending_, {})));
  return NeedLines(1);
}

Status ReportPages::SkipLines(int count) {
  if (!paged_) return {};
  TRY(StartReportPage());
  if (count > LinesLeft()) return EndReportPage();
  TRY(EmitEmptyLines(count));
  return NeedLines(1);
}

Status ReportPages::NeedLines(int count) {
  return count > LinesLeft() ? EndReportPage() : Status();
}

Status ReportPages::EndReportPage() {
  // So two ejects in a row give no blank page.
  if (linesOnPage_ == 0) return {};
  if (!Lines(LineList::Footer).empty()) {
    TRY(EmitEmptyLines(LinesLeft()));
    TRY(EmitReportLineList(LineList::Footer));
  }
  TRY(host_.EndPage());
  linesOnPage_ = 0;
  // A stop asked for during the page is carried out here, once its footer is out.
  if (abortAtPageEnd_) return Fail(ReportError::Terminated);
  return {};
}

Status ReportPages::Finish() {
  if (!pending_.empty()) TRY(FlushReportLine());
  return EndReportPage();
}

Status ReportPages::CheckAbort() {
  const AbortRequest request = host_.AbortPending();
  if (request == AbortRequest::Now) return Fail(ReportError::Terminated);
  if (request == AbortRequest::AtPageEnd) abortAtPageEnd_ = true;
  return {};
}

int64_t ReportPages::ListLineCount() const {
  int64_t count = 0;
  for (const auto& list : lists_) count += std::ssize(list);
  return count;
}

int ReportPages::LinesLeft() {
  const int footerLines = static_cast<int>(Lines(LineList::Footer).size());
  // A length of 66 with a bottom margin of 6, 2 footer lines and 20 lines out leaves 38.
  return pageLength_ - margins_.bottom - footerLines - linesOnPage_;
}

bool ReportPages::LeavesRoom(int64_t length, int64_t top, int64_t bottom) const {
  return length - top - bottom - ListLineCount() >= kFewestBodyLines;
}

// The start of a continued line may no longer fit when the width changes.
Status ReportPages::RewrapPendingText() {
  return pending_.empty() ? Status() : AppendReportText(std::exchange(pending_, {}));
}

// Unless one is started.
Status ReportPages::StartReportPage() {
  if (linesOnPage_ > 0) return {};
  TRY(EmitEmptyLines(margins_.top));
  TRY(EmitReportLineList(LineList::Header));
  return EmitReportLineList(LineList::Subheader);
}

// One command may put out a page's worth of lines, and a page may be as long as a number allows.
Status ReportPages::EmitReportLine(std::string_view text) {
  std::string line(text.empty() ? 0 : margins_.left, ' ');
  line += context_.rules.Prefix(text, LineWidth());
  if (WorkCount* work = context_.work) {
    work->CountLinePut();
    if (work->IsExhausted()) return Fail(ReportError::OutOfMemory);
  }
  TRY(host_.PutLine(line));
  ++linesOnPage_;
  return CheckAbort();
}

Status ReportPages::EmitEmptyLines(int count) {
  for (int i = 0; i < count; ++i) TRY(EmitReportLine(""));
  return {};
}

Status ReportPages::EmitReportLineList(LineList list) {
  for (const std::string& line : Lines(list)) {
    TRY(EmitReportLine(Align(TRY(ExpandFieldText(context_, line)))));
  }
  return {};
}

// "@c" centres the line, and "@r" moves what follows it to the right edge.
std::string ReportPages::Align(std::string_view text) const {
  constexpr size_t kMarkLength = 2;
  std::string line(text);
  const size_t mark = FindUnescapedAt(context_.rules, line);
  // If the '@' ends the line, this index reads the string's closing null, and the line is returned
  // unchanged.
  const char how = mark == line.npos ? '\0' : sys::AsciiLower(line[mark + 1]);
  if (how != 'c' && how != 'r') return line;
  line.erase(mark, kMarkLength);
  const size_t spare = LineWidth() - std::min(line.size(), LineWidth());
  // At a width of 20, "@cTitle" has 15 to spare and gets 7 blanks in front; "A@rB" gets 18 blanks
  // between A and B.
  return how == 'c' ? line.insert(0, spare / 2, ' ') : line.insert(mark, spare, ' ');
}

}  // namespace krv
