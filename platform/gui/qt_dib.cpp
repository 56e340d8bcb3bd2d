#include "platform/gui/qt_dib.h"

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gui/bitmap.h"
#include "platform/system/bytes.h"

namespace gui {
namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kShortestOs2HeaderSize = 16;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kHeaderWithMasksSize = 52;  // the info header and three masks
constexpr uint32_t kOs2HeaderSize = 64;
constexpr size_t kMaskBytes = 3 * sizeof(uint32_t);

enum class Compression : uint32_t { None, RunLength8, RunLength4, BitFields };

struct Masks {
  uint32_t red = 0, green = 0, blue = 0;
};

struct DibHeader {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  Compression compression = Compression::None;
  int64_t colorsUsed = 0;  // 0: as many as the pixel size can name
  int entrySize = 4;       // of the colour table
  size_t tableAt = 0;      // past the header and any masks that follow it
  Masks masks;             // of 16 bits and more
};

bool IsOs2Header(uint32_t size) {
  return size >= kShortestOs2HeaderSize && size <= kOs2HeaderSize && size != kInfoHeaderSize &&
         size != kHeaderWithMasksSize && size != kHeaderWithMasksSize + sizeof(uint32_t);
}

Masks StandardMasks(int bitsPerPixel) {
  if (bitsPerPixel == 16) return {0x7C00, 0x03E0, 0x001F};
  return {0xFF0000, 0x00FF00, 0x0000FF};
}

// Fields that a short header leaves out are 0.
std::optional<DibHeader> ReadDibHeader(std::string_view dib) {
  DibHeader header{.size = sys::ByteReader(dib).U32()};
  if (header.size != kCoreHeaderSize && header.size < kShortestOs2HeaderSize) return std::nullopt;
  if (header.size > dib.size()) return std::nullopt;
  // An info header of 40 bytes may be followed by masks, which are read as though inside it.
  const bool masksMayFollow = header.size == kInfoHeaderSize;
  std::string fields(dib.substr(0, header.size + (masksMayFollow ? kMaskBytes : 0)));
  fields.resize(std::max<size_t>(fields.size(), kHeaderWithMasksSize));
  sys::ByteReader in(fields);
  in.Skip(sizeof(uint32_t));
  const bool isCore = header.size == kCoreHeaderSize;
  header.width = isCore ? in.U16() : in.I32();
  const int64_t height = isCore ? in.U16() : in.I32();
  header.height = std::abs(height);
  header.topDown = height < 0;
  in.Skip(sizeof(uint16_t));  // planes
  header.bitsPerPixel = in.U16();
  header.entrySize = isCore ? 3 : 4;
  header.tableAt = header.size;
  if (!isCore) {
    header.compression = static_cast<Compression>(in.U32());
    in.Skip(3 * sizeof(uint32_t));  // size of the pixels, and two resolutions
    header.colorsUsed = in.U32();
    in.Skip(sizeof(uint32_t));  // colours that matter
  }
  // In OS/2's header, 3 and 4 are compressions that no one writes.
  if (IsOs2Header(header.size) && header.compression > Compression::RunLength4) return std::nullopt;
  header.masks = StandardMasks(header.bitsPerPixel);
  if (header.compression == Compression::BitFields) {
    if (masksMayFollow) header.tableAt += kMaskBytes;
    header.masks = {in.U32(), in.U32(), in.U32()};
  }
  return header;
}

// The entries of the colour table.
int64_t GetDibColorCount(const DibHeader& header) {
  if (header.colorsUsed == 0 && header.bitsPerPixel <= 8) return int64_t{1} << header.bitsPerPixel;
  return header.colorsUsed;
}

// The header, any masks after it and the colour table: where the pixels follow.
int64_t GetDibHeaderSize(const DibHeader& header) {
  return header.tableAt + GetDibColorCount(header) * header.entrySize;
}

bool IsSupported(const DibHeader& header) {
  if (header.width <= 0 || header.height == 0) return false;
  if (header.width * header.height > Bitmap::kMostPixels) return false;
  switch (header.compression) {
    case Compression::None:
      return header.bitsPerPixel == 1 || header.bitsPerPixel == 4 || header.bitsPerPixel == 8 ||
             header.bitsPerPixel == 16 || header.bitsPerPixel == 24 || header.bitsPerPixel == 32;
    case Compression::RunLength8: return header.bitsPerPixel == 8;
    case Compression::RunLength4: return header.bitsPerPixel == 4;
    case Compression::BitFields: return header.bitsPerPixel == 16 || header.bitsPerPixel == 32;
  }
  return false;
}

int64_t RowSize(const DibHeader& header) {
  return (header.width * header.bitsPerPixel + 31) / 32 * 4;
}

bool IsPacked(const DibHeader& header) {
  return header.compression == Compression::RunLength8 ||
         header.compression == Compression::RunLength4;
}

// Where the pixels start: at `pixelsAt` when that lies past the colour table and they fit after
// it, else right after the table when they fit there. Nothing when they fit nowhere.
std::optional<int64_t> PixelOffset(std::string_view dib, const DibHeader& header,
                                   uint32_t pixelsAt) {
  const int64_t tableEnd = GetDibHeaderSize(header);
  const int64_t needed = IsPacked(header) ? 1 : RowSize(header) * header.height;
  const auto fits = [&](int64_t offset) { return offset + needed <= std::ssize(dib); };
  if (pixelsAt > tableEnd && fits(pixelsAt)) return pixelsAt;
  if (fits(tableEnd)) return tableEnd;
  return std::nullopt;
}

std::vector<QRgb> ReadColorTable(std::string_view dib, const DibHeader& header) {
  std::vector<QRgb> table;
  if (header.bitsPerPixel > 8) return table;
  sys::ByteReader in(dib);
  in.Seek(header.tableAt);
  for (int64_t i = 0; i < GetDibColorCount(header); ++i) {
    const uint8_t blue = in.U8(), green = in.U8(), red = in.U8();
    if (header.entrySize == 4) in.Skip(1);
    table.push_back(qRgb(red, green, blue));
  }
  return table;
}

// A picture of colour indexes, all 0 at first, filled in from the bottom row or the top.
class IndexedPixels {
 public:
  explicit IndexedPixels(const DibHeader& header)
      : header_(header), indexes_(header.width * header.height) {}

  uint8_t& at(int64_t x, int64_t y) { return indexes_[Row(y) * header_.width + x]; }

  std::optional<DecodedDib> Image(const std::vector<QRgb>& table) const {
    QImage image(header_.width, header_.height, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    for (int64_t y = 0; y < header_.height; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int64_t x = 0; x < header_.width; ++x) line[x] = table[indexes_[y * header_.width + x]];
    }
    return DecodedDib{std::move(image), header_.bitsPerPixel};
  }

 private:
  int64_t Row(int64_t y) const { return header_.topDown ? y : header_.height - 1 - y; }

  const DibHeader& header_;
  std::vector<uint8_t> indexes_;
};

std::optional<DecodedDib> DecodePlainIndexes(std::string_view pixels, const DibHeader& header,
                                             const std::vector<QRgb>& table) {
  const int bits = header.bitsPerPixel;
  const int mask = (1 << bits) - 1;
  const int64_t rowSize = RowSize(header);
  const int64_t colors = GetDibColorCount(header);
  IndexedPixels picture(header);
  for (int64_t y = 0; y < header.height; ++y) {
    const std::string_view row = pixels.substr(y * rowSize, rowSize);
    for (int64_t x = 0; x < header.width; ++x) {
      const int64_t bit = x * bits;
      const int index = static_cast<uint8_t>(row[bit / 8]) >> (8 - bits - bit % 8) & mask;
      if (index >= colors) return std::nullopt;
      picture.at(x, y) = index;
    }
  }
  return picture.Image(table);
}

// A run may pass the right edge of its line, as some writers pad lines, and is cut there. Data
// that ends before its end mark leaves the rest of the picture at colour 0.
std::optional<DecodedDib> DecodeRuns(std::string_view data, const DibHeader& header,
                                     const std::vector<QRgb>& table) {
  enum Escape : uint8_t { EndOfLine, EndOfPicture, Delta };
  const bool isFourBit = header.compression == Compression::RunLength4;
  const int64_t colors = GetDibColorCount(header);
  IndexedPixels picture(header);
  sys::ByteReader in(data);
  int64_t x = 0, y = 0;
  // A run repeats its one byte; an absolute run has a byte for each pixel, or for two.
  const auto takes = [&](int64_t count, const auto& byteOf) {
    if (y >= header.height) return false;
    for (int64_t i = 0; i < std::min(count, header.width - x); ++i) {
      const uint8_t byte = byteOf(i);
      const int index = !isFourBit ? byte : i % 2 == 0 ? byte >> 4 : byte & 0x0F;
      if (index >= colors) return false;
      picture.at(x + i, y) = index;
    }
    x += count;
    return true;
  };
  for (bool ended = false; !ended;) {
    const uint8_t count = in.U8();
    const uint8_t code = in.U8();
    if (!in.ok()) break;
    if (count > 0) {
      if (!takes(count, [&](int64_t) { return code; })) return std::nullopt;
      continue;
    }
    switch (code) {
      case EndOfLine:
        x = 0;
        ++y;
        break;
      case EndOfPicture: ended = true; break;
      case Delta:
        x += in.U8();
        y += in.U8();
        if (y > header.height) return std::nullopt;
        break;
      default: {
        const size_t size = isFourBit ? (code + 1) / 2 : code;
        const std::string_view bytes = in.Bytes(size + size % 2);
        if (!in.ok()) {
          ended = true;
          break;
        }
        const auto byteOf = [&](int64_t i) {
          return static_cast<uint8_t>(bytes[isFourBit ? i / 2 : i]);
        };
        if (!takes(code, byteOf)) return std::nullopt;
      }
    }
  }
  return picture.Image(table);
}

// A channel of any width, spread over 0 to 255.
int Channel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const uint64_t most = mask >> std::countr_zero(mask);
  const uint64_t value = (pixel & mask) >> std::countr_zero(mask);
  return static_cast<int>((value * 255 + most / 2) / most);
}

std::optional<DecodedDib> DecodeDirectColors(std::string_view pixels, const DibHeader& header) {
  const int bytesPerPixel = header.bitsPerPixel / 8;
  const int64_t rowSize = RowSize(header);
  const Masks& masks = header.masks;
  QImage image(header.width, header.height, QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  for (int64_t y = 0; y < header.height; ++y) {
    sys::ByteReader row(pixels.substr(y * rowSize, rowSize));
    QRgb* line =
        reinterpret_cast<QRgb*>(image.scanLine(header.topDown ? y : header.height - 1 - y));
    for (int64_t x = 0; x < header.width; ++x) {
      uint32_t pixel = 0;
      for (int i = 0; i < bytesPerPixel; ++i) pixel |= uint32_t{row.U8()} << 8 * i;
      line[x] =
          qRgb(Channel(pixel, masks.red), Channel(pixel, masks.green), Channel(pixel, masks.blue));
    }
  }
  return DecodedDib{std::move(image), header.bitsPerPixel};
}

}  // namespace

std::optional<DecodedDib> DecodeDib(std::string_view packedDib, uint32_t pixelsAt) {
  const std::optional<DibHeader> header = ReadDibHeader(packedDib);
  if (!header || !IsSupported(*header)) return std::nullopt;
  const std::optional<int64_t> offset = PixelOffset(packedDib, *header, pixelsAt);
  if (!offset) return std::nullopt;
  const std::string_view pixels = packedDib.substr(*offset);
  if (header->bitsPerPixel > 8) return DecodeDirectColors(pixels, *header);
  const std::vector<QRgb> table = ReadColorTable(packedDib, *header);
  if (IsPacked(*header)) return DecodeRuns(pixels, *header, table);
  return DecodePlainIndexes(pixels, *header, table);
}

}  // namespace gui
