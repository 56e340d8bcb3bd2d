// What the review screen and the exhibits keep between calls.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/window.h"

namespace krv {

class ExhibitWindow;

struct ExhibitPlace {
  std::string name;
  gui::Rect bounds;
};

struct ExhibitState {
  std::vector<std::shared_ptr<ExhibitWindow>> open;  // in the order of their opening
  std::vector<ExhibitPlace> places;                  // the most recent first
  int itemExhibitCount = 0;                          // when the last one was opened
  std::optional<gui::Rect> itemDialogBounds;         // before the first one was opened
  std::optional<gui::Rect> untiledBounds;            // of the exhibit, while it is tiled
};

struct ScreenState {
  int reviewItem = 0;  // that the review points at
  ExhibitState exhibits;
};

}  // namespace krv
