// Writes formatted text:
//
//   Text().Margins(200, 200).Align(Alignment::Centre).Size(18).Bold("Capitals").End()
//         .Add("The capital of France is ").Blank().Add(".").End()
//
// Distances are in twips. Every paragraph starts with the default format.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/system/bytes.h"
#include "render/text/text_state.h"

namespace samples {

using krv::Alignment;
using krv::BorderSide;
using krv::BorderStyle;
using krv::FormatCode;
using krv::TabAlignment;

class Text {
 public:
  Text() = default;
  Text(std::string_view text) { Add(text); }
  Text(const char* text) { Add(text); }

  // '\t' is a tab, '\r' a line break and '\n' the end of a paragraph.
  Text& Add(std::string_view text);
  Text& End() { return Code(FormatCode::EndParagraph); }
  Text& PageBreak() { return Code(FormatCode::PageBreak); }

  // Any code, escaped if it must be, alone or with a one- or two-byte argument.
  Text& Code(FormatCode code);
  Text& Byte(FormatCode code, int value);
  Text& Word(FormatCode code, int value);

  Text& Bold(std::string_view text) { return Styled(FormatCode::Bold, text); }
  Text& Italic(std::string_view text) { return Styled(FormatCode::Italic, text); }
  Text& Underlined(std::string_view text) { return Styled(FormatCode::Underline, text); }
  Text& StruckOut(std::string_view text) { return Styled(FormatCode::StrikeOut, text); }
  Text& Raised(int points, std::string_view text);
  Text& Font(int index) { return Byte(FormatCode::Font, index); }
  Text& Size(int points) { return Byte(FormatCode::FontSize, 2 * points); }
  Text& Colour(int index) { return Byte(FormatCode::TextColour, index); }

  // These go at the start of their paragraph.
  Text& Align(Alignment alignment);
  Text& Indent(int left, int firstLine = 0, int right = 0);
  Text& Space(int before, int after);
  Text& Shading(int colour) { return Byte(FormatCode::Shading, colour); }
  Text& Border(sys::Flags<BorderSide> sides, BorderStyle style = BorderStyle::Single,
               int width = 15, int spacing = 60);
  Text& Tabs(std::initializer_list<krv::TabStop> stops);

  // These last for the rest of the display.
  Text& Margins(int left, int right);
  Text& Header(const Text& text) { return Nested(FormatCode::Header, text); }
  Text& Footer(const Text& text) { return Nested(FormatCode::Footer, text); }

  // The box of a choice, and its letter.
  Text& Choice(char letter) { return Add("^^^^").Add({&letter, 1}); }
  // The field of the named item; without a name, of the current one.
  Text& Blank(std::string_view item = {});
  // A tdMetafile object of `dataSize` bytes, stretched to the size.
  Text& Picture(std::string_view name, size_t dataSize, gui::Size size, int percent = 100);

  const std::string& data() const { return writer_.data(); }

 private:
  Text& Styled(FormatCode style, std::string_view text) {
    return Code(style).Add(text).Code(style);
  }
  Text& Nested(FormatCode code, const Text& text);

  sys::ByteWriter writer_;
};

}  // namespace samples
