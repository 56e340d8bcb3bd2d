#include "render/pictures/pcx.h"

#include <algorithm>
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
// A quarter of a million pixels, about 3 MB while a band is drawn: larger bands cost memory and
// save a printed file little, as its size lies in the pixels and not in the number of pictures.
constexpr int kBandPixels = 1 << 18;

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

// Decodes the planes of one line after another, end to end. A run that passes the end of a line
// goes on into the next, as some writers make them.
class PcxLines {
 public:
  PcxLines(std::string_view image, size_t bytesPerPlane)
      : in_(image), lineSize_(kPlanes * bytesPerPlane) {
    in_.Seek(kHeaderSize);
  }

  Status DecodePcxLine(std::string& line) {
    line.clear();
    while (line.size() < lineSize_) {
      if (runLeft_ == 0) TRY(NextRun());
      const size_t taken = std::min(runLeft_, lineSize_ - line.size());
      line.append(taken, runByte_);
      runLeft_ -= taken;
    }
    return {};
  }

 private:
  Status NextRun() {
    if (in_.remaining() == 0) return Fail(Message::PictureDataEnded);
    const uint8_t byte = in_.U8();
    runLeft_ = byte < kRunMark ? 1 : byte - kRunMark;
    runByte_ = byte < kRunMark ? byte : in_.U8();
    if (!in_.ok()) return Fail(Message::PictureDataEnded);
    return {};
  }

  sys::ByteReader in_;
  const size_t lineSize_;
  size_t runLeft_ = 0;
  char runByte_ = 0;
};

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
  // A band of lines at a time: few pictures for a printer to take, in memory of a band's size
  // however large the picture is.
  const int bandLines = std::clamp<int>(kBandPixels / width, 1, height);
  PcxLines lines(image, header.bytesPerPlane);
  std::string line;
  std::vector<gui::Color> band;
  for (int top = 0; top < height; top += bandLines) {
    band.clear();
    Status decoded;
    for (int y = top; y < std::min(top + bandLines, height); ++y) {
      decoded = lines.DecodePcxLine(line);
      if (!decoded) break;
      for (int x = 0; x < width; ++x) {
        band.push_back(palette[ColorIndex(line, header.bytesPerPlane, x)]);
      }
    }
    // What was decoded is drawn, also when the rest cannot be.
    const int done = std::ssize(band) / width;
    if (done > 0) {
      DrawDib(surface, gui::Bitmap::FromPixels({width, done}, band), at + gui::Point{0, top}, {});
    }
    TRY(decoded);
  }
  return {};
}

}  // namespace krv
