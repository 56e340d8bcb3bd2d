/*
 * Appends each display element to stream_ as its code followed by its fields. These writers do not
 * go through the layout check of Stream::Set, so the order and width of the calls here alone must
 * match what the element's code expects. Begin writes a code, Sized two words and Named a counted
 * string, and each returns the display so that they chain. The end code is added to a copy when
 * the display is converted to a Stream.
 */
#include "samples/builder/display/display.h"

namespace samples {

Display& Display::Fonts(std::initializer_list<std::string_view> faces) {
  stream_.Code(Property::FontTable).Word(static_cast<int>(faces.size()));
  for (const std::string_view face : faces) {
    stream_.Word(static_cast<int>(gui::FontFamily::DontCare)).Text(face);
  }
  return *this;
}

Display& Display::Colours(std::initializer_list<gui::Color> colours) {
  // Entry 0 is never used.
  stream_.Code(Property::ColorTable).Word(static_cast<int>(colours.size()) + 1);
  // These three bytes fill entry 0, which the count above includes: two colours give a count of 3
  // and nine bytes of entries.
  stream_.Byte(0).Byte(0).Byte(0);
  for (const auto [red, green, blue] : colours) stream_.Byte(red).Byte(green).Byte(blue);
  return *this;
}

Display& Display::Bitmap(std::string_view name, gui::Size size) {
  return Begin(Property::Bitmap).Sized(size).Named(name);
}

Display& Display::PictureFile(std::string_view path, gui::Size size) {
  return Begin(Property::PictureFile).Sized(size).Named(path);
}

Display& Display::Metafile(std::string_view name, gui::Size size) {
  constexpr int kInDisplayUnits = 1;
  stream_.Code(Property::Metafile).Word(kInDisplayUnits);
  return Sized(size).Named(name);
}

Display& Display::Graph(Property kind, int width, std::string_view section) {
  Begin(kind);
  // A section passed with any other kind is ignored. The height word is 0 for every kind.
  if (kind == Property::GroupScoreGraph) Named(section);
  return Sized({width, 0});
}

Display& Display::ScrollBox(std::string_view display, gui::Size size) {
  // The name comes before the size here, the reverse of Bitmap.
  return Begin(Property::ScrollBox).Named(display).Sized(size);
}

Display& Display::SoundButton(std::string_view label, std::string_view file, bool autoPlay) {
  // The flag byte goes ahead of both strings.
  stream_.Code(Property::SoundButton).Byte(autoPlay);
  return Named(label).Named(file);
}

Display& Display::ExhibitButton(std::string_view label, std::string_view exhibit, gui::Size size) {
  return Begin(Property::ExhibitButton).Named(label).Named(exhibit).Sized(size);
}

Display& Display::CommandButton(std::string_view label, std::string_view command, gui::Size size) {
  return Begin(Property::CommandButton).Named(label).Named(command).Sized(size);
}

Display& Display::ApplicationButton(std::string_view label, std::string_view program,
                                    std::string_view parameters,
                                    const std::vector<std::string>& filesToCopy,
                                    std::string_view workingDirectory) {
  const bool inDirectory = !workingDirectory.empty();
  // The directory has no empty form: without one, a different code is written and the field is
  // left out.
  Begin(inDirectory ? Property::ApplicationButtonInDirectory : Property::ApplicationButton);
  Named(label).Named(program).Named(parameters).Sized({});
  // The count is written even when it is 0, and the directory, if there is one, must follow the
  // last file name.
  stream_.Word(static_cast<int>(filesToCopy.size()));
  for (const std::string& file : filesToCopy) Named(file);
  return inDirectory ? Named(workingDirectory) : *this;
}

Display& Display::Begin(Property code) {
  stream_.Code(code);
  return *this;
}

Display& Display::Sized(gui::Size size) {
  stream_.Word(size.width).Word(size.height);
  return *this;
}

Display& Display::Named(std::string_view name) {
  stream_.Text(name);
  return *this;
}

}  // namespace samples
