// Free-form areas: displays with answer fields at fixed places.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "render/windows/item_response_state.h"

namespace krv {

struct FreeFormField {
  gui::Rect rect;    // in the area's client coordinates
  int location = 0;  // 0 for the item itself, k for its k-th part
  int maxLength = 0;
  bool border = true;
  bool multiLine = false;
  std::optional<gui::Style> forcedCase;
  gui::Font font;  // without its height; without a face the edit keeps its own
  int halfPoints = 0;
  gui::Color background = gui::kWhite;
  gui::Color textColour = gui::kBlack;
};

struct FreeFormArea : AnswerArea {
  std::vector<FreeFormField> fields;
};

// Reads a tdFreeForm object and compiles its display for the window.
Result<std::unique_ptr<FreeFormArea>> LoadFreeFormArea(DisplayContext& context, gui::Window window,
                                                       std::string_view name);

// The procedure of an area's window. The item display window makes the edits on it.
gui::WindowProcedure FreeFormWndProc(const ItemResponseState& state, DisplayElement& element);

}  // namespace krv
