// A compiled display: a screen page, a printed page or an area nested in one.
#pragma once

#include <list>
#include <vector>

#include "render/display/display_context.h"
#include "render/display/display_element.h"

namespace krv {

enum class WindowSizing { Unchanged, FullScreen, Given };

// Owns its elements, their windows and the displays nested in them.
struct DisplayRecord {
  explicit DisplayRecord(DisplayContext& context) : context(context) {}
  DisplayRecord(const DisplayRecord&) = delete;
  DisplayRecord& operator=(const DisplayRecord&) = delete;

  DisplayContext& context;
  DisplayRecord* parent = nullptr;

  gui::Color background = gui::kWhite;
  WindowSizing windowSizing = WindowSizing::Unchanged;
  gui::Size windowSize;
  int margin = 0;
  int contentWidth = 0;

  gui::Size resolution;  // pixels per inch
  gui::Font font;        // of marked-up text
  gui::Size cell;
  gui::Size roundedCell;  // to multiples of 8: a scroll box's step
  TextTables tables;
  FormattedTextState textState;  // its document format has the margins of a printed page

  std::list<DisplayElement> elements;
  size_t floatCount = 0;  // that the stream declares
  gui::Window firstScrollBox;
  DisplayElement* hotAreaElement = nullptr;
  DisplayElement* freeFormElement = nullptr;

  // What the last layout left. The floats are in the order of their bottoms.
  std::vector<TextFloat> floats;
  const DisplayElement* resumeElement = nullptr;
};

}  // namespace krv
