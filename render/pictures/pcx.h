// Decodes PCX images of four planes and sixteen colours.
#pragma once

#include <string_view>

#include "engine/common/failure.h"
#include "platform/gui/surface.h"

namespace krv {

// 0 when the header is cut short.
int PcxVerticalResolution(std::string_view image);
// The image's size, once its header is found sound.
Result<gui::Size> ReadPcxSize(std::string_view image);
// Decodes the image a band of lines at a time, drawing each band as it is decoded, with the
// image's top left corner at `at`. What was decoded before a failure stays drawn. Bytes after the
// image are ignored.
Status DrawPcxImage(gui::Surface& surface, std::string_view image, gui::Point at);

}  // namespace krv
