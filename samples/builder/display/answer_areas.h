// Writes the objects of hot-area sets and free-form areas:
//
//   file.Object(krv::td::kHotArea, "Map") =
//       HotAreas({200, 120}, Display().Bitmap("Europe")).Ellipse('A', {10, 10, 60, 50});
//   list.Item("Rome", ItemType::SingleHotArea).Keys({"A"}).Display(Display().HotAreaSet("Map"));
//
//   file.Object(krv::td::kFreeForm, "Form") =
//       FreeForm({300, 80}, Display().MarkedUp("City")).Field(0, {60, 2, 200, 22}).UpperCase();
//
// Sizes and rectangles are in pixels.
#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/gui/geometry.h"
#include "samples/builder/stream.h"

namespace samples {

class HotAreas {
 public:
  // A mark outside every shape answers `elsewhere`. The display is whole, with its EndDisplay.
  HotAreas(gui::Size size, const Stream& display, char elsewhere = 'Z');

  HotAreas& Ellipse(char label, gui::Rect bounds);
  HotAreas& Rectangle(char label, gui::Rect bounds);
  HotAreas& Polygon(char label, std::initializer_list<gui::Point> points);

  operator Stream() const { return Stream(stream_).Code(krv::Property::EndObject); }

 private:
  Stream stream_;
};

// Its item has AnswerFlag::FreeForm, and a ChoiceCount that is the number of fields.
class FreeForm {
 public:
  FreeForm(gui::Size size, const Stream& display);

  // Location 0 answers the item itself, location k its k-th part.
  FreeForm& Field(int location, gui::Rect rect);
  // These describe the last field.
  FreeForm& NoBorder();
  FreeForm& MultiLine();
  FreeForm& UpperCase();
  FreeForm& LowerCase();
  FreeForm& MaxLength(int bytes);
  FreeForm& Colours(gui::Color text, gui::Color background);
  FreeForm& Font(std::string_view face, int points, bool bold = false);

  operator Stream() const;

 private:
  Stream stream_;
  bool inField_ = false;
};

}  // namespace samples
