#include "render/report/template_text.h"

#include "engine/common/alert.h"
#include "engine/expression/tokens.h"
#include "render/report/rh.h"
#include "render/text/format_codes.h"

namespace krv {
namespace {

constexpr size_t kLongestOutput = 64'510;

// Reads the template from a text and gathers the output in another. In paged mode the interpreter
// deals in bare lines; in raw mode each line keeps its own line feed.
class TemplateHost : public ReportHost {
 public:
  TemplateHost(std::string_view source, ReportMode mode)
      : source_(source), bareLines_(mode == ReportMode::Paged) {}

  const std::string& output() const { return output_; }

  Result<std::optional<std::string>> ReadLine() override {
    if (AtEnd()) return std::nullopt;
    const size_t start = position_;
    // A formatting code's argument may be a line feed or a NUL. The half of a pair cannot.
    while (!AtEnd() && source_[position_] != '\n') {
      const size_t next = position_ + 1;
      const bool isCode = IsFormatCode(source_[position_]);
      position_ = isCode ? StepControlCode(source_, position_).value_or(next) : next;
    }
    std::string line(source_.substr(start, position_ - start));
    if (!AtEnd()) {
      ++position_;
      if (!bareLines_) line += '\n';
    }
    return line;
  }

  std::optional<int32_t> Tell() override { return static_cast<int32_t>(position_); }

  Status Seek(int32_t position) override {
    position_ = position;
    return {};
  }

  // The text of a page header or footer is part of the template, so it is entered, not skipped.
  std::optional<size_t> StepControlCode(std::string_view text, size_t position) const override {
    if (static_cast<FormatCode>(text[position]) == FormatCode::Escape &&
        position + 1 < text.size()) {
      const auto code = static_cast<FormatCode>(text[position + 1]);
      if (code == FormatCode::Footer || code == FormatCode::Header) return position + 2;
    }
    return SKIPFORMATCODE(text, position);
  }

  Result<bool> Exec(std::string_view, std::string_view) override { return false; }

  Status PutLine(std::string_view text) override {
    output_ += text;
    if (bareLines_) output_ += '\n';
    if (output_.size() > kLongestOutput) return Fail(ReportError::OutOfMemory);
    return {};
  }

  Status EndPage() override { return {}; }
  AbortRequest AbortPending() override { return AbortRequest::None; }

 private:
  bool AtEnd() const { return position_ >= source_.size() || source_[position_] == '\0'; }

  std::string_view source_;
  bool bareLines_;
  size_t position_ = 0;
  std::string output_;
};

}  // namespace

Result<std::string> ExpandTemplateText(Run& run, std::string_view text, TemplateLayout layout,
                                       FieldOutputMode outputMode, VariableStore* variables) {
  const bool paged = layout == TemplateLayout::Lines && run.test.settings.platform == 0;
  const ReportMode mode = paged ? ReportMode::Paged : ReportMode::Raw;
  TemplateHost host(text, mode);
  TestFields fields(run, outputMode);
  const auto [status, lineCount] =
      RunReportTemplate(host, fields.ExpressionContext(), variables, mode);
  run.templateLineCount = lineCount;
  if (!status) {
    return FailFatally(Message::ReportHandlerError, ReportErrorText(status.error()), lineCount);
  }
  return host.output();
}

}  // namespace krv
