// What drawing is made of, for the platform code that gives a surface something to draw on.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>

#include "platform/gui/surface.h"

class QPainter;

namespace gui {

struct Bitmap::Data {
  QImage image;
  int bitsPerPixel = 32;
};

struct Region::Data {
  QRegion region;
};

struct Surface::Target {
  virtual ~Target() = default;

  // Calls `draw` with a painter in its default state, in device pixels, that changes nothing
  // outside `touched`. May skip the call when there is nothing to draw on.
  virtual void Draw(const QRect& touched, const std::function<void(QPainter&)>& draw) = 0;
  virtual QImage Copy(const QRect& area) const = 0;

  DeviceInfo device;
};

// An image to draw on, at the screen's scale factor. A window keeps one and shows it.
class ImageTarget : public Surface::Target {
 public:
  ImageTarget(Size size, Color background);

  void Draw(const QRect& touched, const std::function<void(QPainter&)>& draw) override;
  QImage Copy(const QRect& area) const override;

  // Both keep what they can of the picture.
  void Resize(Size size, Color background);
  void Scroll(Point by);
  const QImage& image() const { return image_; }

  // Told of each area that is drawn on.
  std::function<void(const QRect&)> changed;

 private:
  QImage image_;
};

// A target that draws with a painter which someone else has begun, as in a paint event.
Surface SurfaceOn(QPainter& painter, const DeviceInfo& device);

Bitmap ToBitmap(QImage image, int bitsPerPixel = 32);
Region ToRegion(QRegion region);
// For the screen.
QFont ToQt(const Font& font);

inline QColor ToQt(Color color) {
  return {color.red, color.green, color.blue};
}
inline QPoint ToQt(Point point) {
  return {point.x, point.y};
}
inline QSize ToQt(Size size) {
  return {size.width, size.height};
}
inline QRect ToQt(const Rect& rect) {
  return {ToQt(rect.topLeft()), ToQt(rect.size())};
}
inline Point FromQt(QPoint point) {
  return {point.x(), point.y()};
}
inline Size FromQt(QSize size) {
  return {size.width(), size.height()};
}
inline Rect FromQt(const QRect& r) {
  return Rect::At(FromQt(r.topLeft()), FromQt(r.size()));
}

inline QString ToQt(std::string_view text, sys::CodePage page = sys::ActiveCodePage()) {
  return QString::fromStdString(sys::ToUtf8(text, page));
}
inline std::string FromQt(const QString& text) {
  return sys::FromUtf8(text.toStdString());
}

}  // namespace gui
