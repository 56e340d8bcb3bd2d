#include "render/pictures/pcx.h"

#include <array>
#include <string>
#include <vector>

#include "platform/system/bytes.h"
#include "render/pictures/pictures.h"

namespace krv {
namespace {

constexpr size_t kHeaderSize = 128;
constexpr int kManufacturer = 10;
constexpr int kRunLengthEncoding = 1;
constexpr int kPlanes = 4;
constexpr int kVersionWithoutPalette = 3;
constexpr int kVersionWithPalette = 5;
constexpr uint8_t kRunMark = 0xC0;

using Palette = std::array<gui::Color, 1 << kPlanes>;

constexpr Palette kDefaultPalette = {{
    {0, 0, 0},
    {0, 0, 128},
    {0, 128, 0},
    {0, 128, 128},
    {128, 0, 0},
    {128, 0, 128},
    {128, 128, 0},
    {192, 192, 192},
    {128, 128, 128},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

struct PcxHeader {
  int manufacturer = 0;
  int version = 0;
  int encoding = 0;
  gui::Size size;
  int verticalResolution = 0;
  Palette palette;
  int planes = 0;
  size_t bytesPerPlane = 0;
};

PcxHeader ReadPcxHeader(sys::ByteReader& in) {
  PcxHeader header{.manufacturer = in.U8(), .version = in.U8(), .encoding = in.U8()};
  in.Skip(sizeof(uint8_t));  // bits per pixel
  const gui::Rect corners{in.I16(), in.I16(), in.I16(), in.I16()};
  header.size = {corners.width() + 1, corners.height() + 1};
  in.Skip(sizeof(int16_t));  // horizontal resolution
  header.verticalResolution = in.I16();
  for (gui::Color& color : header.palette) color = {in.U8(), in.U8(), in.U8()};
  in.Skip(sizeof(uint8_t));  // reserved
  header.planes = in.U8();
  header.bytesPerPlane = in.U16();
  in.Seek(kHeaderSize);
  return header;
}

// The planes of one line, end to end. A run may cross into the next plane; the line's end cuts it.
void DecodePcxLine(sys::ByteReader& in, size_t bytesPerPlane, std::string& line) {
  line.clear();
  while (line.size() < kPlanes * bytesPerPlane && in.ok()) {
    const uint8_t byte = in.U8();
    byte < kRunMark ? line.append(1, byte) : line.append(byte - kRunMark, in.U8());
  }
  line.resize(kPlanes * bytesPerPlane);
}

int ColorIndex(std::string_view line, size_t bytesPerPlane, int x) {
  int index = 0;
  for (int plane = 0; plane < kPlanes; ++plane) {
    const uint8_t byte = line[plane * bytesPerPlane + x / 8];
    index |= (byte >> (7 - x % 8) & 1) << plane;
  }
  return index;
}

// The header of an image that can be drawn.
Result<PcxHeader> ReadCheckedHeader(std::string_view image) {
  sys::ByteReader in(image);
  const PcxHeader header = ReadPcxHeader(in);
  const auto [width, height] = header.size;
  if (!in.ok()) return Fail(Message::PictureReadFailed);
  if (header.manufacturer != kManufacturer || header.encoding != kRunLengthEncoding ||
      header.planes != kPlanes || width <= 0 || height <= 0 ||
      size_t(width) > header.bytesPerPlane * 8) {
    return Fail(Message::UnknownImageFormat);
  }
  if (header.version != kVersionWithoutPalette && header.version != kVersionWithPalette) {
    return Fail(Message::InternalError);
  }
  // Pictures are no larger than bitmaps may be, whatever their runs would make of them.
  if (int64_t{width} * height > gui::Bitmap::kMostPixels) return Fail(Message::CannotReadGraphic);
  return header;
}

}  // namespace

int PcxVerticalResolution(std::string_view image) {
  sys::ByteReader in(image);
  return ReadPcxHeader(in).verticalResolution;
}

Result<gui::Size> ReadPcxSize(std::string_view image) {
  return TRY(ReadCheckedHeader(image)).size;
}

Status DrawPcxImage(gui::Surface& surface, std::string_view image, gui::Point at) {
  const PcxHeader header = TRY(ReadCheckedHeader(image));
  const auto [width, height] = header.size;
  const Palette& palette = header.version == kVersionWithPalette ? header.palette : kDefaultPalette;
  sys::ByteReader in(image);
  in.Seek(kHeaderSize);
  // One line at a time, so that a picture costs a line however large it is.
  std::string line;
  std::vector<gui::Color> row(width);
  for (int y = 0; y < height; ++y) {
    DecodePcxLine(in, header.bytesPerPlane, line);
    if (!in.ok()) return Fail(Message::PictureDataEnded);
    for (int x = 0; x < width; ++x) row[x] = palette[ColorIndex(line, header.bytesPerPlane, x)];
    DrawDib(surface, gui::Bitmap::FromPixels({width, 1}, row), at + gui::Point{0, y}, {});
  }
  return {};
}

}  // namespace krv
