// Reads the pixels of a packed device-independent bitmap, as the files of every common writer hold
// them.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gui {

struct DecodedDib {
  QImage image;  // opaque
  int bitsPerPixel = 0;
};

// A packed DIB from its info header on: a header of 12 bytes, of 16 to 64 (the OS/2 2.x header),
// or of 40 and more; 1, 4 or 8 bits through a colour table, plain or in runs; 16, 24 or 32 bits,
// with masks of any width and place. The pixels start `pixelsAt` bytes in, as a file's header may
// say, where they fit there; else right after the colour table. Pixels that runs skip are colour 0.
// Nothing when it is malformed, its pixels do not fit its data, its runs leave the picture or a
// pixel names a colour beyond its table.
std::optional<DecodedDib> DecodeDib(std::string_view packedDib, uint32_t pixelsAt);

}  // namespace gui
