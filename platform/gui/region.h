// Areas of any shape, for hit tests, clipping and repainting.
#pragma once

#include <memory>

#include "platform/gui/geometry.h"

namespace gui {

enum class FillRule { Alternate, Winding };

// An unchanging value that is cheap to copy.
class Region {
 public:
  struct Data;

  Region(const Rect& rect = {});
  explicit Region(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

  Rect bounds() const;
  bool Contains(Point point) const;
  bool Meets(const Rect& rect) const;
  const Data& data() const { return *data_; }

 private:
  std::shared_ptr<const Data> data_;
};

}  // namespace gui
