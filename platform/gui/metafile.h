// Plays metafiles: pictures stored as a list of drawing records.
#pragma once

#include <string_view>

#include "platform/gui/surface.h"

namespace gui {

// The units of a picture, by the numbers that files use.
enum class MapMode {
  Text = 1,
  LowMetric,
  HighMetric,
  LowEnglish,
  HighEnglish,
  Twips,
  Isotropic,
  Anisotropic,
};

// Gives the surface's mapping the extents of a mode with fixed units, and keeps its origins. The
// last two modes leave the extents to the caller.
void SetMapMode(Surface& surface, MapMode mode);

// Plays a metafile, from its 18-byte header on, through the surface's mapping and with default
// tools, and leaves the surface's state as it was. Unknown records are skipped. False when the
// header is bad or a record runs past the data; what came before is drawn.
bool PlayMetafile(Surface& surface, std::string_view metafile, MapMode mode = MapMode::Anisotropic);

}  // namespace gui
