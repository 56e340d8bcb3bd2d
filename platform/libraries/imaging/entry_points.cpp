// The imaging library: decodes whatever the toolkit's image readers know.
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <cmath>
#include <map>

#include "platform/gui/qt_surface.h"
#include "platform/libraries/imaging/qt_median_cut.h"
#include "platform/libraries/imaging_api/imaging.h"
#include "platform/system/file.h"

namespace imaging {
namespace {

constexpr int kFailed = -1;
constexpr int kBmpFileHeaderSize = 14;
constexpr int kTrueColorBits = 24;
constexpr int kPaletteBits = 8;

struct Image {
  QImage pixels;  // with a palette, or true colour; never transparent
  int gamma = 0;
  // Filled when IMG_bitmap_info is first called. The dib points into these bytes, so they must
  // stay unchanged as long as it is in use.
  QByteArray bmpFile;
  Dib dib{};
};

// Map entries do not move when others are added or erased, so a Dib handed out stays valid until
// its own image is deleted.
std::map<int, Image> images;
int lastNumber = 0;

Image* Find(int number) {
  const auto found = images.find(number);
  return found == images.end() ? nullptr : &found->second;
}

int Keep(QImage pixels) {
  // Failed decoding ends up here as a null image. Numbers start at 1, and deleting an image does
  // not free its number for another.
  if (pixels.isNull()) return kFailed;
  images[++lastNumber].pixels = std::move(pixels);
  return lastNumber;
}

QImage OnWhite(const QImage& picture) {
  QImage flat(picture.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter(&flat).drawImage(0, 0, picture);
  return flat;
}

int Decode(QByteArray data, int page = 0) {
  QBuffer buffer(&data);
  QImageReader reader(&buffer);
  // Page 0 is read without a jump, so formats that cannot jump still work.
  if (page > 0 && !reader.jumpToImage(page)) return kFailed;
  const QImage picture = reader.read();
  if (picture.hasAlphaChannel()) return Keep(OnWhite(picture));
  const bool fitsPalette = picture.depth() <= kPaletteBits;
  return Keep(
      picture.convertToFormat(fitsPalette ? QImage::Format_Indexed8 : QImage::Format_RGB32));
}

QImage Corrected(const Image& image) {
  QImage picture = image.pixels.convertToFormat(QImage::Format_RGB888);
  if (image.gamma <= 0) return picture;
  for (uchar& level : std::span(picture.bits(), picture.sizeInBytes())) {
    // Gamma is in hundredths: 100 changes nothing, and 200 lifts a level of 64 to 128. In this
    // format each byte of a pixel is one colour level, so a single loop covers all three.
    level = qRound(255 * std::pow(level / 255.0, 100.0 / image.gamma));
  }
  return picture;
}

}  // namespace

int IMG_decompress_bitmap(const char* fileName) {
  // A file that cannot be read becomes empty data, which then fails in Decode.
  return Decode(QByteArray::fromStdString(sys::ReadFile(fileName).value_or("")));
}

int IMG_decompress_bitmap_fd(int descriptor, long offset, long length, int page) {
  QFile file;
  // A skip that falls short means the offset lies past the end. A length of 0 or less reads to the
  // end.
  if (!file.open(descriptor, QIODevice::ReadOnly) || file.skip(offset) != offset) return kFailed;
  return Decode(length > 0 ? file.read(length) : file.readAll(), page);
}

int IMG_decompress_bitmap_mem(const char* data, size_t size) {
  // The bytes are not copied, so they have to last until the call returns, but no longer.
  return Decode(QByteArray::fromRawData(data, size));
}

const Dib* IMG_bitmap_info(int number, int* width, int* height, int* bitsPerPixel) {
  Image* image = Find(number);
  if (!image) return nullptr;
  if (!image->dib.bytes) {
    QBuffer buffer(&image->bmpFile);
    if (!image->pixels.save(&buffer, "BMP")) return nullptr;
    // The dib starts after the file header. It is built once from the stored pixels, without
    // gamma; 32-bit pixels are reported as 24.
    image->dib = {image->bmpFile.constData() + kBmpFileHeaderSize,
                  size_t(image->bmpFile.size() - kBmpFileHeaderSize)};
  }
  *width = image->pixels.width();
  *height = image->pixels.height();
  *bitsPerPixel = std::min(image->pixels.depth(), kTrueColorBits);
  return &image->dib;
}

int IMG_mediancut_color(int number) {
  const Image* image = Find(number);
  // The result is a new image with its own number and no gamma; the source stays and must be
  // deleted separately.
  return image ? Keep(ReduceToPalette(image->pixels)) : kFailed;
}

int IMG_set_gamma(int number, int gamma) {
  Image* image = Find(number);
  if (!image) return kFailed;
  // Only stored here and applied on each display, so repeated changes do not add up.
  image->gamma = gamma;
  return 0;
}

int IMG_bitmap_palette(int number, gui::Surface*) {
  const Image* image = Find(number);
  // True colour images have no palette and give 0.
  return image ? image->pixels.colorCount() : kFailed;
}

int IMG_display_bitmap(int number, gui::Surface* surface, int x, int y, int width, int height) {
  const Image* image = Find(number);
  if (!image) return kFailed;
  const gui::Bitmap bitmap = gui::ToBitmap(Corrected(*image));
  surface->StretchBitmap(bitmap, gui::Rect::At({x, y}, {width, height}),
                         gui::Rect::At({}, bitmap.size()));
  return 0;
}

int IMG_delete_bitmap(int number) {
  return images.erase(number) ? 0 : kFailed;
}

}  // namespace imaging
