// Decodes PCX images of four planes and sixteen colours.
#pragma once

#include <string_view>

#include "engine/common/failure.h"
#include "platform/gui/bitmap.h"

namespace krv {

// 0 when the header is cut short.
int PcxVerticalResolution(std::string_view image);
// Bytes after the image are ignored.
Result<gui::Bitmap> DecodePcxImage(std::string_view image);

}  // namespace krv
