/*
 * Paints one list row at a time from the run's item flags, type and response: marked symbol,
 * number, answer, then incomplete symbol. Load is the way to get a painter, since it checks the
 * bitmap and both symbols before handing one out. The drawing helpers return the width they used,
 * and the caller places what follows by it. The painter keeps a reference to the run, which must
 * outlive it.
 */
#include "driver/screens/review_rows.h"

#include <algorithm>

#include "driver/shell/krvutils.h"
#include "engine/common/alert.h"
#include "engine/dialogs/fit_text.h"
#include "engine/model/item_lookup.h"
#include "resources/driver/review_dialog.h"

namespace krv {
namespace {

constexpr gui::Color kYellow{255, 255, 0};
constexpr gui::Color kRed{255, 0, 0};
constexpr int kNumberDigits = 3;
constexpr size_t kLongestTitle = 255;

// The symbol gets a filled background in its own color. The saved state comes back on return, so
// the colors set here do not leak into the rest of the row.
int DrawSymbol(gui::Surface& surface, gui::Point at, std::string_view symbol, gui::Color color,
               gui::Color background) {
  const auto saved = surface.Save();
  surface.textColor = color;
  surface.backgroundColor = background;
  surface.opaqueBackground = true;
  surface.TextOut(at, symbol);
  return surface.TextWidth(symbol);
}

// Centers a line of text: a row at 40 that is 20 high, with text 16 high, gives 42.
int TextTop(const gui::Surface& surface, const gui::Rect& row) {
  return row.top + (row.height() - surface.Metrics().height) / 2;
}

bool IsHotArea(ItemType type) {
  return type == ItemType::SingleHotArea || type == ItemType::MultipleHotArea;
}

}  // namespace

// In a range whose first number is 11, item 14 shows as "4".
std::string ReviewNumberText(const ItemEntry& item, const ReviewRange& range) {
  return item.number > 0 ? std::to_string(item.number - range.firstNumber + 1) : "";
}

ReviewRowPainter::ReviewRowPainter(const Run& run, const ReviewRange& range)
    : run_(run),
      range_(range),
      ellipsis_(sys::LoadString(Message::Ellipsis)),
      numberSuffix_(sys::LoadString(Message::NumberSuffix)),
      reticle_(gui::Bitmap::Load(review_dialog::kReticle)) {}

// The constructor cannot report a failure, so what it loaded is checked here, and the two required
// symbols are filled in afterwards.
Result<ReviewRowPainter> ReviewRowPainter::Load(const Run& run, const ReviewRange& range) {
  ReviewRowPainter painter(run, range);
  if (!painter.reticle_) return FailFatally(Message::InternalError);
  painter.markedSymbol_ = TRY(RequireString(Message::MarkedSymbol));
  painter.incompleteSymbol_ = TRY(RequireString(Message::IncompleteSymbol));
  return painter;
}

// The extra pixel keeps the reticles of neighboring rows apart when they are taller than the text.
int ReviewRowPainter::RowHeight(const gui::Surface& surface) const {
  return std::max(surface.Metrics().height, reticle_.size().height + 1);
}

int ReviewRowPainter::DrawMarkedSymbol(gui::Surface& surface, gui::Point at) const {
  return DrawSymbol(surface, at, markedSymbol_, gui::kBlack, kYellow);
}

int ReviewRowPainter::DrawIncompleteSymbol(gui::Surface& surface, gui::Point at) const {
  return DrawSymbol(surface, at, incompleteSymbol_, gui::kWhite, kRed);
}

void ReviewRowPainter::DrawReviewRow(const gui::DrawItemEvent& row) const {
  using namespace gui::system_color;
  const ItemEntry& item = run_.test.items[row.rowData];
  const bool onPath = item.flags2.Has(ItemFlag2::OnPath);
  const bool incomplete = !item.flags.Has(ItemFlag::Complete) && !run_.inCommentPeriod;
  const bool showsAnswer =
      onPath && (!run_.inCommentPeriod || run_.test.settings.showAnswersInCommentPeriod);

  gui::Surface& surface = *row.surface;
  const auto saved = surface.Save();
  surface.IntersectClip(row.rect);
  surface.Fill(row.rect, row.selected ? kHighlight : kWindow);
  surface.opaqueBackground = false;
  // An item off the path stays gray even when its row is selected.
  surface.textColor = !onPath ? gui::kLightGray : row.selected ? kHighlightText : kWindowText;

  const int top = TextTop(surface, row.rect);
  const int symbolLeft = row.rect.left + surface.TextWidth(" ");
  gui::Rect answer = row.rect;
  // The answer column starts at the same x in each row, after room for the mark, three digits and
  // the suffix, whether or not the row has them. With the symbol at 4 and widths of 10, 7 for a
  // digit and 5 for the suffix, it starts at 4 + 10 + 21 + 5 = 40.
  answer.left = symbolLeft + surface.TextWidth(markedSymbol_) +
                kNumberDigits * surface.TextWidth("1") + surface.TextWidth(numberSuffix_);
  // Room for the symbol is set aside before the answer is fitted, so that a long answer does not
  // push it out of the row.
  if (incomplete) answer.right -= surface.TextWidth(incompleteSymbol_);

  if (onPath && item.flags.Has(ItemFlag::Marked)) DrawMarkedSymbol(surface, {symbolLeft, top});
  if (item.number > 0) {
    const std::string number = ReviewNumberText(item, range_) + numberSuffix_;
    // Right-aligned against the answer column, so units stand under units.
    surface.TextOut({answer.left - surface.TextWidth(number), top}, number);
  }
  const int answerWidth = showsAnswer ? DrawReviewResponse(surface, item, answer) : 0;
  // Follows the answer directly. Where no answer is shown the width is 0, and the symbol stands at
  // the start of the column.
  if (incomplete) DrawIncompleteSymbol(surface, {answer.left + answerWidth, top});
  if (row.focused) surface.FocusRect(row.rect);
}

int ReviewRowPainter::DrawReviewResponse(gui::Surface& surface, const ItemEntry& item,
                                         const gui::Rect& room) const {
  // An information item is shown by its title instead of a response, and so is an item answered by
  // DDE, provided that it has a title.
  if (item.type == ItemType::Information ||
      (item.flags.Has(ItemFlag::AnsweredByDde) && !item.title.empty())) {
    return DrawFitted(surface, TitleText(item), room);
  }
  std::string response = ResponseText(item);
  // A hot area's response is not shown as text; each byte of it counts as one reticle.
  if (IsHotArea(item.type)) return DrawReticles(surface, static_cast<int>(response.size()), room);
  // An essay's lines run on in one.
  std::ranges::replace_if(
      response, [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return DrawFitted(surface, response, room);
}

int ReviewRowPainter::DrawReticles(gui::Surface& surface, int count, const gui::Rect& room) const {
  const gui::Size size = reticle_.size();
  const bool allFit = count * size.width <= room.width();
  // Eight reticles 16 wide need 128. In a room of 100 with an ellipsis of 12, (100 - 12) / 16 = 5
  // are drawn, the ellipsis goes at 80, and the width returned is 92. A room narrower than the
  // ellipsis gets no reticles.
  if (!allFit) count = std::max(0, room.width() - surface.TextWidth(ellipsis_)) / size.width;
  const int top = room.top + (room.height() - size.height) / 2;
  for (int i = 0; i < count; ++i) surface.DrawBitmap(reticle_, {room.left + i * size.width, top});

  const int width = count * size.width;
  if (allFit) return width;
  surface.TextOut({room.left + width, TextTop(surface, room)}, ellipsis_);
  return width + surface.TextWidth(ellipsis_);
}

int ReviewRowPainter::DrawFitted(gui::Surface& surface, std::string_view text,
                                 const gui::Rect& room) const {
  // The room can come out negative in a narrow column, once the number and the incomplete symbol
  // have taken their share.
  const std::string fitted = FitTextToWidth(surface, text, std::max(0, room.width()), ellipsis_);
  surface.TextOut({room.left, TextTop(surface, room)}, fitted);
  return surface.TextWidth(fitted);
}

std::string ReviewRowPainter::ResponseText(const ItemEntry& item) const {
  std::string separator = sys::LoadString(Message::PartSeparator);
  if (separator.empty()) separator = ";";
  std::string text = item.response.value_or("");
  // The separator is added even for a part that is not found or has no response, so each part
  // keeps its position. A response "A" with parts "B" and an unanswered one gives "A;B;".
  for (const std::string& name : item.parts) {
    text += separator;
    if (const ItemEntry* part = FindItemByName(run_.test, name))
      text += part->response.value_or("");
  }
  return text;
}

std::string ReviewRowPainter::TitleText(const ItemEntry& item) const {
  if (item.title.size() <= kLongestTitle) return item.title;
  // The ellipsis counts toward the limit: at 3 bytes long, it leaves 252 for the title.
  return std::string(run_.test.text.rules.Prefix(item.title, kLongestTitle - ellipsis_.size())) +
         ellipsis_;
}

}  // namespace krv
