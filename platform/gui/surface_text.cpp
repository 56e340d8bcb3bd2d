// The text operations of a surface.
#include <cmath>

#include "platform/gui/qt_painter.h"
#include "platform/gui/qt_typeface.h"
#include "platform/system/ascii.h"

namespace gui {
namespace {

constexpr int kCharactersPerTab = 8;

// Lengths, which have no direction, between logical and device units.
struct Scale {
  // Only the size of each extent is kept, so an axis that runs backwards cannot turn a width
  // negative: a window extent of {100, -100} is used as {100, 100}. The sign of the length itself
  // survives, which matters for a negative font height.
  explicit Scale(const Mapping& mapping)
      : toDevice{.windowExtent = Magnitude(mapping.windowExtent),
                 .viewportExtent = Magnitude(mapping.viewportExtent)} {}
  static Size Magnitude(Size size) { return {std::abs(size.width), std::abs(size.height)}; }

  int DeviceWidth(int width) const { return toDevice.ToDevice({width, 0}).x; }
  int DeviceHeight(int height) const { return toDevice.ToDevice({0, height}).y; }
  int LogicalWidth(int width) const { return toDevice.ToLogical({width, 0}).x; }
  int LogicalHeight(int height) const { return toDevice.ToLogical({0, height}).y; }

  Mapping toDevice;
};

std::shared_ptr<Typeface> TypefaceOf(const DrawingState& state) {
  // The typeface is made at device size, so what it measures and draws is in device units. Callers
  // that answer in logical units have to convert back through Scale.
  const Scale scale(state.mapping);
  Font font = state.font;
  font.width = scale.DeviceWidth(font.width);
  font.height = scale.DeviceHeight(font.height);
  // A small height can scale down to 0, which would look the same as a font that names no height.
  // The smallest nonzero height keeps the two apart.
  if (font.height == 0 && state.font.height != 0) font.height = -1;
  return Typeface::For(font);
}

// From the point that is given to the start of the baseline.
QPoint AlignmentShift(const DrawingState& state, int width, const TextMetrics& metrics) {
  // Width and metrics are in device units here. Cases that are not named leave 0 on that axis.
  // Centred text 50 wide moves 25 to the left, and top alignment with an ascent of 12 moves the
  // baseline 12 down.
  QPoint shift;
  if (state.horizontalAlign == HorizontalAlign::Center) shift.setX(-width / 2);
  if (state.horizontalAlign == HorizontalAlign::Right) shift.setX(-width);
  if (state.verticalAlign == VerticalAlign::Top) shift.setY(metrics.ascent);
  if (state.verticalAlign == VerticalAlign::Bottom) shift.setY(-metrics.descent);
  return shift;
}

struct TextLine {
  std::string text;
  // A byte offset into the decoded text, or npos when nothing is to be underlined.
  size_t mnemonic = std::string::npos;
};

// Turns "E&xit" into "Exit" with mnemonic 1, and "&&" into a plain "&" without one. If several
// characters are marked, the last wins. A lone "&" at the very end stays as text.
TextLine Decode(const Surface& surface, std::string_view text, TextFormats format) {
  TextLine line;
  while (!text.empty()) {
    if (text.front() == '&' && !format.Has(TextFormat::NoPrefix) && text.size() > 1) {
      text.remove_prefix(1);
      if (text.front() != '&') line.mnemonic = line.text.size();
    }
    // Taken after the prefix is gone, so the marked character is copied whole and a trail byte is
    // never examined as a character of its own.
    const size_t length = sys::CharacterLength(text);
    if (text.front() == '\t' && format.Has(TextFormat::ExpandTabs)) {
      // Tabs become blanks, so a stop is met only as closely as whole blanks allow. With an
      // average width of 6 a stop comes every 48; after 30 units the gap is 18, which is six
      // blanks of width 3. The lower bounds of 1 prevent a division by zero and make each tab
      // leave at least one blank.
      const int tab = std::max(1, kCharactersPerTab * surface.Metrics().averageWidth);
      const int gap = tab - surface.TextWidth(line.text) % tab;
      line.text.append(std::max(1, gap / std::max(1, surface.TextWidth(" "))), ' ');
    } else {
      line.text += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return line;
}

// The bytes that go on a line: up to the last blank or double-byte character that fits. A word
// that is wider than the line stays whole.
size_t FittingLength(const Surface& surface, std::string_view text, int width) {
  size_t lastBreak = 0;
  int used = 0;
  for (size_t at = 0, length; at < text.size(); at += length) {
    length = sys::CharacterLength(text.substr(at));
    // Noted before the width is tested, so a blank that itself overflows can still end the line.
    // Only the first blank of a run counts. With characters 10 wide and a width of 35, "ab cd"
    // breaks at 2.
    if (at > 0 && text[at - 1] != ' ' && (text[at] == ' ' || length > 1)) lastBreak = at;
    used += surface.TextWidth(text.substr(at, length));
    // Never returns 0 for a break, so the loop in BreakLines moves forward with each line.
    if (used > width && lastBreak > 0) return lastBreak;
  }
  return text.size();
}

std::vector<TextLine> BreakLines(const Surface& surface, std::string_view text, int width,
                                 TextFormats format) {
  if (format.Has(TextFormat::SingleLine)) return {Decode(surface, text, format)};
  std::vector<TextLine> lines;
  for (const std::string_view paragraph : sys::SplitLines(text)) {
    // Prefixes and tabs are resolved before breaking, so the widths are those of the text that
    // gets drawn.
    const TextLine whole = Decode(surface, paragraph, format);
    size_t start = 0;
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
      const std::string_view rest = std::string_view(whole.text).substr(start);
      const size_t length =
          format.Has(TextFormat::WordBreak) ? FittingLength(surface, rest, width) : rest.size();
      TextLine& line = lines.emplace_back(TextLine{std::string(rest.substr(0, length))});
      // The subtraction is unsigned: a mnemonic before this line, or npos, wraps to a huge value
      // and fails the test. Mnemonic 7 on a line that starts at 5 with length 4 becomes 2.
      if (whole.mnemonic - start < length) line.mnemonic = whole.mnemonic - start;
      // Blanks at a break are dropped, so the next line starts with a word. Blanks at the start of
      // a paragraph stay.
      start = whole.text.find_first_not_of(' ', start + length);
    } while (start != std::string::npos);
  }
  return lines;
}

void UnderlineMnemonic(Surface& surface, Point at, const TextLine& line) {
  if (line.mnemonic >= line.text.size()) return;
  const std::string_view text = line.text;
  // The point is the top left corner of the line, since DrawText aligns to the top; ascent + 1
  // lies just under the baseline.
  const Point start{surface.TextWidth(text.substr(0, line.mnemonic)), surface.Metrics().ascent + 1};
  const int width = surface.TextWidth(text.substr(line.mnemonic, 1));
  surface.Fill(Rect::At(at + start, {width, 1}), surface.textColor);
}

}  // namespace

TextMetrics Surface::Metrics() const {
  const Scale scale(mapping);
  TextMetrics metrics = TypefaceOf(*this)->metrics();
  for (int* length :
       {&metrics.ascent, &metrics.descent, &metrics.internalLeading, &metrics.externalLeading}) {
    *length = scale.LogicalHeight(*length);
  }
  // Added up after the conversion, so height equals ascent plus descent exactly, whatever the
  // rounding did to each.
  metrics.height = metrics.ascent + metrics.descent;
  metrics.averageWidth = scale.LogicalWidth(metrics.averageWidth);
  metrics.maximumWidth = scale.LogicalWidth(metrics.maximumWidth);
  return metrics;
}

int Surface::TextWidth(std::string_view text) const {
  return Scale(mapping).LogicalWidth(TypefaceOf(*this)->Width(text));
}

void Surface::TextOut(Point at, std::string_view text, int extraSpace) {
  if (text.empty()) return;
  const Painter painter(*this);
  const std::shared_ptr<Typeface> typeface = TypefaceOf(*this);
  const TextMetrics& metrics = typeface->metrics();
  // The extra space is for the whole text, not for each blank. Without a blank to take it up it is
  // ignored, so that it does not widen the background or shift the alignment.
  const int extra = text.find(' ') == text.npos ? 0 : Scale(mapping).DeviceWidth(extraSpace);
  const int width = typeface->Width(text) + extra;

  const QPoint origin = painter.ToDevice(at);
  const QPoint shift = AlignmentShift(*this, width, metrics);
  QTransform place = QTransform::fromTranslate(origin.x(), origin.y());
  // Escapement counts tenths of a degree counterclockwise, while Qt turns clockwise, hence the
  // sign: 900 gives -90 and text that runs upwards. The shift comes after the rotation so that it
  // follows the slanted baseline.
  place.rotate(-font.escapement / 10.0).translate(shift.x(), shift.y());
  const QRect cells(0, -metrics.ascent, width, metrics.height);
  // Slanted letters and accents reach out of their cells.
  const int reach = metrics.height / 2;
  const QRect bounds = place.mapRect(cells.adjusted(-reach, -reach, reach, reach));
  painter.Draw(bounds, RasterOp::Copy, [&](QPainter& p) {
    // Combines with the transform that the painter already has instead of replacing it.
    p.setTransform(place, true);
    if (opaqueBackground) p.fillRect(cells, ToQt(backgroundColor));
    typeface->Draw(p, text, extra, ToQt(textColor));
  });
}

void Surface::DrawText(const Rect& rect, std::string_view text, TextFormats format) {
  const Saved saved = Save();
  // TextOut has to place each line by its top left corner, because the loop below does its own
  // alignment.
  horizontalAlign = HorizontalAlign::Left;
  verticalAlign = VerticalAlign::Top;
  if (!format.Has(TextFormat::NoClip)) IntersectClip(rect);
  const std::vector<TextLine> lines = BreakLines(*this, text, rect.width(), format);
  const int lineHeight = Metrics().height;
  Point at = rect.topLeft();
  if (format.Has(TextFormat::VerticalCenter)) {
    // Three lines of 16 in a height of 100 start 26 down. Text taller than the rectangle gives a
    // negative offset and starts above it.
    at.y += (rect.height() - lineHeight * static_cast<int>(lines.size())) / 2;
  }
  for (const TextLine& line : lines) {
    const int spare = rect.width() - TextWidth(line.text);
    if (format.Has(TextFormat::Center)) at.x = rect.left + spare / 2;
    if (format.Has(TextFormat::Right)) at.x = rect.left + spare;
    TextOut(at, line.text);
    UnderlineMnemonic(*this, at, line);
    at.y += lineHeight;
  }
}

// Breaks lines exactly as DrawText does, so both agree on the line count. The width matters only
// with WordBreak, and the result can exceed it when a single word is wider.
Size Surface::MeasureText(std::string_view text, int width, TextFormats format) const {
  Size size;
  for (const TextLine& line : BreakLines(*this, text, width, format)) {
    size.width = std::max(size.width, TextWidth(line.text));
    size.height += Metrics().height;
  }
  return size;
}

}  // namespace gui
