// The control codes of formatted text, and stepping over them. Needs no display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"

namespace krv {

// Bytes from 32 up are characters, the others control codes with their arguments. It ends with its
// last byte or at a NUL that is no argument.
using FormattedText = std::string;

// Distances are 16-bit twips, font sizes and the baseline offset half points.
enum class FormatCode : uint8_t {
  End = 0,
  FieldColour = 1,
  Bold = 2,
  SpareStyle1 = 3,  // the spare styles are kept but not shown
  TextColour = 4,
  Font = 5,
  FontSize = 6,
  Italic = 7,
  SpareStyle2 = 8,
  Tab = 9,
  EndParagraph = 10,
  StrikeOut = 11,
  Baseline = 12,
  LineBreak = 13,
  Underline = 14,
  SpareStyle3 = 15,
  SpareStyle4 = 16,
  NoEffect = 17,
  Escape = 18,
  EndRun = 19,
  HardSpace = 20,
  ZeroWidth = 21,
  HardHyphen = 22,
  Picture = 23,
  PageBreak = 24,
  // Only after an escape.
  Alignment = 32,
  BorderColour = 33,
  BorderStyle = 34,
  BorderSides = 35,
  FirstLineIndent = 36,
  LeftIndent = 37,
  LineSpacing = 38,
  Shading = 39,
  RightIndent = 40,
  SpaceAfter = 41,
  SpaceBefore = 42,
  TabStops = 43,
  DefaultTab = 44,
  BottomMargin = 46,
  TopMargin = 47,
  RightMargin = 48,
  LeftMargin = 49,
  Footer = 50,
  Header = 51,
  FooterDistance = 52,
  HeaderDistance = 53,
  BorderSpacing = 54,
  BorderWidth = 55,
};

constexpr bool IsControlByte(char byte) {
  return static_cast<unsigned char>(byte) < ' ';
}

// The codes that the layout itself acts on, as opposed to those that change the text state.
constexpr bool IsBreakCode(FormatCode code) {
  using enum FormatCode;
  return code == End || code == Tab || code == EndParagraph || code == LineBreak ||
         (code >= EndRun && code <= PageBreak);
}

struct ControlCode {
  FormatCode code = FormatCode::End;
  bool escaped = false;
  std::string_view arguments;  // of a header or footer, its run without the closing code
  size_t end = 0;              // the position after the arguments
};

// The code at a position that holds a control byte. Nothing when it is invalid; End, ending with
// the text, when the text stops inside its arguments.
std::optional<ControlCode> ReadControlCode(std::string_view text, size_t position);

// The position after the control code at `position`; nothing at the end of the text and for an
// invalid code. The code that closes a header or footer is left for the next step.
std::optional<size_t> SKIPFORMATCODE(std::string_view text, size_t position);

// The same, or the position after the character at `position`.
std::optional<size_t> StepFormattedText(std::string_view text, size_t position,
                                        const TextRules& rules);

}  // namespace krv
