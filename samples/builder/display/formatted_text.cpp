/*
 * Builds formatted text in one byte buffer, with format codes set between the characters. Codes go
 * through Code, which adds the escape where it is needed, and Byte and Word put an argument after
 * it. The longer methods are chains of these, so their call order is the byte order.
 */
#include "samples/builder/display/formatted_text.h"

#include "platform/gui/metafile.h"

namespace samples {
namespace {

int TabType(const krv::TabStop& stop) {
  // By the high four bits of the type.
  constexpr std::string_view kLeaders = " .-_ =";
  // No leader gives 0. Otherwise the index moves into the high bits: '.' is at 1 and gives 0x10,
  // '=' is at 5 and gives 0x50, and the alignment fills the low bits.
  const size_t leader = stop.leader ? kLeaders.find(stop.leader) : 0;
  return static_cast<int>(leader << 4) | static_cast<int>(stop.alignment);
}

}  // namespace

Text& Text::Add(std::string_view text) {
  writer_.Bytes(text);
  return *this;
}

Text& Text::Code(FormatCode code) {
  // Codes from Alignment on take two bytes. The call to itself ends after one step because Escape
  // must lie below Alignment.
  if (code >= FormatCode::Alignment) Code(FormatCode::Escape);
  writer_.U8(static_cast<uint8_t>(code));
  return *this;
}

Text& Text::Byte(FormatCode code, int value) {
  Code(code).writer_.U8(value);
  return *this;
}

Text& Text::Word(FormatCode code, int value) {
  Code(code).writer_.I16(value);
  return *this;
}

Text& Text::Raised(int points, std::string_view text) {
  // The offset is in half points, so 3 points write 6. The closing 0 returns to the normal line,
  // not to an earlier offset.
  return Word(FormatCode::Baseline, 2 * points).Add(text).Word(FormatCode::Baseline, 0);
}

Text& Text::Align(Alignment alignment) {
  return Byte(FormatCode::Alignment, static_cast<int>(alignment));
}

Text& Text::Indent(int left, int firstLine, int right) {
  return Word(FormatCode::LeftIndent, left)
      .Word(FormatCode::FirstLineIndent, firstLine)
      .Word(FormatCode::RightIndent, right);
}

Text& Text::Space(int before, int after) {
  return Word(FormatCode::SpaceBefore, before).Word(FormatCode::SpaceAfter, after);
}

Text& Text::Border(sys::Flags<BorderSide> sides, BorderStyle style, int width, int spacing) {
  return Byte(FormatCode::BorderSides, sides.bits())
      .Byte(FormatCode::BorderStyle, static_cast<int>(style))
      .Word(FormatCode::BorderWidth, width)
      .Word(FormatCode::BorderSpacing, spacing);
}

Text& Text::Tabs(std::initializer_list<krv::TabStop> stops) {
  Byte(FormatCode::TabStops, static_cast<int>(stops.size()));
  // A stop takes three bytes, its type and then its position.
  for (const krv::TabStop& stop : stops) writer_.U8(TabType(stop)).I16(stop.position);
  return *this;
}

Text& Text::Margins(int left, int right) {
  return Word(FormatCode::LeftMargin, left).Word(FormatCode::RightMargin, right);
}

Text& Text::Blank(std::string_view item) {
  // Blank("Rome") adds ^^^^@"Rome", while the unnamed form is five carets.
  return item.empty() ? Add("^^^^^") : Add("^^^^@\"").Add(item).Add("\"");
}

Text& Text::Picture(std::string_view name, size_t dataSize, gui::Size size, int percent) {
  Word(FormatCode::Picture, static_cast<int>(gui::MapMode::Anisotropic));
  writer_.I16(size.width).I16(size.height);  // its extent
  writer_.I16(size.width).I16(size.height).I16(percent).I16(percent);
  // Just the size and name of the metafile are stored, not its bytes.
  writer_.U32(dataSize).U16(name.size()).Bytes(name);
  return *this;
}

Text& Text::Nested(FormatCode code, const Text& text) {
  // The inner text is copied as it is now; later changes to it have no effect here.
  return Code(code).Add(text.data()).Code(FormatCode::EndRun);
}

}  // namespace samples
