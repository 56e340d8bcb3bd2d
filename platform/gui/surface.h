// The one drawing surface, for windows, memory and printers.
#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"
#include "platform/gui/region.h"
#include "platform/system/flags.h"

namespace gui {

// InsideFrame is solid, and keeps the outline of a shape inside the shape's rectangle.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, None, InsideFrame };

struct Pen {
  Color color = kBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
};
inline constexpr Pen kNoPen{.style = PenStyle::None};

enum class BrushStyle {
  Solid,
  None,
  Horizontal,
  Vertical,
  ForwardDiagonal,
  BackwardDiagonal,
  Cross,
  DiagonalCross,
};

struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::Solid;
  Bitmap pattern;  // tiled in place of the colour, unless empty
};
inline const Brush kNoBrush{.style = BrushStyle::None};

// How what is drawn combines with what is there. A printer knows only Copy.
enum class RasterOp { Copy, Xor, And, Or, NotCopy, Invert };

// How a picture that is drawn smaller merges its pixels. ColorOnColor averages them, so that no
// thin line drops out; BlackOnWhite keeps the darkest, so that a drawing in black on white stays
// black.
enum class StretchMode { ColorOnColor, BlackOnWhite };

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Baseline, Bottom };

enum class TextFormat : uint16_t {
  Center = 1 << 0,
  Right = 1 << 1,
  VerticalCenter = 1 << 2,
  SingleLine = 1 << 3,
  WordBreak = 1 << 4,
  NoPrefix = 1 << 5,  // else '&' underlines the next character
  ExpandTabs = 1 << 6,
  NoClip = 1 << 7,
};
using TextFormats = sys::Flags<TextFormat>;

enum class ArcKind { Open, Chord, Pie };
enum class ChoiceShape { Square, Round };

// device = (logical - windowOrigin) x viewportExtent / windowExtent + viewportOrigin
struct Mapping {
  Point windowOrigin;
  Size windowExtent{1, 1};
  Point viewportOrigin;
  Size viewportExtent{1, 1};

  Point ToDevice(Point logical) const;
  Point ToLogical(Point device) const;
};

// The tools in hand: set the fields, then draw.
struct DrawingState {
  Pen pen;
  Brush brush;
  Font font = DialogFont();
  Color textColor = kBlack;
  Color backgroundColor = kWhite;
  // Whether backgroundColor fills the cells of text and the gaps of a hatch.
  bool opaqueBackground = true;
  HorizontalAlign horizontalAlign = HorizontalAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  RasterOp rasterOp = RasterOp::Copy;  // of lines and shapes
  StretchMode stretchMode = StretchMode::ColorOnColor;
  FillRule fillRule = FillRule::Alternate;
  Mapping mapping;
};

struct DeviceInfo {
  Size size;  // in device pixels
  Size pixelsPerInch{96, 96};
  bool isPrinter = false;
  bool isMonochrome = false;
};

// Coordinates are logical. What is drawn on a window's surface stays until it is drawn over, at any
// time and not only while painting. A surface whose window is gone draws nothing.
class Surface : public DrawingState {
 public:
  struct Target;

  explicit Surface(std::shared_ptr<Target> target);
  // White, with the screen's resolution. One of no size still measures text.
  static Surface InMemory(Size size = {});

  Surface(Surface&&) noexcept;
  Surface& operator=(Surface&&) noexcept;
  virtual ~Surface();

  const DeviceInfo& device() const;

  // Puts back the drawing state and the clipping when it ends.
  class [[nodiscard]] Saved {
   public:
    explicit Saved(Surface& surface);
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;
    ~Saved();

   private:
    Surface& surface_;
    DrawingState state_;
    std::optional<Region> clip_;
  };
  Saved Save() { return Saved(*this); }

  void IntersectClip(const Region& region);
  void ExcludeClip(const Rect& rect);

  // With the pen. A line leaves out its last point.
  void Line(Point from, Point to);
  void Polyline(std::span<const Point> points);
  // Outlined with the pen and filled with the brush.
  void Rectangle(const Rect& rect);
  void RoundRectangle(const Rect& rect, Size corner);
  void Ellipse(const Rect& bounds);
  void Polygon(std::span<const Point> points);
  void Polygons(std::span<const std::vector<Point>> polygons);
  // Anticlockwise, between the rays from the centre through the two points.
  void Arc(const Rect& bounds, Point start, Point end, ArcKind kind);

  void Fill(const Rect& rect, const Brush& fill, RasterOp op = RasterOp::Copy);
  void Fill(const Rect& rect, Color color) { Fill(rect, Brush{color}); }
  // One pixel wide, inside the rectangle.
  void Frame(const Rect& rect, Color color);
  // Drawing it again takes it away.
  void FocusRect(const Rect& rect);
  // A check box or a radio button of kChoiceBoxSize, outlined and marked in the text colour on the
  // background colour.
  static constexpr Size kChoiceBoxSize{13, 13};
  void ChoiceBox(Point at, ChoiceShape shape, bool checked, bool pressed);

  void DrawBitmap(const Bitmap& bitmap, Point at, RasterOp op = RasterOp::Copy);
  void StretchBitmap(const Bitmap& bitmap, const Rect& to, const Rect& from,
                     RasterOp op = RasterOp::Copy);
  // What is there now; empty on a printer.
  Bitmap Copy(const Rect& rect) const;

  // All text goes through these three, which a test overrides to get fixed metrics. Widths add up:
  // that of a text is the sum of its characters'.
  virtual TextMetrics Metrics() const;
  virtual int TextWidth(std::string_view text) const;
  // One line, placed by the two alignments. `extraSpace` is spread over its blanks.
  virtual void TextOut(Point at, std::string_view text, int extraSpace = 0);

  // Lines of text in a rectangle, as a label shows them.
  void DrawText(const Rect& rect, std::string_view text, TextFormats format = {});
  Size MeasureText(std::string_view text, int width, TextFormats format = {}) const;

 private:
  class Painter;

  std::shared_ptr<Target> target_;
  std::optional<Region> clip_;  // in device pixels
};

}  // namespace gui
