/*
 * Carries out a Surface's drawing with QPainter. Surface::Painter converts logical coordinates,
 * pen and brush to device terms, then passes the drawing as a callback to the surface's target,
 * which is either a borrowed painter or an image in memory. Shapes go through DrawShape, which
 * sets up pen and brush, and on to Draw, which applies the clip and the raster operation. The
 * targets limit painting to the touched area, and an image target reports that area through its
 * changed callback.
 */
#include "platform/gui/qt_painter.h"

#include <QGuiApplication>
#include <cmath>

namespace gui {
namespace {

constexpr int kHatchPeriod = 8;
// Just short of it: the exact middle rounds into the next pixel.
constexpr qreal kPixelMiddle = 0.45;
constexpr int kWidestPen = 2000;

// Copy, like any operation not listed, paints over what is there.
QPainter::CompositionMode ToQt(RasterOp op) {
  switch (op) {
    case RasterOp::Xor: return QPainter::RasterOp_SourceXorDestination;
    case RasterOp::And: return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Or: return QPainter::RasterOp_SourceOrDestination;
    case RasterOp::NotCopy: return QPainter::RasterOp_NotSource;
    case RasterOp::Invert: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

// InsideFrame is drawn solid; what sets it apart is the inset in Outline and the square corners in
// DrawShape.
Qt::PenStyle ToQt(PenStyle style) {
  switch (style) {
    case PenStyle::Dash: return Qt::DashLine;
    case PenStyle::Dot: return Qt::DotLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case PenStyle::None: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// The coordinates are within one tile, from 0 to 7. Both diagonals run from corner to corner, so
// they continue unbroken into the next tile: the rising one holds (0, 7), (2, 5) and (7, 0).
bool IsOnHatch(BrushStyle style, int x, int y) {
  const bool falling = x == y;
  const bool rising = x + y == kHatchPeriod - 1;
  switch (style) {
    case BrushStyle::Horizontal: return y == 0;
    case BrushStyle::Vertical: return x == 0;
    case BrushStyle::ForwardDiagonal: return falling;
    case BrushStyle::BackwardDiagonal: return rising;
    case BrushStyle::Cross: return x == 0 || y == 0;
    default: return falling || rising;
  }
}

QImage HatchTile(const Brush& brush, const QColor& gaps) {
  // The format needs an alpha channel, since the gaps may be transparent.
  QImage tile(kHatchPeriod, kHatchPeriod, QImage::Format_ARGB32);
  for (int y = 0; y < kHatchPeriod; ++y) {
    for (int x = 0; x < kHatchPeriod; ++x) {
      tile.setPixelColor(x, y, IsOnHatch(brush.style, x, y) ? ToQt(brush.color) : gaps);
    }
  }
  return tile;
}

// Borrows the painter, which must outlive the target and every surface that shares it.
class PainterTarget : public Surface::Target {
 public:
  explicit PainterTarget(QPainter& painter) : painter_(painter) {}

  void Draw(const QRect& touched, const std::function<void(QPainter&)>& draw) override {
    // Keeps one drawing's clip, pen and translation from reaching the next.
    painter_.save();
    painter_.setClipRect(touched, Qt::IntersectClip);
    draw(painter_);
    painter_.restore();
  }
  // A painter cannot be read back, so callers get a null image.
  QImage Copy(const QRect&) const override { return {}; }

 private:
  QPainter& painter_;
};

// The most device pixels that a picture keeps each way. A window that damaged data makes larger
// keeps its top left part, rather than all the memory there is.
constexpr qreal kLargestPictureSide = 8192;

// The sides are in device pixels, rounded up: at a ratio of 1.25, a length of 101 gives 127. An
// empty size gives a null image, which the users of the result check for.
QImage BlankImage(Size size, Color background) {
  const qreal scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1;
  const auto side = [scale](int length) {
    return std::min(std::ceil(length * scale), kLargestPictureSide);
  };
  QImage image(side(size.width), side(size.height), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(ToQt(background));
  return image;
}

void Paste(QImage& onto, const QImage& picture, QPoint at) {
  if (!onto.isNull() && !picture.isNull()) QPainter(&onto).drawImage(at, picture);
}

}  // namespace

QRect Surface::Painter::ToDevice(const Rect& rect) const {
  const QPoint a = ToDevice(rect.topLeft());
  const QPoint b = ToDevice(Point{rect.right, rect.bottom});
  // A mapping may flip an axis, so the corners are put in order again: tops and bottoms mapped to
  // -10 and -20 give a top of -20 and a height of 10.
  return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()),
          std::abs(a.y() - b.y())};
}

QPolygon Surface::Painter::ToDevice(std::span<const Point> points) const {
  QPolygon polygon;
  for (const Point point : points) polygon.append(ToDevice(point));
  return polygon;
}

// Only the horizontal scale counts. A pen of width 0 still draws one device pixel.
int Surface::Painter::PenWidth() const {
  return std::clamp(ToDevice(Rect{0, 0, surface_.pen.width, 0}).width(), 1, kWidestPen);
}

QBrush Surface::Painter::ToDevice(const Brush& brush) const {
  if (brush.style == BrushStyle::None) return Qt::NoBrush;
  // A solid brush that has a pattern is tiled with it, so the pattern has to be tested here as
  // well.
  if (brush.style == BrushStyle::Solid && !brush.pattern) return ToQt(brush.color);
  const QColor gaps = surface_.opaqueBackground ? ToQt(surface_.backgroundColor) : Qt::transparent;
  QBrush tiled(brush.pattern ? brush.pattern.data()->image : HatchTile(brush, gaps));
  // As coarse on paper as on the screen.
  const qreal scale =
      qreal(surface_.device().pixelsPerInch.width) / DeviceInfo{}.pixelsPerInch.width;
  // On a device with six times the default resolution, an 8 pixel hatch tile covers 48 device
  // pixels.
  tiled.setTransform(QTransform::fromScale(scale, scale));
  return tiled;
}

void Surface::Painter::Draw(const QRect& bounds, RasterOp op,
                            const std::function<void(QPainter&)>& draw) const {
  const QRegion* clip = surface_.clip_ ? &surface_.clip_->data().region : nullptr;
  const QRect touched = clip ? bounds & clip->boundingRect() : bounds;
  if (bounds.isEmpty() || touched.isEmpty()) return;
  surface_.target_->Draw(touched, [&](QPainter& painter) {
    // A region of one rectangle equals its bounding rectangle, to which the target already clips.
    if (clip && clip->rectCount() > 1) painter.setClipRegion(*clip, Qt::IntersectClip);
    // On a printer every operation is drawn as a plain copy.
    if (op != RasterOp::Copy && !surface_.device().isPrinter) painter.setCompositionMode(ToQt(op));
    draw(painter);
  });
}

void Surface::Painter::DrawShape(const QRect& bounds,
                                 const std::function<void(QPainter&)>& draw) const {
  const int width = PenWidth();
  const bool isRound = width > 1 && surface_.pen.style != PenStyle::InsideFrame;
  const QPen pen(ToQt(surface_.pen.color), width, ToQt(surface_.pen.style),
                 isRound ? Qt::RoundCap : Qt::SquareCap, isRound ? Qt::RoundJoin : Qt::MiterJoin);
  // The outline reaches beyond the shape, so the bounds grow by the whole pen width on each side:
  // 10 by 10 with a pen of 4 becomes 18 by 18. Without this the clip would cut the stroke.
  Draw(bounds.adjusted(-width, -width, width, width), surface_.rasterOp, [&](QPainter& painter) {
    painter.setPen(pen);
    painter.setBrush(ToDevice(surface_.brush));
    painter.translate(kPixelMiddle, kPixelMiddle);
    draw(painter);
  });
}

// The right and bottom edges are drawn one pixel inside the bounds. For bounds from 10 to 20, a
// pen of 1 marks pixels 10 and 19. An InsideFrame pen of 5 is inset by 2, so its stroke still ends
// at those pixels. Without a pen, the fill covers 10 to 18.
QRectF Surface::Painter::Outline(const QRect& bounds) const {
  if (surface_.pen.style == PenStyle::None) return QRectF(bounds).adjusted(-0.5, -0.5, -1.5, -1.5);
  const qreal inset = surface_.pen.style == PenStyle::InsideFrame ? (PenWidth() - 1) / 2.0 : 0;
  return QRectF(bounds).adjusted(inset, inset, -inset - 1, -inset - 1);
}

ImageTarget::ImageTarget(Size size, Color background) : image_(BlankImage(size, background)) {
  // The size asked for, even when the image itself was cut to the largest side.
  device.size = size;
}

void ImageTarget::Draw(const QRect& touched, const std::function<void(QPainter&)>& draw) {
  const QRect area = touched & QRect({}, ToQt(device.size));
  if (image_.isNull() || area.isEmpty()) return;
  {
    // The block ends the painter before changed is called, so that the callback can use the
    // finished image.
    QPainter painter(&image_);
    painter.setClipRect(area);
    draw(painter);
  }
  if (changed) changed(area);
}

QImage ImageTarget::Copy(const QRect& area) const {
  const qreal scale = image_.devicePixelRatio();
  // The area is in logical units: at a ratio of 2, 20 by 10 at (10, 5) is copied from 40 by 20 at
  // (20, 10).
  return image_.copy(QRect(area.topLeft() * scale, area.size() * scale));
}

void ImageTarget::Resize(Size size, Color background) {
  if (size == device.size) return;
  // The old picture stays at the top left, cut off when the image shrinks and surrounded by the
  // background when it grows.
  const QImage previous = std::exchange(image_, BlankImage(size, background));
  Paste(image_, previous, {});
  device.size = size;
}

void ImageTarget::Scroll(Point by) {
  // The copy keeps the source apart from the image being painted. The strip that the move uncovers
  // keeps its old pixels until the caller draws there.
  Paste(image_, image_.copy(), ToQt(by));
  if (changed) changed(QRect({}, ToQt(device.size)));
}

// The surface must not be used once the painter is gone.
Surface SurfaceOn(QPainter& painter, const DeviceInfo& device) {
  auto target = std::make_shared<PainterTarget>(painter);
  target->device = device;
  return Surface(std::move(target));
}

}  // namespace gui
