// Hot-area sets: displays on which the candidate answers by marking points.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/gui/filled_shape.h"
#include "render/windows/item_response_state.h"

namespace krv {

struct HotArea {
  Property shape = Property::HotRectangle;
  char label = 0;
  gui::Rect bounds;
  std::vector<gui::Point> points;  // of a polygon
  gui::FilledShape region;
};

struct HotAreaSet : AnswerArea {
  char defaultLabel = 0;  // the response for a mark outside every area
  std::vector<HotArea> areas;
};

// Reads a tdHotArea object and compiles its display for the window.
Result<std::unique_ptr<HotAreaSet>> LoadHotAreaSet(DisplayContext& context, gui::Window window,
                                                   std::string_view name);
// Null when the display has none.
const HotAreaSet* HotAreaSetOf(const DisplayRecord& display);
// The first that holds the point, or null.
const HotArea* FindHotAreaAtPoint(const HotAreaSet& set, gui::Point point);

// The procedure of a set's window. It keeps the current item's `marks` and `markCount`.
gui::WindowProcedure HOTAREAWINDOWPROC(ItemResponseState& state, DisplayElement& element);

}  // namespace krv
