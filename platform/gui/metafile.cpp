/*
 * Replays a Windows metafile, a stream of records made of 16-bit words, onto a Surface.
 * PlayMetafile checks the header, cuts the stream into records and passes each to a Player, which
 * offers it to SetTool, SetMapping and Draw in turn. The Player holds what the Surface does not:
 * the table of created objects, the current position, the map mode and the stack of saved states.
 * Values are taken from a reader that moves on with each call, so the order of the reads follows
 * the layout of the record and must not change.
 */
#include "platform/gui/metafile.h"

#include <cmath>
#include <deque>
#include <variant>

#include "platform/system/bytes.h"

namespace gui {
namespace {

using sys::ByteReader;

// Sizes in the format count 16-bit words. A record's head is a 32-bit size and a 16-bit function
// number, so 3 words.
constexpr size_t kHeaderWords = 9;
constexpr size_t kRecordHeadWords = 3;
// Further saves are ignored, which bounds the memory that a picture can take this way.
constexpr size_t kMostSavedStates = 256;
constexpr size_t kFaceNameSize = 32;

enum class Record : uint16_t {
  End = 0x0000,
  SaveState = 0x001E,
  CreatePalette = 0x00F7,
  SetBackgroundMode = 0x0102,
  SetMapMode = 0x0103,
  SetPenMode = 0x0104,
  SetFillRule = 0x0106,
  RestoreState = 0x0127,
  SelectObject = 0x012D,
  SetTextAlign = 0x012E,
  CreateDibBrush = 0x0142,
  DeleteObject = 0x01F0,
  CreatePatternBrush = 0x01F9,
  SetBackgroundColor = 0x0201,
  SetTextColor = 0x0209,
  SetWindowOrigin = 0x020B,
  SetWindowExtent = 0x020C,
  SetViewportOrigin = 0x020D,
  SetViewportExtent = 0x020E,
  OffsetWindowOrigin = 0x020F,
  OffsetViewportOrigin = 0x0211,
  LineTo = 0x0213,
  MoveTo = 0x0214,
  CreatePen = 0x02FA,
  CreateFont = 0x02FB,
  CreateBrush = 0x02FC,
  Polygon = 0x0324,
  Polyline = 0x0325,
  ScaleWindowExtent = 0x0410,
  ScaleViewportExtent = 0x0412,
  ExcludeClip = 0x0415,
  IntersectClip = 0x0416,
  Ellipse = 0x0418,
  Rectangle = 0x041B,
  SetPixel = 0x041F,
  TextOut = 0x0521,
  Polygons = 0x0538,
  RoundRectangle = 0x061C,
  FillWithBrush = 0x061D,
  CreateRegion = 0x06FF,
  Arc = 0x0817,
  Pie = 0x081A,
  Chord = 0x0830,
  CopyBitmap = 0x0940,
  ExtendedTextOut = 0x0A32,
  StretchBitmap = 0x0B41,
  CopyDib = 0x0D33,
  StretchDib = 0x0F43,
};

// Records hold their values last first.
Point ReadYX(ByteReader& in) {
  // Needs its own statement: braces evaluate from left to right, so two reads inside them would
  // take y as x.
  const int y = in.I16();
  return {in.I16(), y};
}
Size ReadExtent(ByteReader& in) {
  const Point extent = ReadYX(in);
  return {extent.x, extent.y};
}
Rect ReadCorners(ByteReader& in) {
  // The bottom right corner is stored first: the words 40, 30, 20, 10 give left 10, top 20, right
  // 30, bottom 40.
  const Point last = ReadYX(in);
  const Point first = ReadYX(in);
  return {first.x, first.y, last.x, last.y};
}
Rect ReadArea(ByteReader& in) {
  // Read ahead of the call below, because the order in which a call's arguments are evaluated is
  // not fixed.
  const Size size = ReadExtent(in);
  return Rect::At(ReadYX(in), size);
}
Color ReadColor(ByteReader& in) {
  return Color::FromPacked(in.U32());
}

// In lists of points x does come first. The list ends early if the data does: a count of 1000 with
// 8 bytes left gives 2 points.
std::vector<Point> ReadPoints(ByteReader& in, int count) {
  std::vector<Point> points;
  while (count-- > 0 && in.remaining() >= 2 * sizeof(int16_t))
    points.push_back({in.I16(), in.I16()});
  return points;
}

std::vector<std::vector<Point>> ReadPolygons(ByteReader& in) {
  // All the counts stand before all the points. Counts of 3 and 4 are followed by 7 points, of
  // which the first 3 make the first polygon. Taking the counts out as a block leaves `in` at the
  // first point.
  ByteReader counts(in.Bytes(in.U16() * sizeof(uint16_t)));
  std::vector<std::vector<Point>> polygons;
  while (counts.remaining() > 0) polygons.push_back(ReadPoints(in, counts.U16()));
  return polygons;
}

// Padded to a whole word, unless the record ends first.
std::string_view ReadText(ByteReader& in, size_t length) {
  const std::string_view text = in.Bytes(length);
  in.Skip(std::min(length % 2, in.remaining()));
  return text;
}

Pen ReadPen(ByteReader& in) {
  // Only the low four bits choose the line style; the others are ignored.
  const int style = in.U16() & 0x0F;
  const int width = in.I16();
  // The width is stored as a point, whose second value has no use here.
  in.Skip(sizeof(int16_t));
  const bool isKnown = style <= static_cast<int>(PenStyle::InsideFrame);
  return {ReadColor(in), width, isKnown ? static_cast<PenStyle>(style) : PenStyle::Solid};
}

Brush ReadBrush(ByteReader& in) {
  enum { kHollow = 1, kHatched = 2 };
  const int style = in.U16();
  Brush brush{ReadColor(in), style == kHollow ? BrushStyle::None : BrushStyle::Solid};
  // The hatch word counts from the horizontal pattern, so 0 is Horizontal. A number past the last
  // pattern becomes DiagonalCross.
  const int hatch = static_cast<int>(BrushStyle::Horizontal) + in.U16();
  if (style == kHatched) brush.style = std::min(BrushStyle(hatch), BrushStyle::DiagonalCross);
  return brush;
}

Brush ReadDibBrush(ByteReader& in) {
  in.Skip(2 * sizeof(uint16_t));  // style, and kind of colour table
  return {.color = kGray, .pattern = Bitmap::FromDib(in.Bytes(in.remaining()))};
}

Font ReadFont(ByteReader& in) {
  // The initialisers in braces run in the order written, which is the order of the words in the
  // record.
  Font font{.height = in.I16(), .width = std::abs(in.I16()), .escapement = in.I16()};
  in.Skip(sizeof(int16_t));  // orientation
  font.weight = in.I16();
  font.italic = in.U8();
  font.underline = in.U8();
  font.strikeOut = in.U8();
  font.characterSet = static_cast<sys::CharacterSet>(in.U8());
  in.Skip(3 * sizeof(uint8_t));  // two precisions and a quality
  font.SetPitchAndFamily(in.U8());
  // The name may fill its field without a terminator or end with the record; without a NUL the
  // whole of it is used.
  const std::string_view face = in.Bytes(std::min(kFaceNameSize, in.remaining()));
  font.face = face.substr(0, face.find('\0'));
  return font;
}

RasterOp PenMode(int number) {
  switch (number) {
    case 4: return RasterOp::NotCopy;
    case 6: return RasterOp::Invert;
    case 7: return RasterOp::Xor;
    case 9: return RasterOp::And;
    case 15: return RasterOp::Or;
    // Modes without a counterpart here draw as a plain copy.
    default: return RasterOp::Copy;
  }
}

// The truth table of a copying operation, in the third byte of its code.
enum class Transfer : uint8_t {
  Black = 0x00,
  NotSource = 0x33,
  Invert = 0x55,
  XorBrush = 0x5A,
  XorSource = 0x66,
  AndSource = 0x88,
  Nothing = 0xAA,
  OrSource = 0xEE,
  White = 0xFF,
};

Transfer ReadTransfer(ByteReader& in) {
  // A code of 0x00CC0020 gives 0xCC. That has no enumerator, but the enum can still hold it, and
  // RasterOpOf turns it into Copy.
  return static_cast<Transfer>(in.U32() >> 16 & 0xFF);
}

RasterOp RasterOpOf(Transfer transfer) {
  switch (transfer) {
    case Transfer::NotSource: return RasterOp::NotCopy;
    case Transfer::Invert: return RasterOp::Invert;
    case Transfer::XorBrush:
    case Transfer::XorSource: return RasterOp::Xor;
    case Transfer::AndSource: return RasterOp::And;
    case Transfer::OrSource: return RasterOp::Or;
    // Fill deals with Black, White and Nothing before it asks for an operation.
    default: return RasterOp::Copy;
  }
}

class Player {
 public:
  Player(Surface& surface, MapMode mode)
      : surface_(surface), frame_(surface.mapping), place_{.mode = mode} {
    // Resets pen, brush, font, colours and the rest to their defaults, so the picture does not
    // depend on what the caller last drew with. Only the caller's mapping is kept.
    static_cast<DrawingState&>(surface_) = {.mapping = frame_};
  }
  // Undoes the saves that the picture left open, newest first, an order that the deque's own
  // destructor does not promise.
  ~Player() {
    while (!saved_.empty()) saved_.pop_back();
  }

  // The three share one reader, so a kind of record must be handled in only one of them: a second
  // would start reading where the first stopped.
  void Play(Record record, ByteReader& in) {
    SetTool(record, in);
    SetMapping(record, in);
    Draw(record, in);
  }

 private:
  // A free slot is empty; an object that is not drawn with still takes one.
  struct Unused {};
  using Object = std::variant<std::monostate, Unused, Pen, Brush, Font>;

  struct Place {
    MapMode mode;
    Point position;
    // When set, text starts at the current position instead of the point in its record, and moves
    // the position on.
    bool textMovesPosition = false;
  };
  // Pairs the surface's saved state with the Place, which the surface knows nothing of, so that
  // both go back together.
  struct SavedState {
    SavedState(Surface& surface, Place place) : state(surface), place(place) {}
    Surface::Saved state;
    Place place;
  };

  void SetTool(Record record, ByteReader& in) {
    constexpr int kOpaque = 2;
    constexpr int kWinding = 2;
    Surface& s = surface_;
    switch (record) {
      case Record::CreatePen: return Add(ReadPen(in));
      case Record::CreateBrush: return Add(ReadBrush(in));
      case Record::CreateDibBrush: return Add(ReadDibBrush(in));
      // The pattern itself is not read: grey stands in for it, and the object still takes its
      // slot.
      case Record::CreatePatternBrush: return Add(Brush{kGray});
      case Record::CreateFont: return Add(ReadFont(in));
      case Record::CreatePalette:
      case Record::CreateRegion: return Add(Unused{});
      case Record::SelectObject: return Select(in.U16());
      case Record::DeleteObject: return Delete(in.U16());
      case Record::SaveState: return Save();
      case Record::RestoreState: return Restore(in.I16());
      case Record::SetTextAlign: return SetTextAlign(in.U16());
      case Record::SetTextColor: s.textColor = ReadColor(in); return;
      case Record::SetBackgroundColor: s.backgroundColor = ReadColor(in); return;
      case Record::SetBackgroundMode: s.opaqueBackground = in.U16() == kOpaque; return;
      case Record::SetPenMode: s.rasterOp = PenMode(in.U16()); return;
      case Record::SetFillRule:
        s.fillRule = in.U16() == kWinding ? FillRule::Winding : FillRule::Alternate;
        return;
      default: return;
    }
  }

  // The viewport counts from where the caller put the picture.
  void SetMapping(Record record, ByteReader& in) {
    Mapping& m = surface_.mapping;
    switch (record) {
      case Record::SetMapMode:
        place_.mode = static_cast<MapMode>(in.U16());
        return SetMapMode(surface_, place_.mode);
      case Record::SetWindowOrigin: m.windowOrigin = ReadYX(in); return;
      case Record::OffsetWindowOrigin: m.windowOrigin = Nudged(m.windowOrigin, in); return;
      // Starts from the caller's origin, not the current one: with the caller at (100, 50), a
      // record of (10, 20) gives (110, 70) however often it is repeated. The offset record below
      // does add up.
      case Record::SetViewportOrigin: m.viewportOrigin = Nudged(frame_.viewportOrigin, in); return;
      case Record::OffsetViewportOrigin: m.viewportOrigin = Nudged(m.viewportOrigin, in); return;
      case Record::SetWindowExtent: return SetExtent(m.windowExtent, ReadExtent(in));
      case Record::SetViewportExtent: return SetExtent(m.viewportExtent, ReadExtent(in));
      case Record::ScaleWindowExtent: return ScaleExtent(m.windowExtent, in);
      case Record::ScaleViewportExtent: return ScaleExtent(m.viewportExtent, in);
      case Record::IntersectClip: return surface_.IntersectClip(Ordered(ReadCorners(in)));
      case Record::ExcludeClip: return surface_.ExcludeClip(ReadCorners(in));
      default: return;
    }
  }

  void Draw(Record record, ByteReader& in) {
    switch (record) {
      case Record::MoveTo: place_.position = ReadYX(in); return;
      case Record::LineTo: return LineTo(ReadYX(in));
      // The count is an argument, so it is read before ReadPoints takes its first point.
      case Record::Polyline: return surface_.Polyline(ReadPoints(in, in.U16()));
      case Record::Polygon: return surface_.Polygon(ReadPoints(in, in.U16()));
      case Record::Polygons: return surface_.Polygons(ReadPolygons(in));
      case Record::Rectangle: return surface_.Rectangle(ReadCorners(in));
      case Record::RoundRectangle: return RoundRectangle(in);
      case Record::Ellipse: return surface_.Ellipse(ReadCorners(in));
      case Record::Arc: return Arc(in, ArcKind::Open);
      case Record::Chord: return Arc(in, ArcKind::Chord);
      case Record::Pie: return Arc(in, ArcKind::Pie);
      case Record::SetPixel: return SetPixel(in);
      case Record::TextOut: return TextOut(in);
      case Record::ExtendedTextOut: return ExtendedTextOut(in);
      case Record::FillWithBrush: return FillWithBrush(in);
      case Record::CopyBitmap:
      case Record::StretchBitmap:
      case Record::StretchDib: return DrawBitmap(record, in);
      case Record::CopyDib: return CopyDib(in);
      default: return;
    }
  }

  static Point Nudged(Point origin, ByteReader& in) {
    // Each step is a 16-bit value, so with this bound any number of offsets in a row stays within
    // an int.
    constexpr int kFarthest = 1 << 24;
    const Point moved = origin + ReadYX(in);
    return {std::clamp(moved.x, -kFarthest, kFarthest), std::clamp(moved.y, -kFarthest, kFarthest)};
  }

  static Rect Ordered(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
  }

  void Add(Object object) {
    const auto isFree = [](const Object& slot) { return slot.index() == 0; };
    // Records name objects by slot number, and a new object takes the lowest free slot. If 0, 1
    // and 2 are taken and 1 is deleted, the next object becomes 1; any other choice would make
    // later selections find the wrong object.
    const auto slot = std::ranges::find_if(objects_, isFree);
    (slot == objects_.end() ? objects_.emplace_back() : *slot) = std::move(object);
  }

  void Select(size_t slot) {
    if (slot >= objects_.size()) return;
    // The tool is copied to the surface, so deleting the object later does not disturb drawing.
    // Free and Unused slots match none of the three.
    if (const auto* pen = std::get_if<Pen>(&objects_[slot])) surface_.pen = *pen;
    if (const auto* brush = std::get_if<Brush>(&objects_[slot])) surface_.brush = *brush;
    if (const auto* font = std::get_if<Font>(&objects_[slot])) surface_.font = *font;
  }

  void Delete(size_t slot) {
    // Emptied but not erased, since erasing would renumber the objects after it.
    if (slot < objects_.size()) objects_[slot] = {};
  }

  void Save() {
    if (saved_.size() < kMostSavedStates) saved_.emplace_back(surface_, place_);
  }

  // Counts back from the newest when negative, else up from 1.
  void Restore(int level) {
    // With three states saved, -1 keeps two and undoes one, while 2 keeps one and undoes two. A
    // level of 0, or one that reaches past either end of the stack, changes nothing.
    const int kept = level < 0 ? std::ssize(saved_) + level : level - 1;
    while (kept >= 0 && std::ssize(saved_) > kept) {
      // Must be copied before the pop, which destroys the entry and with it puts the surface's
      // state back.
      place_ = saved_.back().place;
      saved_.pop_back();
    }
  }

  void SetTextAlign(int bits) {
    // The values overlap: kCenter includes the bit of kRight, and kBaseline that of kBottom. So
    // the wider one is compared in full and tested first: 6 is Center, 2 is Right, 24 is Baseline
    // and 8 is Bottom.
    enum { kMoves = 1, kRight = 2, kCenter = 6, kBottom = 8, kBaseline = 24 };
    place_.textMovesPosition = bits & kMoves;
    surface_.horizontalAlign = (bits & kCenter) == kCenter ? HorizontalAlign::Center
                               : bits & kRight             ? HorizontalAlign::Right
                                                           : HorizontalAlign::Left;
    surface_.verticalAlign = (bits & kBaseline) == kBaseline ? VerticalAlign::Baseline
                             : bits & kBottom                ? VerticalAlign::Bottom
                                                             : VerticalAlign::Top;
  }

  void SetExtent(Size& extent, Size value) {
    // Modes before Isotropic have a fixed scale, which records may not change. A zero side is
    // refused because extents are divided by.
    if (place_.mode < MapMode::Isotropic || value.width == 0 || value.height == 0) return;
    extent = value;
    if (place_.mode != MapMode::Isotropic) return;
    auto& [origin, window, corner, viewport] = surface_.mapping;
    // Isotropic needs the same scale on both axes, so the viewport side with the larger scale
    // shrinks. A window of 100 by 100 with a viewport of 200 by 100 has scales 2 and 1, and the
    // width becomes 200 * 1 / 2 = 100. Signs are kept, so a flipped axis stays flipped.
    const double across = std::abs(double(viewport.width) / window.width);
    const double down = std::abs(double(viewport.height) / window.height);
    if (across > down) viewport.width = std::lround(viewport.width * down / across);
    if (down > across) viewport.height = std::lround(viewport.height * across / down);
  }

  void ScaleExtent(Size& extent, ByteReader& in) {
    // The divisor is stored before its factor. The product is taken in 64 bits, so it cannot
    // overflow before it is clamped to 16. A zero divisor gives 0, which SetExtent refuses,
    // leaving the extent as it was.
    const auto scaled = [&in](int64_t side) -> int {
      const int divisor = in.I16();
      const int factor = in.I16();
      return divisor == 0 ? 0 : std::clamp<int64_t>(side * factor / divisor, INT16_MIN, INT16_MAX);
    };
    // The vertical pair is stored first, so the height must be scaled before the width.
    const int height = scaled(extent.height);
    SetExtent(extent, {scaled(extent.width), height});
  }

  // The old position becomes the start of the line, and its end the new position.
  void LineTo(Point end) { surface_.Line(std::exchange(place_.position, end), end); }

  void RoundRectangle(ByteReader& in) {
    const Size corner = ReadExtent(in);
    surface_.RoundRectangle(ReadCorners(in), corner);
  }

  void Arc(ByteReader& in, ArcKind kind) {
    // Stored in reverse: the end point, then the start point, then the box of the ellipse.
    const Point end = ReadYX(in);
    const Point start = ReadYX(in);
    surface_.Arc(ReadCorners(in), start, end, kind);
  }

  void SetPixel(ByteReader& in) {
    const Color color = ReadColor(in);
    // Converted while the picture's mapping still holds. With the mapping then reset, the fill
    // covers one device pixel at whatever scale the picture has; `saved` brings the mapping back
    // on return.
    const Point at = surface_.mapping.ToDevice(ReadYX(in));
    const Surface::Saved saved = surface_.Save();
    surface_.mapping = {};
    surface_.Fill(Rect::At(at, {1, 1}), color);
  }

  void TextOut(ByteReader& in) {
    // Here the text comes before its position, the reverse of ExtendedTextOut.
    const std::string_view text = ReadText(in, in.U16());
    WriteText(ReadYX(in), text, {});
  }

  void ExtendedTextOut(ByteReader& in) {
    enum { kFillsBox = 2, kClipsToBox = 4 };
    const Point at = ReadYX(in);
    const size_t length = in.U16();
    const int options = in.U16();
    // Limits the clip below to this record. The current position is not part of the surface, so
    // the move that the text makes outlasts it.
    const Surface::Saved saved = surface_.Save();
    if (options & (kFillsBox | kClipsToBox)) {
      // The box is in the record only when one of these options is set; reading it otherwise would
      // swallow the start of the text. Unlike other corners, it is stored left, top, right,
      // bottom.
      const Rect box = Ordered({in.I16(), in.I16(), in.I16(), in.I16()});
      if (options & kFillsBox) surface_.Fill(box, surface_.backgroundColor);
      if (options & kClipsToBox) surface_.IntersectClip(box);
    }
    const std::string_view text = ReadText(in, length);
    // Advances count only if there is a word for each byte. With fewer, the text is spaced by the
    // font.
    WriteText(at, text, in.remaining() >= length * sizeof(int16_t) ? in.Bytes(in.remaining()) : "");
  }

  // `advances` holds a word for each byte of the text, or nothing.
  void WriteText(Point at, std::string_view text, std::string_view advances) {
    if (place_.textMovesPosition) at = place_.position;
    // Only text that runs to the right from its point can be placed character by character, or
    // move x by its width. Other text is drawn whole and leaves x as it was.
    const bool isPlain =
        surface_.horizontalAlign == HorizontalAlign::Left && surface_.font.escapement == 0;
    if (advances.empty() || !isPlain) {
      surface_.TextOut(at, text);
      if (isPlain) at.x += surface_.TextWidth(text);
    } else {
      ByteReader in(advances);
      const sys::CodePage page = sys::CodePageOf(surface_.font.characterSet);
      // A character of two bytes is drawn once but uses two advances: with 8 and 0 the next one
      // starts 8 further on.
      for (size_t length; (length = sys::CharacterLength(text, page)) > 0;
           text.remove_prefix(length)) {
        surface_.TextOut(at, text.substr(0, length));
        for (size_t i = 0; i < length; ++i) at.x = int16_t(at.x + in.I16());
      }
    }
    if (place_.textMovesPosition) place_.position = {int16_t(at.x), at.y};
  }

  void FillWithBrush(ByteReader& in) {
    const Transfer transfer = ReadTransfer(in);
    Fill(ReadArea(in), transfer);
  }

  void Fill(const Rect& area, Transfer transfer) {
    // Black and White need no brush, and the area may have negative sides, so it is put in order
    // first.
    if (transfer == Transfer::Black) return surface_.Fill(Ordered(area), kBlack);
    if (transfer == Transfer::White) return surface_.Fill(Ordered(area), kWhite);
    if (transfer == Transfer::Nothing) return;
    surface_.Fill(Ordered(area), surface_.brush, RasterOpOf(transfer));
  }

  void DrawBitmap(Record record, ByteReader& in) {
    const Transfer transfer = ReadTransfer(in);
    if (record == Record::StretchDib) in.Skip(sizeof(uint16_t));  // kind of colour table
    // CopyBitmap does not scale, so its record gives only the corner of the source; the size is
    // filled in below from the destination.
    Rect from = record == Record::CopyBitmap ? Rect::At(ReadYX(in), {}) : ReadArea(in);
    // Without a bitmap the record has one spare word, and fills its area.
    if (in.remaining() == 5 * sizeof(int16_t)) {
      in.Skip(sizeof(int16_t));
      return Fill(ReadArea(in), transfer);
    }
    const Rect to = ReadArea(in);
    const Bitmap bitmap = Bitmap::FromDib(in.Bytes(in.remaining()));
    if (record == Record::CopyBitmap) from = Rect::At(from.topLeft(), to.size());
    if (record == Record::StretchDib) from = CountedFromTop(from, bitmap);
    surface_.StretchBitmap(bitmap, to, Ordered(from), RasterOpOf(transfer));
  }

  void CopyDib(ByteReader& in) {
    in.Skip(3 * sizeof(uint16_t));  // kind of colour table, count of rows and first row
    // Without scaling, the destination's size serves for the source too.
    const Point corner = ReadYX(in);
    const Rect to = ReadArea(in);
    const Bitmap bitmap = Bitmap::FromDib(in.Bytes(in.remaining()));
    surface_.StretchBitmap(bitmap, to, CountedFromTop(Rect::At(corner, to.size()), bitmap));
  }

  // The DIB records count rows from the bottom.
  static Rect CountedFromTop(const Rect& part, const Bitmap& bitmap) {
    // In a bitmap 100 high, a part from 10 to 30 counted from the bottom starts at 100 - 30 = 70
    // from the top.
    return Rect::At({part.left, bitmap.size().height - part.bottom}, part.size());
  }

  Surface& surface_;
  // The mapping as the caller left it. Viewport origins in the picture are measured from it
  // throughout.
  const Mapping frame_;
  Place place_;
  // The index is the number by which records name the object.
  std::vector<Object> objects_;
  std::deque<SavedState> saved_;
};

int UnitsPerInch(MapMode mode) {
  switch (mode) {
    case MapMode::LowMetric: return 254;
    case MapMode::HighMetric: return 2540;
    case MapMode::LowEnglish: return 100;
    case MapMode::HighEnglish: return 1000;
    case MapMode::Twips: return 1440;
    // 0 marks the modes without a fixed physical scale, for which SetMapMode sets no extents from
    // the resolution.
    default: return 0;
  }
}

}  // namespace

void SetMapMode(Surface& surface, MapMode mode) {
  Mapping& mapping = surface.mapping;
  if (mode == MapMode::Text) mapping.windowExtent = mapping.viewportExtent = {1, 1};
  if (const int units = UnitsPerInch(mode)) {
    const Size pixels = surface.device().pixelsPerInch;
    mapping.windowExtent = {units, units};
    // The negative height makes y grow upwards in these modes. In LowEnglish at 96 pixels per
    // inch, 50 units to the right are 48 pixels and 50 units up are 48 pixels towards the top.
    mapping.viewportExtent = {pixels.width, -pixels.height};
  }
}

bool PlayMetafile(Surface& surface, std::string_view metafile, MapMode mode) {
  ByteReader in(metafile);
  in.Skip(sizeof(uint16_t));  // in memory or on disk
  // The second word gives the header's own length in words; any other value means data that is not
  // played at all.
  if (in.U16() != kHeaderWords) return false;
  in.Seek(kHeaderWords * sizeof(uint16_t));

  const Surface::Saved saved = surface.Save();
  // Declared after `saved`, so it is destroyed first: the picture's open saves are undone before
  // the caller's state returns.
  Player player(surface, mode);
  while (in.remaining() > 0) {
    const size_t words = in.U32();
    const auto record = static_cast<Record>(in.U16());
    if (record == Record::End) break;
    // The size includes the head, so a record of 5 words has 2 words of values. Less than 3 would
    // wrap round in the unsigned subtraction below.
    if (words < kRecordHeadWords) return false;
    ByteReader values(in.Bytes((words - kRecordHeadWords) * sizeof(uint16_t)));
    // A record cut short by the end of the data is not played. What was drawn before it stays, and
    // the result is false.
    if (in.ok()) player.Play(record, values);
  }
  return in.ok();
}

}  // namespace gui
