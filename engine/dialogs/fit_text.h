// Shortens a text to the room there is for it.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/surface.h"

namespace krv {

// The text, or as many whole characters of it as fit with the trailer after them, in the surface's
// font. A negative width leaves the text as it is.
std::string FitTextToWidth(const gui::Surface& surface, std::string_view text, int width,
                           std::string_view trailer);

}  // namespace krv
