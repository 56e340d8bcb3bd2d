/*
 * Turns the arguments of control codes into pixel settings, and looks up the fonts and colours
 * that the settings name. SetParagraphDefaults makes a state for one resolution, ResetTextState
 * returns its character and paragraph parts to their defaults, and ApplyFormatCode changes it one
 * code at a time. Distances are scaled when they are read, so a state holds for that one
 * resolution. Font and colour indexes are stored as read and checked against the tables only on
 * lookup.
 */
#include "render/text/text_state.h"

#include "platform/system/bytes.h"

namespace krv {
namespace {

constexpr int kHalfPointsPerInch = 144;
// 12 points: at 96 pixels per inch, 24 * 96 / 144 gives 16 pixels.
constexpr int kDefaultFontSize = 24;  // half points
// This and the distances below are in twips: 1800 are an inch and a quarter, or 120 pixels at 96
// per inch.
constexpr int kDefaultSideMargin = 1800;
constexpr int kDefaultPageMargin = 1440;
constexpr int kDefaultHeaderDistance = 720;
constexpr int kDefaultTabInterval = 720;
constexpr int kDefaultBorderSpacing = 20;
constexpr int kDefaultBorderWidth = 15;
constexpr size_t kMaxPictureName = 31;

constexpr std::pair<FormatCode, TextStyle> kStyleCodes[] = {
    {FormatCode::Bold, TextStyle::Bold},           {FormatCode::Italic, TextStyle::Italic},
    {FormatCode::StrikeOut, TextStyle::StrikeOut}, {FormatCode::Underline, TextStyle::Underline},
    {FormatCode::SpareStyle1, TextStyle::Spare1},  {FormatCode::SpareStyle2, TextStyle::Spare2},
    {FormatCode::SpareStyle3, TextStyle::Spare3},  {FormatCode::SpareStyle4, TextStyle::Spare4},
};

// By the high four bits of a tab stop's type.
constexpr char kLeaders[16] = {0, '.', '-', '_', 0, '='};

// Reads a code's arguments as pixels.
class Arguments : public sys::ByteReader {
 public:
  Arguments(std::string_view bytes, gui::Size resolution)
      : ByteReader(bytes), resolution_(resolution) {}

  // The argument is signed, and the division cuts towards zero: at 96 pixels per inch, 100 twips
  // give 6 pixels and -100 give -6.
  int Across() { return TwipsToPixels(I16(), resolution_.width); }
  int Down() { return TwipsToPixels(I16(), resolution_.height); }
  int HalfPoints(int value) const { return value * resolution_.height / kHalfPointsPerInch; }

 private:
  gui::Size resolution_;
};

std::vector<TabStop> ReadTabStops(Arguments& arguments) {
  std::vector<TabStop> stops(std::min<size_t>(arguments.U8(), kMaxTabStops));
  for (TabStop& stop : stops) {
    const uint8_t type = arguments.U8();
    // Type 0x12 is a centred stop with a leader of dots: the low four bits are 2 and the high four
    // are 1.
    stop = {arguments.Across(), TabAlignment(type & 0x0F), kLeaders[type >> 4]};
  }
  return stops;
}

void ApplyCharacterCode(CharacterFormat& format, FormatCode code, Arguments& arguments) {
  for (const auto& [styleCode, style] : kStyleCodes) {
    // A style code has no on or off argument but flips the style, so a second Bold ends what the
    // first began.
    if (code == styleCode) format.style.Set(style, !format.style.Has(style));
  }
  // clang-format off
  switch (code) {
    case FormatCode::FieldColour: format.fieldColour = arguments.U8(); break;
    case FormatCode::TextColour:  format.textColour = arguments.U8(); break;
    case FormatCode::Font:        format.fontIndex = arguments.U8(); break;
    case FormatCode::FontSize:    format.fontHeight = arguments.HalfPoints(arguments.U8()); break;
    case FormatCode::Baseline:    format.baselineOffset = arguments.HalfPoints(arguments.I16()); break;
    default: break;
  }
  // clang-format on
}

void ApplyParagraphCode(ParagraphFormat& format, FormatCode code, Arguments& arguments) {
  ParagraphBorder& border = format.border;
  // clang-format off
  switch (code) {
    case FormatCode::Alignment:       format.alignment = Alignment{arguments.U8()}; break;
    case FormatCode::FirstLineIndent: format.firstLineIndent = arguments.Across(); break;
    case FormatCode::LeftIndent:      format.leftIndent = arguments.Across(); break;
    case FormatCode::RightIndent:     format.rightIndent = std::max(0, arguments.Across()); break;
    case FormatCode::LineSpacing:     format.lineSpacing = arguments.Down(); break;
    case FormatCode::SpaceAfter:      format.spaceAfter = arguments.Down(); break;
    case FormatCode::SpaceBefore:     format.spaceBefore = arguments.Down(); break;
    case FormatCode::Shading:         format.shading = arguments.U8(); break;
    case FormatCode::TabStops:        format.tabStops = ReadTabStops(arguments); break;
    case FormatCode::BorderColour:    border.colour = arguments.U8(); break;
    case FormatCode::BorderStyle:     border.style = BorderStyle{arguments.U8()}; break;
    case FormatCode::BorderSides:     border.sides = BorderSide{arguments.U8()}; break;
    case FormatCode::BorderSpacing:   border.spacing = arguments.Across(); break;
    // A narrow border could be cut to 0 pixels and vanish, so it gets at least one.
    case FormatCode::BorderWidth:     border.width = std::max(1, arguments.Across()); break;
    default: break;
  }
  // clang-format on
}

void ApplyDocumentCode(DocumentFormat& format, const ControlCode& control, Arguments& arguments) {
  // clang-format off
  switch (control.code) {
    case FormatCode::DefaultTab:     format.defaultTabInterval = arguments.Across(); break;
    case FormatCode::LeftMargin:     format.leftMargin = std::max(0, arguments.Across()); break;
    case FormatCode::RightMargin:    format.rightMargin = std::max(0, arguments.Across()); break;
    case FormatCode::TopMargin:      format.topMargin = arguments.Down(); break;
    case FormatCode::BottomMargin:   format.bottomMargin = arguments.Down(); break;
    case FormatCode::HeaderDistance: format.headerDistance = arguments.Down(); break;
    case FormatCode::FooterDistance: format.footerDistance = arguments.Down(); break;
    // Header and footer text is kept with its own codes unread, so they do not change this state.
    case FormatCode::Header:         format.header = control.arguments; break;
    case FormatCode::Footer:         format.footer = control.arguments; break;
    default: break;
  }
  // clang-format on
}

int ScaledGoal(int twips, int percent, int pixelsPerInch) {
  constexpr int kWhole = 100;
  // Half a twip is rounded up: 1441 twips at 50 percent are 720.5 and give 721. The clamp comes
  // after the scaling, so a negative goal ends as 0.
  if (percent != kWhole) twips = static_cast<int>(twips * (percent * 0.01) + 0.5);
  return TwipsToPixels(std::clamp(twips, 0, int{INT16_MAX}), pixelsPerInch);
}

}  // namespace

FormattedTextState SetParagraphDefaults(gui::Size resolution) {
  FormattedTextState state{.resolution = resolution};
  DocumentFormat& document = state.document;
  document.leftMargin = document.rightMargin = TwipsToPixels(kDefaultSideMargin, resolution.width);
  document.topMargin = document.bottomMargin = TwipsToPixels(kDefaultPageMargin, resolution.height);
  document.headerDistance = document.footerDistance =
      TwipsToPixels(kDefaultHeaderDistance, resolution.height);
  document.defaultTabInterval = TwipsToPixels(kDefaultTabInterval, resolution.width);
  ResetTextState(state);
  return state;
}

void ResetTextState(FormattedTextState& state) {
  const auto [across, down] = state.resolution;
  state.character = {.fontHeight = kDefaultFontSize * down / kHalfPointsPerInch};
  // This also drops the tab stops and the border. Spacing and width must be set again after it, as
  // both start at 0.
  state.paragraph = {};
  state.paragraph.border.spacing = TwipsToPixels(kDefaultBorderSpacing, across);
  state.paragraph.border.width = std::max(1, TwipsToPixels(kDefaultBorderWidth, across));
}

void ApplyFormatCode(FormattedTextState& state, const ControlCode& control) {
  // One reader serves all three functions. No code is handled by more than one of them, so its
  // arguments are read once; a code added to two would find them used up in the second.
  Arguments arguments(control.arguments, state.resolution);
  ApplyCharacterCode(state.character, control.code, arguments);
  ApplyParagraphCode(state.paragraph, control.code, arguments);
  ApplyDocumentCode(state.document, control, arguments);
}

gui::Font TextTables::SelectTextFont(const CharacterFormat& format) const {
  // In Windows a negative font height is that of the characters without the internal leading,
  // which is what a point size measures.
  gui::Font font{
      .height = -format.fontHeight,
      .weight = format.style.Has(TextStyle::Bold) ? gui::Font::kBold : gui::Font::kNormal,
      .italic = format.style.Has(TextStyle::Italic),
      .underline = format.style.Has(TextStyle::Underline),
      .strikeOut = format.style.Has(TextStyle::StrikeOut),
  };
  if (fonts.empty()) return font;
  const FontTableEntry& entry = fonts[format.fontIndex < std::ssize(fonts) ? format.fontIndex : 0];
  font.face = entry.face;
  font.characterSet = entry.characterSet;
  // Windows keeps the family in the high four bits, so a table entry of 1 becomes 0x10.
  font.SetPitchAndFamily(entry.family << 4);
  return font;
}

gui::Color TextTables::GetTextColour(int index, gui::Color standard) const {
  if (index == 0) return standard;
  return index < std::ssize(colours) ? colours[index] : gui::kBlack;
}

PictureBlock ReadPictureBlock(std::string_view arguments, gui::Size resolution) {
  sys::ByteReader reader(arguments);
  PictureBlock block;
  block.mappingMode = reader.U16();
  block.extent = {reader.I16(), reader.I16()};
  const gui::Size goal{reader.I16(), reader.I16()};
  // The goal is in twips and is followed by its two percentages. Braces evaluate from left to
  // right, so the width's percentage is read first; function arguments would have no fixed order.
  block.goal = {ScaledGoal(goal.width, reader.I16(), resolution.width),
                ScaledGoal(goal.height, reader.I16(), resolution.height)};
  block.dataSize = reader.U32();
  // The full length is read before the name is cut, so a name of 40 bytes is passed over whole and
  // leaves 31.
  block.name = reader.Bytes(reader.U16()).substr(0, kMaxPictureName);
  return block;
}

}  // namespace krv
