// The answer locations that laying out an item's display finds in its texts.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/geometry.h"

namespace krv {

struct DisplayElement;

struct ChoiceRecord {
  static constexpr char kNamedItem = '@';
  static constexpr char kCurrentItem = '^';

  gui::Rect rect;  // in the display's coordinates
  int ascent = 0;
  char kind = 0;  // one of the two above, else the choice's letter
  gui::Color textColour;
  gui::Color fieldColour;
  const DisplayElement* element = nullptr;  // that holds the location
  std::string itemName;
};

// In the order of the text. Every layout makes them anew.
using ChoiceRecords = std::vector<ChoiceRecord>;
inline constexpr size_t kMaxChoiceRecords = 127;

}  // namespace krv
