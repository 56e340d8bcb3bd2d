// Reduces a picture to a palette of its own most telling colours.
#pragma once

#include <QImage>

namespace imaging {

// Exact for a picture of at most 256 colours; any other is dithered.
QImage ReduceToPalette(const QImage& picture);

}  // namespace imaging
