/*
 * Draws lines, shapes, fills and pictures on a shared Target. Each method builds a Painter,
 * converts its logical coordinates to device pixels with it, and hands over the touched bounds
 * with a callback that does the drawing. Tools and mapping come from the DrawingState base and are
 * read at each call, so a change affects only later drawing. The clip is kept apart, already in
 * device pixels, and Saved puts back both.
 */
#include "platform/gui/surface.h"

#include <QPainterPath>
#include <QtMath>

#include "platform/gui/qt_painter.h"

namespace gui {
namespace {

// Far beyond any device, and small enough for the toolkit's fixed-point arithmetic.
constexpr double kFarthest = 1 << 22;

// Each pixel of the smaller image is, channel by channel, the darkest of those that it stands for.
QImage ShrinkKeepingDarkest(const QImage& image, QSize size) {
  if (size.isEmpty()) return {};
  const QImage source = image.convertToFormat(QImage::Format_RGB32);
  QImage shrunk(size, QImage::Format_RGB32);
  // White is the neutral start for taking minimums.
  shrunk.fill(Qt::white);
  for (int y = 0; y < source.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    // Many source rows fall on one target row: of 10 rows shrunk to 4, row 7 goes to 7 * 4 / 10,
    // or 2. The size must not exceed the source's, or some target rows would stay white.
    auto* to = reinterpret_cast<QRgb*>(shrunk.scanLine(y * size.height() / source.height()));
    for (int x = 0; x < source.width(); ++x) {
      QRgb& pixel = to[x * size.width() / source.width()];
      pixel = qRgb(std::min(qRed(pixel), qRed(from[x])), std::min(qGreen(pixel), qGreen(from[x])),
                   std::min(qBlue(pixel), qBlue(from[x])));
    }
  }
  return shrunk;
}

int Map(int value, int fromOrigin, int fromExtent, int toOrigin, int toExtent) {
  // An extent of 0 counts as a scale of 1 to avoid dividing by it. Value 30 from origin 10, with
  // extents 100 to 200 and target origin 5, gives 20 * 2 + 5, or 45.
  const double scale = fromExtent == 0 ? 1 : double(toExtent) / fromExtent;
  return std::lround(
      std::clamp((double(value) - fromOrigin) * scale + toOrigin, -kFarthest, kFarthest));
}

// The point one pixel short of the line's end.
QPoint BeforeEnd(QPoint from, QPoint to) {
  // Steps back along the longer axis: from (0, 0) to (10, 4) the step (1, 0.4) rounds to (1, 0),
  // which gives (9, 4). The two points must differ, or this divides by zero.
  const QPointF span = to - from;
  return to - (span / std::max(std::abs(span.x()), std::abs(span.y()))).toPoint();
}

// In degrees, anticlockwise, as if the ellipse were a circle.
qreal AngleOf(QPoint point, const QRectF& ellipse) {
  const QPointF ray = point - ellipse.center();
  // Scaling by the opposite side turns the ellipse into a circle, and y is negated because it
  // grows downwards. For 200 by 100, the ray (100, -50) gives 45 degrees.
  return qRadiansToDegrees(std::atan2(-ray.y() * ellipse.width(), ray.x() * ellipse.height()));
}

}  // namespace

Point Mapping::ToDevice(Point p) const {
  return {Map(p.x, windowOrigin.x, windowExtent.width, viewportOrigin.x, viewportExtent.width),
          Map(p.y, windowOrigin.y, windowExtent.height, viewportOrigin.y, viewportExtent.height)};
}

Point Mapping::ToLogical(Point device) const {
  // The inverse is the same formula with window and viewport exchanged, exact except for rounding.
  return Mapping{viewportOrigin, viewportExtent, windowOrigin, windowExtent}.ToDevice(device);
}

Surface::Surface(std::shared_ptr<Target> target) : target_(std::move(target)) {}
Surface::Surface(Surface&&) noexcept = default;
Surface& Surface::operator=(Surface&&) noexcept = default;
Surface::~Surface() = default;

Surface Surface::InMemory(Size size) {
  return Surface(std::make_shared<ImageTarget>(size, kWhite));
}

const DeviceInfo& Surface::device() const {
  return target_->device;
}

Surface::Saved::Saved(Surface& surface)
    : surface_(surface), state_(surface), clip_(surface.clip_) {}

Surface::Saved::~Saved() {
  // Assigns the base part only, so the surface keeps its target. The surface has to outlive the
  // Saved object.
  static_cast<DrawingState&>(surface_) = std::move(state_);
  surface_.clip_ = std::move(clip_);
}

void Surface::IntersectClip(const Region& region) {
  QRegion mapped;
  // Mapped now, so a later change of mapping does not move the clip. With no clip yet, the mapped
  // region becomes the clip as it is.
  for (const QRect& part : region.data().region) mapped += Painter(*this).ToDevice(FromQt(part));
  clip_ = ToRegion(clip_ ? clip_->data().region & mapped : mapped);
}

void Surface::ExcludeClip(const Rect& rect) {
  const QRegion all = clip_ ? clip_->data().region : QRect({}, ToQt(device().size));
  clip_ = ToRegion(all - Painter(*this).ToDevice(rect));
}

void Surface::Line(Point from, Point to) {
  const Painter painter(*this);
  const QPoint start = painter.ToDevice(from);
  QPoint end = painter.ToDevice(to);
  if (start == end || pen.style == PenStyle::None) return;
  const bool isThin = painter.PenWidth() == 1;
  // A thin line from (2, 5) to (6, 5) now ends at (5, 5) and covers four pixels. Equal points were
  // turned away above, as BeforeEnd requires.
  if (isThin) end = BeforeEnd(start, end);
  const QRect bounds = QRect::span(start, end);
  const bool isSolid = pen.style == PenStyle::Solid || pen.style == PenStyle::InsideFrame;
  if (isThin && isSolid && (bounds.width() == 1 || bounds.height() == 1)) {
    painter.Draw(bounds, rasterOp, [&](QPainter& p) { p.fillRect(bounds, ToQt(pen.color)); });
  } else {
    painter.DrawShape(bounds, [&](QPainter& p) { p.drawLine(start, end); });
  }
}

void Surface::Polyline(std::span<const Point> points) {
  const Painter painter(*this);
  if (painter.PenWidth() == 1) {
    // Each segment leaves out its last point, which the next one draws, so under Xor a joint is
    // not drawn twice and cancelled.
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
    return;
  }
  const QPolygon line = painter.ToDevice(points);
  painter.DrawShape(line.boundingRect(), [&](QPainter& p) { p.drawPolyline(line); });
}

void Surface::Rectangle(const Rect& rect) {
  RoundRectangle(rect, {});
}

void Surface::RoundRectangle(const Rect& rect, Size corner) {
  const Painter painter(*this);
  const QRect bounds = painter.ToDevice(rect);
  if (bounds.isEmpty()) return;
  // The corner is the full size of the rounding ellipse, so 10 by 6 gives radii of 5 and 3.
  const QSizeF radius = QSizeF(painter.ToDevice(Rect::At({}, corner)).size()) / 2;
  painter.DrawShape(bounds, [&](QPainter& p) {
    p.drawRoundedRect(painter.Outline(bounds), radius.width(), radius.height());
  });
}

void Surface::Ellipse(const Rect& rect) {
  const Painter painter(*this);
  const QRect bounds = painter.ToDevice(rect);
  if (bounds.isEmpty()) return;
  painter.DrawShape(bounds, [&](QPainter& p) { p.drawEllipse(painter.Outline(bounds)); });
}

void Surface::Polygon(std::span<const Point> points) {
  const std::vector<Point> one(points.begin(), points.end());
  Polygons({&one, 1});
}

void Surface::Polygons(std::span<const std::vector<Point>> polygons) {
  const Painter painter(*this);
  // One path for all polygons lets the fill rule work across them: under Alternate, a polygon
  // inside another leaves a hole.
  QPainterPath path;
  path.setFillRule(fillRule == FillRule::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  for (const std::vector<Point>& polygon : polygons) {
    path.addPolygon(painter.ToDevice(polygon));
    path.closeSubpath();
  }
  const QRect bounds = path.boundingRect().toAlignedRect().adjusted(0, 0, 1, 1);
  painter.DrawShape(bounds, [&](QPainter& p) { p.drawPath(path); });
}

void Surface::Arc(const Rect& rect, Point start, Point end, ArcKind kind) {
  constexpr qreal kFullTurn = 360;
  const Painter painter(*this);
  const QRect bounds = painter.ToDevice(rect);
  if (bounds.isEmpty()) return;
  const QRectF outline = painter.Outline(bounds);
  const qreal from = AngleOf(painter.ToDevice(start), outline);
  qreal sweep = AngleOf(painter.ToDevice(end), outline) - from;
  // The sweep has to run anticlockwise: from 90 to 0 is -90, which becomes 270. Equal angles give
  // the full ellipse.
  if (sweep <= 0) sweep += kFullTurn;

  QPainterPath path(outline.center());
  // A pie keeps the centre as its starting point, so arcTo adds the first ray and closing the path
  // adds the second. The other kinds start on the arc, where closing draws the chord.
  if (kind != ArcKind::Pie) path.arcMoveTo(outline, from);
  path.arcTo(outline, from, sweep);
  if (kind != ArcKind::Open) path.closeSubpath();
  painter.DrawShape(bounds, [&](QPainter& p) {
    if (kind == ArcKind::Open) p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  });
}

void Surface::Fill(const Rect& rect, const Brush& fill, RasterOp op) {
  // The shortcut holds only while both extents agree; otherwise the device rectangle decides what
  // is covered.
  if (rect.empty() && mapping.windowExtent == mapping.viewportExtent) return;
  const Painter painter(*this);
  const QRect area = painter.ToDevice(rect);
  painter.Draw(area, op, [&](QPainter& p) { p.fillRect(area, painter.ToDevice(fill)); });
}

void Surface::Frame(const Rect& rect, Color color) {
  if (rect.empty()) return;
  Fill({rect.left, rect.top, rect.right, rect.top + 1}, color);
  Fill({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  Fill({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  Fill({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void Surface::FocusRect(const Rect& rect) {
  const Painter painter(*this);
  const QRect frame = painter.ToDevice(rect);
  const QRect seen = frame & QRect({}, ToQt(device().size));
  // A difference with white inverts too, and every paint engine has it.
  painter.Draw(seen, RasterOp::Copy, [&](QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    const auto dot = [&](int x, int y) {
      // Parity counts from the frame's own corner, not from the visible part, so a second drawing
      // hits the same pixels and undoes the first.
      if ((x + y - frame.left() - frame.top()) % 2 == 0) p.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = seen.left(); x <= seen.right(); ++x) {
      dot(x, frame.top());
      dot(x, frame.bottom());
    }
    for (int y = seen.top(); y <= seen.bottom(); ++y) {
      // These rows are done; inverting their end pixels again would erase them.
      if (y == frame.top() || y == frame.bottom()) continue;
      dot(frame.left(), y);
      dot(frame.right(), y);
    }
  });
}

void Surface::ChoiceBox(Point at, ChoiceShape shape, bool checked, bool pressed) {
  const Painter painter(*this);
  // Only the position is mapped; the box stays 13 device pixels wide at any scale.
  const QRect box(painter.ToDevice(at), ToQt(kChoiceBoxSize));
  const qreal edge = pressed ? 2 : 1;
  const auto inset = [&](qreal by) { return QRectF(box).adjusted(by, by, -by, -by); };
  painter.Draw(box, RasterOp::Copy, [&](QPainter& p) {
    p.fillRect(box, ToQt(backgroundColor));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ToQt(textColor), edge, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    // The pen straddles its path, so an inset of half its width keeps the outline inside the box.
    shape == ChoiceShape::Round ? p.drawEllipse(inset(edge / 2)) : p.drawRect(inset(edge / 2));
    if (!checked) return;
    const QRectF mark = inset(3);
    if (shape == ChoiceShape::Round) {
      p.setPen(Qt::NoPen);
      p.setBrush(ToQt(textColor));
      p.drawEllipse(mark);
    } else {
      p.setPen(QPen(ToQt(textColor), 2));
      p.drawLine(mark.topLeft(), mark.bottomRight());
      p.drawLine(mark.bottomLeft(), mark.topRight());
    }
  });
}

void Surface::DrawBitmap(const Bitmap& bitmap, Point at, RasterOp op) {
  StretchBitmap(bitmap, Rect::At(at, bitmap.size()), Rect::At({}, bitmap.size()), op);
}

void Surface::StretchBitmap(const Bitmap& bitmap, const Rect& to, const Rect& from, RasterOp op) {
  if (!bitmap || from.empty()) return;
  const Painter painter(*this);
  const QImage& image = bitmap.data()->image;
  const QRect area = painter.ToDevice(to);
  // Bitmap units become image pixels: at a ratio of 2, a left edge of 10 becomes 20.
  const QRectF source(QPointF(ToQt(from.topLeft())) * image.devicePixelRatio(),
                      QSizeF(ToQt(from.size())) * image.devicePixelRatio());
  // A negative direction means that the mapping or the rectangle flips that axis, so the picture
  // is mirrored to match.
  const QPoint direction =
      painter.ToDevice(Point{to.right, to.bottom}) - painter.ToDevice(to.topLeft());
  painter.Draw(area, op, [&](QPainter& p) {
    const QImage part =
        image.copy(source.toRect() & image.rect()).mirrored(direction.x() < 0, direction.y() < 0);
    const QSize pixels = area.size() * p.device()->devicePixelRatio();
    const bool shrinks = pixels.width() < part.width() || pixels.height() < part.height();
    if (!shrinks) return p.drawImage(area, part);
    // Shrinks only the axes that need it: a part of 300 by 40 for 200 by 100 pixels becomes 200 by
    // 40, and drawImage stretches the rest. This also keeps the size within what
    // ShrinkKeepingDarkest can fill.
    const QSize shrunk = pixels.boundedTo(part.size());
    p.drawImage(area, stretchMode == StretchMode::BlackOnWhite
                          ? ShrinkKeepingDarkest(part, shrunk)
                          : part.scaled(shrunk, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  });
}

Bitmap Surface::Copy(const Rect& rect) const {
  const QRect area = Painter(*this).ToDevice(rect);
  return area.isEmpty() ? Bitmap() : ToBitmap(target_->Copy(area));
}

}  // namespace gui
