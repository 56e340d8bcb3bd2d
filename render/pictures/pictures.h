// Loads the pictures of displays. Each bitmap is decoded once into a value that its element keeps.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/common/failure.h"
#include "engine/store/object_store.h"
#include "platform/gui/surface.h"
#include "platform/libraries/imaging_api/imaging.h"

namespace krv {

// Loads bitmaps, and keeps the imaging library from the first that is not BMP data on. A run has
// one. Its failures are fatal and already shown.
class BitmapLoader {
 public:
  Result<gui::Bitmap> LoadBitmapObject(ObjectStore& store, std::string_view name);
  // The path has its keywords expanded.
  Result<gui::Bitmap> LoadPictureFile(std::string_view path);

 private:
  Result<const imaging::Library*> LoadImagingLibrary();

  std::optional<imaging::Library> library_;
};

// The size to draw at, given a wanted one in which 0 means "not given". One side alone keeps the
// picture's shape.
gui::Size FitPictureSize(gui::Size picture, gui::Size wanted);
// Stretched, unless a side of the size is 0. A picture of two colours that shrinks keeps its black.
void DrawDib(gui::Surface& surface, const gui::Bitmap& bitmap, gui::Point at, gui::Size size);

struct PlaceableMetafile {
  gui::Rect bounds;
  int unitsPerInch = 0;
  std::string records;
};

// The failures of these three are the caller's to show.
Result<PlaceableMetafile> LoadMetafileObject(ObjectStore& store, std::string_view name);
// At the size of its bounds when a side of the size is 0.
Status PlayMetafileObject(gui::Surface& surface, const PlaceableMetafile& metafile, gui::Point at,
                          gui::Size size);
// A tdGraphic object, read whole, and where in it the image starts that best suits a screen of
// 480 lines.
struct GraphicObject {
  std::string data;
  size_t imageAt = 0;

  std::string_view image() const { return std::string_view(data).substr(imageAt); }
};
Result<GraphicObject> LoadGraphicObject(ObjectStore& store, std::string_view name);
// A PCX picture is read for each drawing and decoded a band of lines at a time, never kept whole.
Result<gui::Size> GetGraphicObjectSize(ObjectStore& store, std::string_view name);
// At the picture's own size. UnknownError when the object cannot be loaded.
Status DrawGraphicObject(gui::Surface& surface, ObjectStore& store, std::string_view name,
                         gui::Point at);

}  // namespace krv
