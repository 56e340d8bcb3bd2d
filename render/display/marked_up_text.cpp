#include "render/display/marked_up_text.h"

#include "render/text/text_scanner.h"

namespace krv {
namespace {

constexpr size_t kMaxSpanDepth = 30;
constexpr int kSpanRise = 3;
constexpr int kBlankCells = static_cast<int>(kAnswerBlank.size());

struct SpanStyle {
  int rise = 0;
  bool underlined = false;
};

constexpr std::pair<std::string_view, SpanStyle> kOpeners[] = {
    {"@+[", {.rise = kSpanRise}},
    {"@-[", {.rise = -kSpanRise}},
    {"@_[", {.underlined = true}},
};

// A line with its markup worked out, for both the layout and the drawing.
class ParsedLine {
 public:
  struct Run {
    int column;
    SpanStyle style;
    std::string_view text;
  };
  struct Blank {
    int column;
    size_t end;  // of its four carets
  };

  ParsedLine(std::string_view line, const TextRules& rules) : line_(line) {
    while (at_ < line.size()) {
      if (!TakeMarkup()) TakeText(rules.AdvanceChar(line, at_) - at_);
    }
  }

  std::vector<Run> runs;
  std::vector<Blank> blanks;
  int column = 0;

 private:
  bool Take(std::string_view markup) {
    if (!line_.substr(at_).starts_with(markup)) return false;
    at_ += markup.size();
    runIsOpen_ = false;
    return true;
  }

  SpanStyle Style() const { return spans_.empty() ? SpanStyle() : spans_.back(); }

  bool TakeMarkup() {
    for (const auto& [opener, style] : kOpeners) {
      if (spans_.size() < kMaxSpanDepth && Take(opener)) {
        spans_.push_back({Style().rise + style.rise, Style().underlined || style.underlined});
        return true;
      }
    }
    if (Take("\b")) {
      --column;
    } else if (Take(kAnswerBlank)) {
      blanks.push_back({column, at_});
      column += kBlankCells + (Take("^") ? 1 : 0);
    } else if (!spans_.empty() && Take("]")) {
      spans_.pop_back();
    } else if (!spans_.empty() && Take("\\]")) {
      --at_;
      TakeText(1);
    } else {
      return false;
    }
    return true;
  }

  void TakeText(size_t length) {
    if (!std::exchange(runIsOpen_, true)) runs.push_back({column, Style(), line_.substr(at_, 0)});
    std::string_view& text = runs.back().text;
    text = {text.data(), text.size() + length};
    at_ += length;
    column += static_cast<int>(length);
  }

  std::string_view line_;
  size_t at_ = 0;
  std::vector<SpanStyle> spans_;
  bool runIsOpen_ = false;
};

ParsedLine Parse(const DisplayRecord& display, std::string_view text, const MarkedUpLine& line) {
  return {text.substr(line.start, line.length), display.context.text.rules};
}

Status RecordBlank(const DisplayRecord& display, const DisplayElement& element,
                   const MarkedUpLine& line, ParsedLine::Blank blank, ChoiceRecords& answers) {
  if (answers.size() >= kMaxChoiceRecords) return Fail(Message::TooManyDistractors);
  const auto& text = element.As<MarkedUpTextElement>();
  const char kind = text.text[line.start + blank.end];
  const std::optional<int> columns =
      kind == ChoiceRecord::kCurrentItem ? display.context.data.AnswerColumns("") : kBlankCells;
  if (!columns) return Fail(Message::InternalError);

  const auto [cellWidth, cellHeight] = display.cell;
  answers.push_back({
      .rect = gui::Rect::At({line.box.left + blank.column * cellWidth, line.box.top},
                            {*columns * cellWidth, cellHeight}),
      .kind = kind,
      .textColour = text.colour,
      .fieldColour = display.background,
      .element = &element,
  });
  return {};
}

void DrawMarkedUpLine(const DisplayRecord& display, std::string_view text, const MarkedUpLine& line,
                      gui::Surface& surface) {
  for (const ParsedLine::Run& run : Parse(display, text, line).runs) {
    surface.font.underline = run.style.underlined;
    surface.TextOut(
        line.box.topLeft() + gui::Point{run.column * display.cell.width, -run.style.rise},
        run.text);
  }
}

}  // namespace

Status LayoutMarkedUpText(const DisplayRecord& display, DisplayElement& element, Flow& flow,
                          ChoiceRecords* answers) {
  auto& text = element.As<MarkedUpTextElement>();
  text.lines.clear();
  gui::Rect& bounds = element.rect = gui::Rect::At({flow.lineX, flow.y}, {});
  for (size_t start = 0, end; start < text.text.size(); start = end + 1) {
    end = std::min(text.text.find('\n', start), text.text.size());
    MarkedUpLine& line = text.lines.emplace_back(MarkedUpLine{start, end - start});
    if (text.lines.size() <= text.resumeLine) {
      flow.lineX = flow.left;
      continue;
    }
    const ParsedLine parsed = Parse(display, text.text, line);
    line.box = gui::Rect::At({flow.lineX, flow.y}, {std::max(0, parsed.column) * display.cell.width,
                                                    display.cell.height});
    // Not United, which passes over an empty line.
    bounds = {std::min(bounds.left, line.box.left), bounds.top,
              std::max(bounds.right, line.box.right), line.box.bottom};
    for (const ParsedLine::Blank& blank : parsed.blanks) {
      if (answers) TRY(RecordBlank(display, element, line, blank, *answers));
    }

    const bool endsWithNewline = end < text.text.size();
    flow.lineX = endsWithNewline ? flow.left : line.box.right;
    if (endsWithNewline) flow.y = line.box.bottom;
  }
  return {};
}

void DrawMarkedUpText(const DisplayRecord& display, const MarkedUpTextElement& text, size_t endLine,
                      gui::Surface& surface, const gui::Rect& update) {
  const auto saved = surface.Save();
  surface.font = display.font;
  surface.textColor = text.colour;
  surface.opaqueBackground = false;
  surface.horizontalAlign = gui::HorizontalAlign::Left;
  surface.verticalAlign = gui::VerticalAlign::Top;
  for (size_t i = text.resumeLine; i < endLine; ++i) {
    // Raised and lowered spans reach out of their line.
    if (text.lines[i].box.Grown(display.cell.width, kSpanRise).Meets(update)) {
      DrawMarkedUpLine(display, text.text, text.lines[i], surface);
    }
  }
}

}  // namespace krv
