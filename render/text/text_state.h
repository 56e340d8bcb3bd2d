// The settings that the control codes of a formatted text change, and the fonts and colours that
// they name. All distances are in device pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/common/failure.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/system/flags.h"
#include "render/text/format_codes.h"

namespace krv {

inline constexpr int kTwipsPerInch = 1440;

constexpr int TwipsToPixels(int twips, int pixelsPerInch) {
  return twips * pixelsPerInch / kTwipsPerInch;
}

enum class TextStyle : uint16_t {
  Bold = 0x0001,
  Italic = 0x0002,
  Spare1 = 0x0004,
  Spare2 = 0x0008,
  StrikeOut = 0x0010,
  Underline = 0x0020,
  Spare3 = 0x0080,
  Spare4 = 0x0100,
};

struct CharacterFormat {
  sys::Flags<TextStyle> style;
  int baselineOffset = 0;  // upwards
  int textColour = 0;
  int fieldColour = 0;
  int fontIndex = 0;
  int fontHeight = 0;

  bool operator==(const CharacterFormat&) const = default;
};

enum class Alignment : uint8_t { Left, Right, Centre, Justified };
enum class TabAlignment : uint8_t { Left, Right, Centre, Decimal };
// Any other value is a single line.
enum class BorderStyle : uint8_t { None, Single, Double };

enum class BorderSide : uint8_t {
  Top = 0x01,
  Bottom = 0x02,
  Left = 0x04,
  Right = 0x08,
  Box = 0x10,
  Between = 0x20,  // also between the paragraphs of one frame
  Shadow = 0x40,
};

struct TabStop {
  int position = 0;
  TabAlignment alignment = TabAlignment::Left;
  char leader = 0;
};
inline constexpr size_t kMaxTabStops = 20;

struct ParagraphBorder {
  sys::Flags<BorderSide> sides;
  BorderStyle style = BorderStyle::None;
  int colour = 0;
  int width = 0;
  int spacing = 0;

  bool HasSide(BorderSide side) const { return sides.Has({side, BorderSide::Box}); }
  bool operator==(const ParagraphBorder&) const = default;
};

struct ParagraphFormat {
  Alignment alignment = Alignment::Left;
  ParagraphBorder border;
  int firstLineIndent = 0;
  int leftIndent = 0;
  int rightIndent = 0;
  int lineSpacing = 0;  // above 0 the least height of a line, below 0 its exact height
  int shading = 0;
  int spaceBefore = 0;
  int spaceAfter = 0;
  std::vector<TabStop> tabStops;
};

struct DocumentFormat {
  int leftMargin = 0;
  int rightMargin = 0;
  int topMargin = 0;
  int bottomMargin = 0;
  int headerDistance = 0;
  int footerDistance = 0;
  int defaultTabInterval = 0;
  FormattedText header;
  FormattedText footer;
};

struct FormattedTextState {
  gui::Size resolution;  // pixels per inch
  CharacterFormat character;
  ParagraphFormat paragraph;
  DocumentFormat document;
};

// The state of a new display.
FormattedTextState SetParagraphDefaults(gui::Size resolution);
// At the start of each paragraph; leaves the document's settings alone.
void ResetTextState(FormattedTextState& state);
// For any code but a break code.
void ApplyFormatCode(FormattedTextState& state, const ControlCode& control);

struct FontTableEntry {
  int family = 0;
  std::string face;
  sys::CharacterSet characterSet = sys::CharacterSet::Ansi;
};

// What the indexes in a display's texts refer to.
struct TextTables {
  std::vector<FontTableEntry> fonts;
  std::vector<gui::Color> colours;

  // An index beyond the table gives the first font.
  gui::Font SelectTextFont(const CharacterFormat& format) const;
  // Index 0 gives `standard`, one beyond the table black.
  gui::Color GetTextColour(int index, gui::Color standard) const;
};

// A metafile that stands in a line like a character.
struct PictureBlock {
  int mappingMode = 0;
  gui::Size extent;  // in the metafile's units; when negative, only the aspect ratio
  gui::Size goal;    // in pixels
  uint32_t dataSize = 0;
  std::string name;  // of a tdMetafile object
};

PictureBlock ReadPictureBlock(std::string_view arguments, gui::Size resolution);

}  // namespace krv
