/*
 * Gathers tokens into one line of text and turns them into runs, pictures and answer locations
 * with final positions. StartTextLine sets the bounds and empties the line, Add measures tokens at
 * the pen and grows the height, Undo goes back to a checkpoint, and Finish aligns, justifies and
 * places what is left. Placing has to wait until then, as the baseline depends on the highest item
 * and the start on the whole width. The text state belongs to the creator of the builder, so
 * reading ahead for a tab puts it back.
 */
#include "render/text/line_builder.h"

#include <algorithm>
#include <cstdlib>

#include "platform/system/ascii.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

constexpr int kLeastAnswerColumns = 4;
constexpr int kNarrowedAnswerColumns = 10;

// The length of a text up to the end of its first digits; `inNumber` carries over between texts.
size_t MeasureDecimalAlign(std::string_view text, bool& inNumber) {
  // "$12.50" gives 3, the length of "$12". A text without digits counts whole, and one that starts
  // with '.' after digits in the text before gives 0.
  size_t length = 0;
  // No trail byte of a pair is a digit.
  for (; length < text.size() && (!inNumber || sys::IsDigit(text[length])); ++length) {
    inNumber = sys::IsDigit(text[length]);
  }
  return length;
}

}  // namespace

// Deals a line's spare room out to its blanks.
struct LineBuilder::Justification {
  static int CountJustifySpaces(const Item& item) {
    return item.token.kind == TokenKind::Blanks ? static_cast<int>(item.token.text.size()) : 0;
  }

  int Take(const Item& item) {
    const int count = std::min(blanks, CountJustifySpaces(item));
    if (count == 0) return 0;
    // Dividing what is left by the blanks that are left loses nothing to rounding: a room of 10
    // over three single blanks gives 3, 3 and 4. Trailing blanks that were not counted find blanks
    // at 0 and get nothing.
    const int share = room * count / blanks;
    room -= share;
    blanks -= count;
    return share;
  }

  int room = 0;
  int blanks = 0;
};

LineBuilder::LineBuilder(TextScanner& scanner, const TextEnvironment& environment,
                         FormattedTextState& state, gui::Surface& surface, ChoiceRecords* answers)
    : scanner_(scanner),
      environment_(environment),
      state_(state),
      surface_(surface),
      answers_(answers) {}

void LineBuilder::StartTextLine(const LineBounds& bounds) {
  bounds_ = bounds;
  items_.clear();
  pen_ = bounds.start;
  height_ = ascent_ = 0;
  // Gives a line without items the height that the paragraph's spacing asks for.
  UpdateLineHeight(0, 0, 0);
}

bool LineBuilder::HoldsOnlyTab() const {
  return items_.size() == 1 && items_.front().token.kind == TokenKind::Tab;
}

void LineBuilder::MakeRoomForFont() {
  // Goes by the format now in effect, not by a token, so a line can get its height without holding
  // any text.
  SelectTextFont(state_.character);
  UpdateLineHeight(metrics_.height, metrics_.ascent, state_.character.baselineOffset);
}

Status LineBuilder::Add(const TextToken& token) {
  if (token.kind == TokenKind::Mark) return {};
  const int width = TRY(MeasureToken(token, pen_));
  items_.push_back({token, pen_, width});
  pen_ += width;

  MakeRoomForFont();
  if (token.kind == TokenKind::Picture) {
    const int pictureHeight = ReadPictureBlock(token.text, state_.resolution).goal.height;
    UpdateLineHeight(pictureHeight + height_ - ascent_, pictureHeight, 0);
  }
  return {};
}

// The checkpoint must come from the same line, as the bounds are not restored. Height and ascent
// have to be set back because UpdateLineHeight does not shrink them to fit the remaining items.
void LineBuilder::Undo(const Checkpoint& checkpoint) {
  state_.character = checkpoint.format;
  items_.resize(checkpoint.itemCount);
  pen_ = checkpoint.pen;
  height_ = checkpoint.height;
  ascent_ = checkpoint.ascent;
}

void LineBuilder::SelectTextFont(const CharacterFormat& format) {
  // The font and metrics_ are renewed only when the format changes, so the surface's font must not
  // be changed elsewhere between calls.
  if (fontFormat_ == format) return;
  fontFormat_ = format;
  surface_.font = environment_.tables.SelectTextFont(format);
  metrics_ = surface_.Metrics();
}

void LineBuilder::UpdateLineHeight(int height, int ascent, int baselineOffset) {
  const int spacing = state_.paragraph.lineSpacing;
  // Negative spacing is an exact height, whatever the items need; otherwise spacing is a minimum.
  // A font of height 16 and ascent 12 takes height 20 with an offset of 4 or -4, but only the
  // raised text needs more ascent, 16.
  if (spacing < 0) {
    height_ = -spacing;
    ascent_ = std::max(ascent_, ascent);
  } else {
    height_ = std::max({height_, height + std::abs(baselineOffset), spacing});
    ascent_ = std::max(ascent_, ascent + std::max(0, baselineOffset));
  }
}

Result<int> LineBuilder::MeasureToken(const TextToken& token, int x) {
  SelectTextFont(token.format);
  switch (token.kind) {
    case TokenKind::AnswerBlank: return AnswerBlankWidth(token, x);
    case TokenKind::Picture: return ReadPictureBlock(token.text, state_.resolution).goal.width;
    case TokenKind::Tab: return TabWidth(token, x);
    default: return surface_.TextWidth(token.text);
  }
}

Result<int> LineBuilder::AnswerBlankWidth(const TextToken& token, int x) {
  const bool named = token.choiceKind == ChoiceRecord::kNamedItem;
  if (!named && token.choiceKind != ChoiceRecord::kCurrentItem) {
    return surface_.TextWidth(kAnswerBlank);
  }
  const std::optional<int> columns = named && token.itemName.empty()
                                         ? std::nullopt
                                         : environment_.host.AnswerColumns(token.itemName);
  if (!columns) {
    // Outside an item nobody answers there, so a gap of any width will do.
    if (answers_) return Fail(Message::InternalError);
    return surface_.TextWidth(kAnswerBlank);
  }
  const auto widthOf = [cell = environment_.cellWidth](int count) {
    return (cell + 1) / 2 + cell * count;
  };
  // If the full width does not fit, the field shrinks to ten columns at most, then stretches to
  // the right edge if that is farther. With cells of 8, 30 columns need 244; at x 500, with right
  // and rightLimit at 600, the narrowed 84 becomes 100. At x 560 it stays 84 and passes the edge.
  const int width = widthOf(std::max(*columns, kLeastAnswerColumns));
  if (x + width < bounds_.rightLimit) return width;
  return std::max(std::min(width, widthOf(kNarrowedAnswerColumns)), bounds_.right - x);
}

// Its position is an x of the display.
TabStop LineBuilder::FindNextTabStop(int x) const {
  const std::vector<TabStop>& stops = state_.paragraph.tabStops;
  const int offset = x - bounds_.left;
  const int hang = bounds_.continuation - bounds_.left;
  const auto found =
      std::ranges::find_if(stops, [&](const TabStop& stop) { return stop.position > offset; });

  TabStop stop;
  // The continuation indent acts as a stop of its own: from offset 50, with the indent at 80 and
  // the next stop at 200, the tab goes to 80. The search takes the first stop beyond the offset,
  // so the stops must be in ascending order.
  if (found != stops.end() && (offset >= hang || found->position <= hang)) {
    stop = *found;
  } else if (offset < hang) {
    stop.position = hang;
  } else {
    const int interval = std::max(1, state_.document.defaultTabInterval);
    // With an interval of 48, offset 100 leads to 144, and so does 96: a tab already on a stop
    // moves to the next one.
    stop.position = (offset / interval + 1) * interval;
  }
  stop.position += bounds_.left;
  return stop;
}

bool LineBuilder::TabOverflows() const {
  const TabStop stop = FindNextTabStop(pen_);
  // Looks from the pen, so it has to be asked before the tab is added. Tabs of other alignments
  // are never reported.
  return stop.alignment == TabAlignment::Left && stop.position > bounds_.right;
}

Result<int> LineBuilder::TabWidth(const TextToken& tab, int x) {
  const TabStop stop = FindNextTabStop(x);
  if (stop.alignment == TabAlignment::Left) return stop.position - x;
  if (stop.alignment > TabAlignment::Decimal) return Fail(Message::InternalError);

  // Measuring ahead has to start from the tab's own format; the caller's format comes back even
  // when TRY leaves early.
  const sys::ScopeExit restore([this, format = state_.character] { state_.character = format; });
  state_.character = tab.format;
  int lead = TRY(MeasureTextRun(tab.end, x, stop.alignment == TabAlignment::Decimal));
  if (stop.alignment == TabAlignment::Centre) lead /= 2;
  // With the stop at 300, x at 100 and 60 of text behind the tab, a right tab is 140 wide and a
  // centred one 170. Text too long for the gap starts right at x.
  return std::max(0, stop.position - lead - x);
}

// Up to the next tab or the end of the line.
Result<int> LineBuilder::MeasureTextRun(size_t position, int x, bool toDecimalPoint) {
  int width = 0;
  for (bool inNumber = false;;) {
    TextToken token = TRY(scanner_.Next(position, std::string_view::npos, kTokenBytes));
    if (token.EndsRun() || FormatCode(scanner_.ByteAt(token.start)) == FormatCode::EndRun) break;
    if (inNumber && token.kind != TokenKind::Characters) break;
    const size_t length = token.text.size();
    if (toDecimalPoint && token.kind == TokenKind::Characters) {
      token.text = token.text.substr(0, MeasureDecimalAlign(token.text, inNumber));
    }
    width += TRY(MeasureToken(token, x + width));
    // A shortened token means that the number ended inside it, so nothing behind it counts.
    if (token.text.size() < length) break;
    position = token.end;
  }
  return width;
}

Result<TextLine> LineBuilder::Finish(LineEnding ending) {
  std::span<const Item> counted = items_;
  int end = pen_;
  // Blanks at the end of a broken line count neither for alignment nor for justification, yet they
  // are still placed. At any other line ending they count in the width.
  while (ending == LineEnding::Broken && !counted.empty() &&
         counted.back().token.kind == TokenKind::Blanks) {
    end = counted.back().x;
    counted = counted.first(counted.size() - 1);
  }
  Justification justification{.room = std::max(0, bounds_.right - end)};
  if (state_.paragraph.alignment == Alignment::Justified && ending == LineEnding::Broken) {
    for (const Item& item : counted)
      justification.blanks += Justification::CountJustifySpaces(item);
  }

  TextLine line{.band = {bounds_.left, bounds_.top, bounds_.right, bounds_.top + height_}};
  int x = TRY(AlignedStart(end - bounds_.start));
  runIsOpen_ = false;
  for (const Item& item : items_) x += TRY(PlaceItem(item, x, justification.Take(item), line));
  return line;
}

Result<int> LineBuilder::AlignedStart(int width) const {
  // A line wider than its bounds gets no room, so it starts at bounds_.start under every
  // alignment.
  const int room = std::max(0, bounds_.right - bounds_.start - width);
  switch (state_.paragraph.alignment) {
    case Alignment::Left:
    case Alignment::Justified: return bounds_.start;
    case Alignment::Right: return bounds_.start + room;
    case Alignment::Centre: return bounds_.start + room / 2;
  }
  return Fail(Message::InternalError);
}

// Gives the width that the item takes there.
Result<int> LineBuilder::PlaceItem(const Item& item, int x, int extraSpace, TextLine& line) {
  const TextToken& token = item.token;
  if (token.kind == TokenKind::Characters || token.kind == TokenKind::Blanks) {
    PlaceText(token, x, extraSpace, line);
    return item.width + extraSpace;
  }
  int width = item.width;
  if (token.kind == TokenKind::Tab) {
    // The stops stay where they are when alignment moves the text.
    if (x != item.x) width = TRY(TabWidth(token, x));
    PlaceTabLeader(token, x, width, line);
  } else if (token.kind == TokenKind::Picture) {
    const PictureBlock block = ReadPictureBlock(token.text, state_.resolution);
    line.pictures.push_back({{x, bounds_.top + ascent_ - block.goal.height}, block});
  } else if (answers_) {
    TRY(RecordAnswerBlank(item, x));
  }
  // Text behind a tab, picture or answer blank needs a start of its own, so it must not join the
  // earlier run even in the same format.
  runIsOpen_ = false;
  return width;
}

void LineBuilder::PlaceText(const TextToken& token, int x, int extraSpace, TextLine& line) {
  // Neighbouring texts of one format share a run, which sums up their extra space. runIsOpen_ must
  // be tested first, as runs may still be empty.
  if (!runIsOpen_ || line.runs.back().format != token.format) {
    line.runs.push_back({{x, bounds_.top + ascent_ - token.format.baselineOffset}, token.format});
  }
  line.runs.back().text += token.text;
  line.runs.back().extraSpace += extraSpace;
  runIsOpen_ = true;
}

void LineBuilder::PlaceTabLeader(const TextToken& tab, int x, int gap, TextLine& line) {
  const char leader = FindNextTabStop(x).leader;
  if (!leader) return;
  SelectTextFont(tab.format);
  // Only whole leader characters are drawn: a gap of 50 with a leader 4 wide gets 12.
  const int count = gap / std::max(1, surface_.TextWidth({&leader, 1}));
  if (count <= 0) return;
  line.runs.push_back({{x, bounds_.top + ascent_ - tab.format.baselineOffset},
                       tab.format,
                       std::string(count, leader)});
}

Status LineBuilder::RecordAnswerBlank(const Item& item, int x) {
  if (answers_->size() >= kMaxChoiceRecords) return Fail(Message::InternalError);
  const CharacterFormat& format = item.token.format;
  const TextTables& tables = environment_.tables;
  // metrics_ describes the font selected last, so the blank's own font must be selected before its
  // rectangle is computed.
  SelectTextFont(format);
  answers_->push_back({
      .rect = gui::Rect::At({x, bounds_.top + ascent_ - metrics_.ascent},
                            {item.width, metrics_.height}),
      .ascent = metrics_.ascent,
      .kind = item.token.choiceKind,
      .textColour = tables.GetTextColour(format.textColour, environment_.textColour),
      .fieldColour = tables.GetTextColour(format.fieldColour, environment_.background),
      .element = environment_.element,
      .itemName = item.token.itemName,
  });
  return {};
}

}  // namespace krv
