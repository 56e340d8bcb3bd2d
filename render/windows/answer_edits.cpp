/*
 * Creates the edit controls for an item's answers, one for each location. CreateAnswerEdits builds
 * those of a free-form item from the fields of its area, which also supply the records, and those
 * of other items from the blanks already in the records. Both ways fill `state.boxes` by location
 * and keep an edit that is already there, so a later call works out its rectangle again without
 * creating it twice. The first error ends the work and leaves the edits made so far in the state.
 */
#include "render/windows/answer_edits.h"

#include <algorithm>

#include "engine/model/item_lookup.h"
#include "engine/run/run.h"
#include "platform/gui/controls.h"
#include "render/windows/free_form.h"

namespace krv {
namespace {

using gui::Style;

constexpr int kPointsPerInch = 72;

// The item itself, or one of its parts.
Result<const ItemEntry*> ItemAt(const ItemResponseState& state, const ItemEntry& item,
                                int location) {
  // An item with two parts has locations 0 to 2: 0 is the item itself, 1 is `parts[0]` and 2 is
  // `parts[1]`.
  if (location == 0) return &item;
  if (location > std::ssize(item.parts)) return Fail(Message::InternalError);
  const ItemEntry* part = FindItemByName(state.run.test, item.parts[location - 1]);
  if (!part) return Fail(Message::InternalError);
  return part;
}

Status CreateEdit(ChoiceBox& box, gui::Window parent, int location, gui::Styles styles, int limit) {
  styles.Set({Style::Child, Style::TabStop});
  box.edit = gui::Window::Create({.className = sys::kEditClass,
                                  .styles = styles,
                                  .bounds = box.rect,
                                  .parent = parent,
                                  .controlId = location});
  if (!box.edit) return Fail(Message::OutOfMemory);
  gui::Edit(box.edit).SetLimit(limit);
  return {};
}

Status CreateFieldEdit(ChoiceBox& box, const DisplayElement& area, const FreeFormField& field) {
  gui::Styles styles;
  styles.Set(Style::Border, field.border);
  // Without this style a Windows edit takes no more text than fits its width, or wraps it when it
  // is multi-line.
  styles.Set(Style::AutoHorizontalScroll, field.maxLength > 0);
  if (field.multiLine) styles.Set({Style::MultiLine, Style::AutoVerticalScroll});
  if (field.forcedCase) styles.Set(*field.forcedCase);
  TRY(CreateEdit(box, area.window, field.location, styles,
                 field.maxLength > 0 ? field.maxLength : kLongestResponse));

  box.edit.SetColors(field.textColour, field.background);
  if (field.font.face.empty()) return {};
  gui::Font font = field.font;
  const int points = field.halfPoints / 2;
  const int inch = area.area()->display->resolution.width;
  // Adding half of 72 rounds to the nearest pixel: 11 points at 96 per inch are 14.67 and give 15.
  font.height = -((points * inch + kPointsPerInch / 2) / kPointsPerInch);
  box.edit.SetFont(font);
  return {};
}

Status CreateFieldEdits(ItemResponseState& state, const ItemEntry& item) {
  const DisplayElement* element = state.display->freeFormElement;
  if (!element) return Fail(Message::InternalError);
  const auto& fields = static_cast<const FreeFormArea&>(*element->area()).fields;
  if (std::ssize(fields) != state.locationCount) return Fail(Message::InternalError);

  // Emptied so that a null `element` marks a location that has no field yet. The boxes are only
  // resized, as they may hold the edits of an earlier call.
  state.records.assign(fields.size(), {});
  state.boxes.resize(fields.size());
  for (const FreeFormField& field : fields) {
    const int location = field.location;
    // A location with two fields would leave another without any.
    if (!state.IsLocation(location) || state.records[location].element) {
      return Fail(Message::InternalError);
    }
    const ItemEntry* answered = TRY(ItemAt(state, item, location));
    state.records[location] = {.rect = field.rect, .element = element, .itemName = answered->name};
    ChoiceBox& box = state.boxes[location];
    box.rect = field.rect;
    if (!box.edit) TRY(CreateFieldEdit(box, *element, field));
  }
  return {};
}

// As wide as its blank, if there is room before the right edge and the floats.
gui::Rect FitEditToBlank(const ItemResponseState& state, const gui::Rect& blank, int rows,
                         const gui::TextMetrics& font) {
  const int leastRight = blank.left + font.averageWidth * 21 / 2;  // ten and a half characters
  gui::Rect rect = blank;
  // Set before the floats are looked at, as the height decides which of them are in the way. At a
  // font height of 16, one row gives 24 pixels and three give 56.
  rect.bottom = rect.top + font.height / 2 + rows * font.height;
  if (rect.right > state.layoutWidth) {
    rect.right =
        std::max(state.layoutWidth - gui::metric::kScrollBar - font.averageWidth, leastRight);
  }
  for (const TextFloat& textFloat : state.display->floats) {
    // The least width wins over the float: with `leastRight` at 173, a float that starts at 300
    // cuts the edit there, but one at 150 cuts it only to 173.
    if (rect.Meets(textFloat.placed)) rect.right = std::max(textFloat.placed.left, leastRight);
  }
  return rect;
}

Status CreateBlankEdit(ItemResponseState& state, const ItemEntry& item, int location) {
  const ItemEntry* answered = TRY(ItemAt(state, item, location));
  ChoiceRecord& record = state.records[location];
  if (location == 0) record.itemName = item.name;
  // The blanks must name the parts in the item's own order, so the record of location 2 has to
  // carry the name of `parts[1]`.
  if (record.itemName != answered->name) return Fail(Message::InternalError);

  const int rows = std::max(1, answered->answerWidth.lines);
  ChoiceBox& box = state.boxes[location];
  if (!box.edit) {
    const gui::Styles scrolling = rows > 1
                                      ? gui::Styles{Style::MultiLine, Style::AutoVerticalScroll}
                                      : gui::Styles(Style::AutoHorizontalScroll);
    TRY(CreateEdit(box, state.displayWindow, location, scrolling | Style::Border,
                   answered->answerWidth.maxLength));
  }
  // The metrics come from the edit's own surface, so the edit has to exist before its rectangle
  // can be worked out.
  box.rect = FitEditToBlank(state, record.rect, rows, box.edit.GetSurface().Metrics());
  // An edit can reach below its blank, so the extent has to grow with it.
  state.contentExtent = state.contentExtent.United(box.rect);
  return {};
}

}  // namespace

Status CreateAnswerEdits(ItemResponseState& state, const ItemEntry& item) {
  if (item.flags3.Has(ItemFlag3::FreeForm)) return CreateFieldEdits(state, item);
  state.boxes.resize(state.records.size());
  for (int location = 0; location < state.foundCount(); ++location) {
    TRY(CreateBlankEdit(state, item, location));
  }
  return {};
}

}  // namespace krv
