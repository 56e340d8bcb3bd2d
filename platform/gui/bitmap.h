// Pictures in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/gui/geometry.h"
#include "platform/system/resources.h"

namespace gui {

enum class StockIcon { Application, Stop, Question, Exclamation, Information };

// An unchanging value that is cheap to copy. To make one by drawing, see Surface::InMemory.
class Bitmap {
 public:
  struct Data;

  // The most pixels that a picture read from a file may have.
  static constexpr int64_t kMostPixels = 32 << 20;

  Bitmap() = default;
  explicit Bitmap(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  // Rows from the top; empty unless there are width x height pixels.
  static Bitmap FromPixels(Size size, std::span<const Color> pixels);
  // The colour "None" is transparent.
  static Bitmap FromXpm(sys::Xpm xpm);
  // A picture of the program's resource module; empty when it has none of that name.
  static Bitmap Load(std::string_view name);
  // A BMP file from its info header on: any header that writers use; 1, 4 or 8 bits through a
  // colour table, plain or in runs; 16, 24 or 32 bits with masks of any width. Its pixels start
  // `pixelsAt` bytes in, as a file's header may say, where they fit there; else right after the
  // colour table. Pixels that runs skip take colour 0. Empty when it is malformed, its pixels fit
  // nowhere in its data, its runs leave the picture or a pixel names a colour beyond the table.
  static Bitmap FromDib(std::string_view packedDib, uint32_t pixelsAt = 0);
  // 32 x 32.
  static Bitmap Stock(StockIcon icon);

  explicit operator bool() const { return data_ != nullptr; }
  Size size() const;
  // As its DIB stored it: 1 for a picture of two colours; 32 for one that came from elsewhere.
  int bitsPerPixel() const;
  Color Pixel(Point at) const;
  // With each pixel that is not transparent changed; one for which nothing is given becomes so.
  Bitmap Recolored(const std::function<std::optional<Color>(Color)>& change) const;
  // The look of a disabled control's picture: its pixels darker than a button's face cut into the
  // face, in the button highlight one pixel right and down and in the button shadow over that.
  Bitmap Embossed() const;
  const Data* data() const { return data_.get(); }

 private:
  std::shared_ptr<const Data> data_;
};

}  // namespace gui
