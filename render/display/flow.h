// Finds the places of a display's elements: one below the other, or floating at a side.
#pragma once

#include "render/display/display_record.h"

namespace krv {

// Whether a centred element may be made narrower to fit.
enum class Shrink { No, Yes };

// Lives for one pass over the display.
class Flow {
 public:
  Flow(DisplayRecord& display, const gui::Rect& layout);

  // The layout rectangle less the display's margin.
  const gui::Rect& inner() const { return inner_; }

  // Gives the element its rectangle.
  Status PlaceElement(DisplayElement& element, gui::Size size, Shrink shrink);
  void SkipPastFloats();

  // Texts move these themselves.
  int left = 0;
  int lineX = 0;  // where the next marked-up line starts
  int y = 0;

 private:
  struct Band {
    int start;
    int end;
  };

  gui::Rect PlaceInFlow(const ElementPosition& position, gui::Size size, Shrink shrink);
  Band FindFlowSpace(gui::Size size, Band band);
  Result<gui::Rect> PlaceFloat(const DisplayElement& element, gui::Size size);

  DisplayRecord& display_;
  gui::Rect inner_;
};

}  // namespace krv
