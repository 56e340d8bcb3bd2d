// Writes a display:
//
//   file.Object(krv::td::kDisplay, "Welcome") =
//       Display().Fonts({"Arial"}).FloatRight().Bitmap("Logo").Formatted(Text().Bold("Welcome"));
//
// Positions and sizes are in display units: cells, or Twips(n) and Pixels(n). A placement holds for
// the next element.
#pragma once

#include <initializer_list>
#include <string_view>

#include "samples/builder/display/formatted_text.h"
#include "samples/builder/stream.h"

namespace samples {

constexpr int Twips(int count) {
  return -count;
}
// On a screen of 96 to the inch.
constexpr int Pixels(int count) {
  return Twips(15 * count);
}
constexpr gui::Size Pixels(int width, int height) {
  return {Pixels(width), Pixels(height)};
}

class Display {
 public:
  using Property = krv::Property;

  // As Stream::Set.
  template <class... Values>
  Display& Set(Property code, const Values&... values) {
    stream_.Set(code, values...);
    return *this;
  }

  Display& Fonts(std::initializer_list<std::string_view> faces);
  // They get the indexes from 1 on.
  Display& Colours(std::initializer_list<gui::Color> colours);

  Display& At(int column, int row) { return Set(Property::Position, column, row); }
  Display& AtPixel(int x, int y) { return Set(Property::PixelPosition, x, y); }
  Display& Centred() { return Set(Property::Centered); }
  // An indent or inset in cells counts cell heights (19 pixels on the screen, a sixth of an inch on
  // paper): FloatLeft(60) lies past the edge of both. Pixels(n) and Twips(n) give a fixed distance.
  Display& Indented(int by) { return Set(Property::FlowOffset, by); }
  Display& FloatLeft(int inset = 0) { return Set(Property::FloatLeft, inset); }
  Display& FloatRight(int inset = 0) { return Set(Property::FloatRight, inset); }

  Display& MarkedUp(std::string_view text) { return Set(Property::MarkedUpText, text); }
  Display& Formatted(const Text& text) { return Set(Property::FormattedText, text.data()); }
  Display& Bitmap(std::string_view name, gui::Size size = {});
  Display& PictureFile(std::string_view path, gui::Size size = {});
  Display& Metafile(std::string_view name, gui::Size size = {});
  // Only a group score graph names a section.
  Display& Graph(Property kind, int width, std::string_view section = {});
  Display& ScrollBox(std::string_view display, gui::Size size = {});
  // The two name objects that answer_areas.h writes.
  Display& HotAreaSet(std::string_view name) { return Begin(Property::HotAreaSet).Named(name); }
  Display& FreeFormArea(std::string_view name) { return Begin(Property::FreeFormArea).Named(name); }
  Display& SoundButton(std::string_view label, std::string_view file, bool autoPlay = false);
  Display& ExhibitButton(std::string_view label, std::string_view exhibit, gui::Size size = {});
  Display& CommandButton(std::string_view label, std::string_view command, gui::Size size = {});
  Display& ApplicationButton(std::string_view label, std::string_view program,
                             std::string_view parameters = {},
                             const std::vector<std::string>& filesToCopy = {},
                             std::string_view workingDirectory = {});

  // With its end code.
  operator Stream() const { return Stream(stream_).Set(Property::EndDisplay); }

 private:
  Display& Sized(gui::Size size);
  Display& Named(std::string_view name);
  Display& Begin(Property code);

  Stream stream_;
};

}  // namespace samples
