#include "platform/gui/bitmap.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/gui/qt_surface.h"
#include "platform/system/bytes.h"

namespace gui {
namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;

enum class Compression : uint32_t { None, RunLength8, RunLength4, BitFields };

struct DibHeader {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;
  int bitsPerPixel = 0;
  Compression compression = Compression::None;
  int64_t colors = 0;
};

DibHeader ReadDibHeader(sys::ByteReader& in) {
  DibHeader header{.size = in.U32()};
  const bool isCore = header.size == kCoreHeaderSize;
  header.width = isCore ? in.U16() : in.I32();
  header.height = std::abs(int64_t{isCore ? in.U16() : in.I32()});
  in.Skip(sizeof(uint16_t));  // planes
  header.bitsPerPixel = in.U16();
  if (!isCore) {
    header.compression = static_cast<Compression>(in.U32());
    in.Skip(3 * sizeof(uint32_t));  // size of the pixels, and two resolutions
    header.colors = in.U32();
  }
  if (header.colors == 0 && header.bitsPerPixel <= 8) header.colors = 1 << header.bitsPerPixel;
  return header;
}

// Where the pixels start: at `pixelsAt` when that lies between the colour table and the end of the
// data, else right after the table. Nothing when the data cannot hold what the header promises.
std::optional<uint32_t> PixelOffset(std::string_view dib, const DibHeader& header,
                                    uint32_t pixelsAt) {
  if (header.width <= 0 || header.height == 0) return std::nullopt;
  if (header.width * header.height > Bitmap::kMostPixels) return std::nullopt;
  int64_t offset = header.size + header.colors * (header.size == kCoreHeaderSize ? 3 : 4);
  if (header.compression == Compression::BitFields && header.size == kInfoHeaderSize) {
    offset += 3 * sizeof(uint32_t);
  }
  if (pixelsAt > offset && pixelsAt < dib.size()) offset = pixelsAt;
  const bool isPacked = header.compression == Compression::RunLength8 ||
                        header.compression == Compression::RunLength4;
  const int64_t rowSize = (header.width * header.bitsPerPixel + 31) / 32 * 4;
  if (offset + (isPacked ? 1 : rowSize * header.height) > std::ssize(dib)) return std::nullopt;
  return offset;
}

// The colour index of pixel `i` of a run: a byte each, or two to a byte with the first high.
int RunIndex(uint8_t byte, int64_t i, bool isFourBit) {
  return !isFourBit ? byte : i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// Whether the runs stay inside the picture and name colours of its table. A run may pass the right
// edge of its line, as some writers pad lines, and is cut there. Data that ends before its end mark
// leaves the rest of the picture blank.
bool RunsStayInside(std::string_view data, const DibHeader& header) {
  enum Escape : uint8_t { EndOfLine, EndOfPicture, Delta };
  const bool isFourBit = header.compression == Compression::RunLength4;
  sys::ByteReader in(data);
  int64_t x = 0, y = 0;
  // A run repeats its one byte; an absolute run has a byte for each pixel, or for two.
  const auto takes = [&](int64_t count, const auto& byteOf) {
    if (y >= header.height) return false;
    for (int64_t i = 0; i < std::min(count, header.width - x); ++i) {
      if (RunIndex(byteOf(i), i, isFourBit) >= header.colors) return false;
    }
    x += count;
    return true;
  };
  for (;;) {
    const uint8_t count = in.U8();
    const uint8_t code = in.U8();
    if (!in.ok()) return true;
    if (count > 0) {
      if (!takes(count, [&](int64_t) { return code; })) return false;
      continue;
    }
    switch (code) {
      case EndOfLine:
        x = 0;
        ++y;
        break;
      case EndOfPicture: return true;
      case Delta:
        x += in.U8();
        y += in.U8();
        if (y > header.height) return false;
        break;
      default: {
        const size_t size = isFourBit ? (code + 1) / 2 : code;
        const std::string_view pixels = in.Bytes(size + size % 2);
        if (!in.ok()) return true;
        const auto byteOf = [&](int64_t i) {
          return static_cast<uint8_t>(pixels[isFourBit ? i / 2 : i]);
        };
        if (!takes(code, byteOf)) return false;
      }
    }
  }
}

// Whether each pixel of a picture of up to eight bits names a colour of its table.
bool IndexesStayInTable(std::string_view rows, const DibHeader& header) {
  const int bits = header.bitsPerPixel;
  if (bits > 8 || header.colors >= int64_t{1} << bits) return true;
  const int64_t rowSize = (header.width * bits + 31) / 32 * 4;
  const int mask = (1 << bits) - 1;
  for (int64_t y = 0; y < header.height; ++y) {
    const std::string_view row = rows.substr(y * rowSize, rowSize);
    for (int64_t x = 0; x < header.width; ++x) {
      const int64_t bit = x * bits;
      const int index = static_cast<uint8_t>(row[bit / 8]) >> (8 - bits - bit % 8) & mask;
      if (index >= header.colors) return false;
    }
  }
  return true;
}

bool PixelsAreSound(std::string_view pixels, const DibHeader& header) {
  switch (header.compression) {
    case Compression::RunLength8:
    case Compression::RunLength4: return RunsStayInside(pixels, header);
    case Compression::None: return IndexesStayInTable(pixels, header);
    default: return true;
  }
}

constexpr int kIconSize = 32;
constexpr int kIconScale = 2;

void DrawSign(QPainter& painter, const QString& sign, const QColor& color, int drop) {
  QFont font = ToQt(Font{.face = sign == "i" ? "Times" : "Arial", .height = -22});
  font.setBold(true);
  QPainterPath path;
  path.addText(0, 0, font, sign);
  path.translate(QPointF(kIconSize / 2, kIconSize / 2 + drop) - path.boundingRect().center());
  painter.fillPath(path, color);
}

void DrawStockIcon(QPainter& painter, StockIcon icon) {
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
  if (size.width <= 0 || int64_t{size.width} * size.height != std::ssize(pixels)) return {};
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
  sys::ByteReader in(packedDib);
  const DibHeader header = ReadDibHeader(in);
  if (!in.ok()) return {};
  const std::optional<uint32_t> pixels = PixelOffset(packedDib, header, pixelsAt);
  if (!pixels || !PixelsAreSound(packedDib.substr(*pixels), header)) return {};
  sys::ByteWriter file;
  file.Bytes("BM").U32(kFileHeaderSize + packedDib.size()).U32(0).U32(kFileHeaderSize + *pixels);
  file.Bytes(packedDib);
  return ToBitmap(QImage::fromData(QByteArrayView(file.data()), "BMP"), header.bitsPerPixel);
}

Bitmap Bitmap::Stock(StockIcon icon) {
  QImage image(kIconSize * kIconScale, kIconSize * kIconScale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(kIconScale);
  image.fill(Qt::transparent);
  {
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
  QImage image = data_->image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width())) {
      const auto color =
          change({uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))});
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
  painter.drawImage(QPoint(1, 1), stamp(system_color::kButtonHighlight).data_->image);
  painter.drawImage(QPoint(0, 0), stamp(system_color::kButtonShadow).data_->image);
  painter.end();
  return ToBitmap(std::move(image));
}

Color Bitmap::Pixel(Point at) const {
  if (!Rect::At({}, size()).Contains(at)) return {};
  const QRgb pixel = data_->image.pixel(ToQt(at) * data_->image.devicePixelRatio());
  return {uint8_t(qRed(pixel)), uint8_t(qGreen(pixel)), uint8_t(qBlue(pixel))};
}

}  // namespace gui
