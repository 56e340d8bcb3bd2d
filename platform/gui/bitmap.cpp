/*
 * Raw pixels, XPMs, DIBs and the drawn stock icons all become a QImage and pass through ToBitmap,
 * which brings them to one of two 32-bit formats and wraps them in shared constant data. Changing
 * a picture therefore means building another: Recolored edits a converted copy, and Embossed lays
 * two such copies over each other. A source that yields no image ends as an empty Bitmap.
 */
#include "platform/gui/bitmap.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/gui/qt_dib.h"
#include "platform/gui/qt_surface.h"

namespace gui {
namespace {

constexpr int kIconSize = 32;
// Stored pixels per drawing unit along each axis: icons are drawn in 32 x 32 coordinates but held
// as 64 x 64 pixels.
constexpr int kIconScale = 2;

void DrawSign(QPainter& painter, const QString& sign, const QColor& color, int drop) {
  QFont font = ToQt(Font{.face = sign == "i" ? "Times" : "Arial", .height = -22});
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, sign);
  // Centres the sign by its outline, not by font metrics. A drop of 3 puts the centre at (16, 19),
  // where the triangle is wider.
  path.translate(QPointF(kIconSize / 2, kIconSize / 2 + drop) - path.boundingRect().center());
  painter.fillPath(path, color);
}

void DrawStockIcon(QPainter& painter, StockIcon icon) {
  // Half coordinates let an outline one unit wide fill whole units: the edge at 1.5 covers 1 to 2,
  // the one at 30.5 covers 30 to 31.
  const QRectF disc(1.5, 1.5, kIconSize - 3, kIconSize - 3);
  const QColor blue(0, 0, 192);
  switch (icon) {
    case StockIcon::Stop:
      painter.setBrush(QColor(208, 0, 0));
      painter.drawEllipse(disc);
      painter.setPen(QPen(Qt::white, 3.5));
      painter.drawLine(11, 11, 21, 21);
      painter.drawLine(21, 11, 11, 21);
      break;
    case StockIcon::Exclamation:
      painter.setBrush(QColor(255, 224, 0));
      painter.drawPolygon(QPolygonF({{16, 1}, {31, 29.5}, {1, 29.5}}));
      DrawSign(painter, "!", Qt::black, 3);
      break;
    case StockIcon::Question:
    case StockIcon::Information:
      painter.setBrush(Qt::white);
      painter.drawEllipse(disc);
      DrawSign(painter, icon == StockIcon::Question ? "?" : "i", blue, 0);
      break;
    case StockIcon::Application:
      painter.setBrush(Qt::white);
      painter.drawRect(QRectF(2.5, 4.5, 27, 23));
      painter.fillRect(3, 5, 26, 5, blue);
      break;
  }
}

}  // namespace

Bitmap ToBitmap(QImage image, int bitsPerPixel) {
  if (image.isNull()) return {};
  image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                          : QImage::Format_RGB32);
  return Bitmap(std::make_shared<const Bitmap::Data>(Bitmap::Data{std::move(image), bitsPerPixel}));
}

Bitmap Bitmap::FromPixels(Size size, std::span<const Color> pixels) {
  static_assert(sizeof(Color) == 3);
  // Without the width check, -2 x -3 would match six pixels. The 64-bit product keeps large sizes
  // from overflowing.
  if (size.width <= 0 || int64_t{size.width} * size.height != std::ssize(pixels)) return {};
  // This QImage only borrows the caller's pixels; the conversion to RGB32 in ToBitmap makes the
  // copy that is kept. The row length is passed because rows are unpadded: 5 pixels take 15 bytes,
  // where QImage would assume 16.
  return ToBitmap(QImage(reinterpret_cast<const uchar*>(pixels.data()), size.width, size.height,
                         size.width * sizeof(Color), QImage::Format_RGB888));
}

Bitmap Bitmap::FromXpm(sys::Xpm xpm) {
  return xpm.empty() ? Bitmap() : ToBitmap(QImage(xpm.data()));
}

Bitmap Bitmap::Load(std::string_view name) {
  return FromXpm(sys::Resources().FindPicture(name).value_or(sys::Xpm()));
}

Bitmap Bitmap::FromDib(std::string_view packedDib, uint32_t pixelsAt) {
  std::optional<DecodedDib> dib = DecodeDib(packedDib, pixelsAt);
  return dib ? ToBitmap(std::move(dib->image), dib->bitsPerPixel) : Bitmap();
}

Bitmap Bitmap::Stock(StockIcon icon) {
  QImage image(kIconSize * kIconScale, kIconSize * kIconScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kIconScale);
  image.fill(Qt::transparent);
  {
    // The block ends the painter before its image is moved away.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawStockIcon(painter, icon);
  }
  return ToBitmap(std::move(image));
}

int Bitmap::bitsPerPixel() const {
  return data_ ? data_->bitsPerPixel : 0;
}

Size Bitmap::size() const {
  return data_ ? FromQt(data_->image.deviceIndependentSize().toSize()) : Size{};
}

Bitmap Bitmap::Recolored(const std::function<std::optional<Color>(Color)>& change) const {
  if (!data_) return {};
  // Alpha is not premultiplied here, so the callback gets true colours, not ones scaled down by
  // their alpha.
  QImage image = data_->image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
      const auto color =
          change({uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))});
      // Fully transparent pixels are offered too, but keep alpha 0 whatever colour comes back.
      pixel = color ? qRgba(color->red, color->green, color->blue, qAlpha(pixel)) : 0;
    }
  }
  return ToBitmap(std::move(image));
}

Bitmap Bitmap::Embossed() const {
  if (!data_) return {};
  const auto brightness = [](Color color) { return color.red + color.green + color.blue; };
  const auto stamp = [&](Color ink) {
    return Recolored([&](Color color) {
      return brightness(color) < brightness(system_color::kButtonFace) ? std::optional(ink)
                                                                       : std::nullopt;
    });
  };
  QImage image(data_->image.size(), QImage::Format_ARGB32);
  image.setDevicePixelRatio(data_->image.devicePixelRatio());
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // A dark pixel at (4, 4) leaves highlight at (5, 5), which the shadow drawn next hides if (5, 5)
  // is dark too.
  painter.drawImage(QPoint(1, 1), stamp(system_color::kButtonHighlight).data_->image);
  painter.drawImage(QPoint(0, 0), stamp(system_color::kButtonShadow).data_->image);
  painter.end();
  return ToBitmap(std::move(image));
}

Color Bitmap::Pixel(Point at) const {
  if (!Rect::At({}, size()).Contains(at)) return {};
  // Points are in drawing units: (5, 3) on a stock icon reads stored pixel (10, 6).
  const QRgb pixel = data_->image.pixel(ToQt(at) * data_->image.devicePixelRatio());
  return {uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))};
}

}  // namespace gui
