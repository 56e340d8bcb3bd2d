// The item on the screen and the answer being given to it, shared by the item dialog and the
// windows inside it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/item_entry.h"
#include "render/display/display_record.h"
#include "render/text/choice_record.h"

namespace krv {

struct Run;

enum class DisplayMode { ChoiceBoxes = 0, AnswerEdits = 1, HotAreaMarks = 2, NoInput = 3 };

// Whether the type's choices are check boxes, of which several may be selected.
constexpr bool TakesSeveralChoices(ItemType type) {
  return type == ItemType::MultipleChoice || type == ItemType::MultipleChoiceVariant ||
         type == ItemType::OldMultipleChoice;
}

// Of a hot-area item that takes several and does not say how many.
inline constexpr int kDefaultMostMarks = 10;

// What stands at an answer location: a choice's box or an edit.
struct ChoiceBox {
  gui::Rect rect;  // in the display's coordinates; a free-form field's in its area's
  gui::Rect hitRect;
  bool selected = false;
  gui::OwnedWindow edit;
};

struct ItemResponseState {
  explicit ItemResponseState(Run& run) : run(run) {}
  ItemResponseState(const ItemResponseState&) = delete;
  ItemResponseState& operator=(const ItemResponseState&) = delete;

  int foundCount() const { return static_cast<int>(records.size()); }
  bool IsLocation(int index) const { return index >= 0 && index < foundCount(); }
  int selectedCount() const;
  // During a comment period that does not show them.
  bool AnswersAreHidden() const;

  Run& run;

  // The dialog sets these before the first layout.
  ItemType answerType = ItemType::SingleChoice;
  DisplayMode displayMode = DisplayMode::ChoiceBoxes;
  int locationCount = 0;  // that the item declares
  int minRequired = 1;
  int maxAllowed = 0;
  bool answerMayChange = false;
  bool groupedChoices = false;
  std::optional<std::string> fixedInstruction;
  gui::Window displayWindow;
  std::unique_ptr<DisplayRecord> display;
  // The window paints and reacts only while this is set.
  bool pageReady = false;

  // The layout makes these, one of each for every location. A first layout starts them afresh,
  // with nothing selected; clearing both destroys the edits.
  ChoiceRecords records;
  std::vector<ChoiceBox> boxes;

  // The dialog gives the two captions of its Next button; the window chooses between them.
  std::string nextCaption;
  std::string moreCaption;
  bool nextIsNext = true;

  int focusIndex = 0;
  int focusGroup = 0;
  bool focusShown = false;

  // The window's own.
  bool painted = false;
  bool focusByClick = false;
  std::optional<int> pressedIndex;  // while a mouse press is tracked
  bool pressedInside = false;
  gui::Point scrollOrigin;
  gui::Rect contentExtent;
  int layoutWidth = 0;
};

}  // namespace krv
