/*
 * Reads pictures from the object store or from files and draws them on a surface. Bitmaps take one
 * of two ways, chosen by their first bytes: BMP data is unpacked here, and the rest goes to the
 * imaging library, which is loaded when first needed. Metafiles are checked and stripped of their
 * placeable header on loading, then played through a temporary mapping. Graphic objects hold
 * several PCX images, of which one is picked and left to the PCX decoder.
 */
#include "render/pictures/pictures.h"

#include "engine/common/alert.h"
#include "engine/store/property.h"
#include "platform/gui/application.h"
#include "platform/gui/metafile.h"
#include "platform/system/bytes.h"
#include "platform/system/scope_exit.h"
#include "render/pictures/pcx.h"

namespace krv {
namespace {

constexpr size_t kBmpFileHeaderSize = 14;
constexpr int kTrueColorBits = 24;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kPlaceableHeaderSize = 22;
constexpr int kGraphicVersion = 1;
constexpr int kBestPcxLines = 480;
constexpr double kLargestSide = INT16_MAX;

// Callers replace a failure from here with their own message.
Result<std::string> ReadWhole(ObjectStore& store, std::string_view directory,
                              std::string_view name) {
  return TRY(store.OpenObject(directory, name)).ReadRest();
}

bool IsBmp(std::string_view data) {
  return data.starts_with("BM");
}

// The file's header says where its pixels start, counted from the file's start.
gui::Bitmap FromBmp(std::string_view file) {
  constexpr size_t kPixelOffsetAt = 10;
  sys::ByteReader in(file);
  in.Seek(kPixelOffsetAt);
  const uint32_t pixelsAt = in.U32();
  // Drops the file header and counts the pixel offset from the new start: 54 in the file becomes
  // 40. The two guards keep a file shorter than its header from being cut past its end, and a
  // small offset from wrapping around.
  return gui::Bitmap::FromDib(file.substr(std::min(kBmpFileHeaderSize, file.size())),
                              pixelsAt > kBmpFileHeaderSize ? pixelsAt - kBmpFileHeaderSize : 0);
}

// Takes a decoded image from the library, reduced to a palette. Empty when that fails.
gui::Bitmap TakeImage(const imaging::Library& library, int image) {
  // The library reports failure as a negative handle, also from the colour reduction below, whose
  // result comes back through this function.
  if (image < 0) return {};
  // Runs after the return value is built, so the image's bytes can still be read there. A true
  // colour image is released only once its reduced copy has been taken.
  const sys::ScopeExit release([&] { library.IMG_delete_bitmap(image); });
  int width, height, bitsPerPixel;
  const imaging::Dib* dib = library.IMG_bitmap_info(image, &width, &height, &bitsPerPixel);
  if (!dib) return {};
  if (bitsPerPixel == kTrueColorBits) return TakeImage(library, library.IMG_mediancut_color(image));
  return gui::Bitmap::FromDib({dib->bytes, dib->size});
}

// Scales one side by the other: 320 given for a picture 640 wide and 480 high yields 240. Working
// in double avoids integer division and overflow, and the clamp keeps the result within 16 bits. A
// picture without extent yields 0.
int Proportional(int given, int pictureSide, int otherSide) {
  if (pictureSide <= 0) return 0;
  return std::clamp(double(given) / pictureSide * otherSide, -kLargestSide, kLargestSide);
}

}  // namespace

// A failed load is not remembered, so the next picture that needs the library tries again. The
// pointer leads into this loader and is valid only as long as the loader stays in place.
Result<const imaging::Library*> BitmapLoader::LoadImagingLibrary() {
  if (!library_) {
    auto loaded = imaging::Library::Load();
    if (!loaded) {
      return FailFatally(Message::CannotLoadLibrary, imaging::kLibraryName,
                         static_cast<int>(loaded.error()));
    }
    library_ = *std::move(loaded);
  }
  return &*library_;
}

Result<gui::Bitmap> BitmapLoader::LoadBitmapObject(ObjectStore& store, std::string_view name) {
  const gui::WaitCursor busy;
  const Result<std::string> data = ReadWhole(store, td::kBitmap, name);
  // Data shorter than a BMP file header is refused before its kind is looked at.
  if (!data || data->size() < kBmpFileHeaderSize) return FailFatally(Message::CannotReadGraphic);
  gui::Bitmap bitmap;
  if (IsBmp(*data)) {
    bitmap = FromBmp(*data);
  } else {
    const imaging::Library& library = *TRY(LoadImagingLibrary());
    bitmap = TakeImage(library, library.IMG_decompress_bitmap_mem(data->data(), data->size()));
  }
  // Catches an empty bitmap from either way of decoding.
  if (!bitmap) return FailFatally(Message::CannotReadGraphic);
  return bitmap;
}

Result<gui::Bitmap> BitmapLoader::LoadPictureFile(std::string_view path) {
  const gui::WaitCursor busy;
  const sys::IoResult<sys::File> file = sys::File::Open(path, sys::OpenMode::Read);
  if (!file) return FailFatally(Message::CannotOpenImageFile, path);
  // Only the first bytes are read to tell the kind, as the library reads the file itself through
  // the descriptor. A read error becomes an empty text; like a file that is too short, it skips
  // both branches and ends in the failure below.
  const std::string start = file->ReadAt(0, kBmpFileHeaderSize).value_or("");
  gui::Bitmap bitmap;
  if (IsBmp(start)) {
    bitmap = FromBmp(file->ReadAll().value_or(""));
  } else if (start.size() == kBmpFileHeaderSize) {
    const imaging::Library& library = *TRY(LoadImagingLibrary());
    bitmap = TakeImage(library, library.IMG_decompress_bitmap_fd(file->descriptor(), 0, 0, 0));
  }
  if (!bitmap) return FailFatally(Message::CannotReadImageFile, path);
  return bitmap;
}

// For a picture of 640 by 480, a wanted 320 by 0 becomes 320 by 240, and 0 by 240 the same. When
// both sides are given they are taken as they are, even if that distorts the picture.
gui::Size FitPictureSize(gui::Size picture, gui::Size wanted) {
  if (wanted == gui::Size{}) return picture;
  if (wanted.height == 0) wanted.height = Proportional(wanted.width, picture.width, picture.height);
  if (wanted.width == 0) wanted.width = Proportional(wanted.height, picture.height, picture.width);
  return wanted;
}

void DrawDib(gui::Surface& surface, const gui::Bitmap& bitmap, gui::Point at, gui::Size size) {
  if (size.width == 0 || size.height == 0) size = bitmap.size();
  // The stretch mode set next is for this picture only.
  const auto saved = surface.Save();
  surface.stretchMode =
      bitmap.bitsPerPixel() == 1 ? gui::StretchMode::BlackOnWhite : gui::StretchMode::ColorOnColor;
  surface.StretchBitmap(bitmap, gui::Rect::At(at, size), gui::Rect::At({}, bitmap.size()));
}

Result<PlaceableMetafile> LoadMetafileObject(ObjectStore& store, std::string_view name) {
  const Result<std::string> data = ReadWhole(store, td::kWMetafile, name);
  if (!data) return Fail(Message::CannotReadGraphic);
  sys::ByteReader in(*data);
  const uint32_t key = in.U32();
  in.Skip(sizeof(int16_t));  // a handle
  // Values in braces are read from left to right, so the fields must stay in the order in which
  // the header stores them.
  PlaceableMetafile metafile{.bounds = {in.I16(), in.I16(), in.I16(), in.I16()},
                             .unitsPerInch = in.U16()};
  in.Seek(kPlaceableHeaderSize + 3 * sizeof(uint16_t));  // past type, header size and version
  // The size is stored in 16-bit words. It is widened before doubling, as a large count would
  // overflow 32 bits.
  const int64_t size = int64_t{in.U32()} * sizeof(uint16_t);
  // One check covers all the reads above, and must come before the substr, which needs the data to
  // reach past the header.
  if (!in.ok() || key != kPlaceableKey) return Fail(Message::CannotReadGraphic);
  metafile.records = data->substr(kPlaceableHeaderSize, size);
  // Some programs count the placeable header in the size.
  const int64_t missing = size - std::ssize(metafile.records);
  // If 1000 bytes follow the header and the size says 1022, the 22 missing ones are the header's
  // and the file is accepted. Any other shortage means that it was cut off; bytes beyond the size
  // are dropped.
  if (missing != 0 && missing != kPlaceableHeaderSize) return Fail(Message::CannotReadGraphic);
  return metafile;
}

Status PlayMetafileObject(gui::Surface& surface, const PlaceableMetafile& metafile, gui::Point at,
                          gui::Size size) {
  if (size.width == 0 || size.height == 0) size = metafile.bounds.size();
  const gui::Surface::Saved saved = surface.Save();
  // Both corners are converted while the caller's mapping is still in force. The new mapping then
  // lays the metafile's bounds over that device area, so the records can keep their own
  // coordinates.
  const gui::Point corner = surface.mapping.ToDevice(at);
  const gui::Point span =
      surface.mapping.ToDevice(at + gui::Point{size.width, size.height}) - corner;
  surface.mapping = {.windowOrigin = metafile.bounds.topLeft(),
                     .windowExtent = metafile.bounds.size(),
                     .viewportOrigin = corner,
                     .viewportExtent = {span.x, span.y}};
  if (!gui::PlayMetafile(surface, metafile.records)) return Fail(Message::CannotReadGraphic);
  return {};
}

// The object starts with a version, a count and that many offsets, counted from its own start. The
// image whose vertical resolution is nearest to 480 wins: of 200 and 350, with misfits of 280 and
// 130, the second. Of equals the first stays, and an exact match ends the search with the other
// offsets unread. No images at all is a failure.
Result<GraphicObject> LoadGraphicObject(ObjectStore& store, std::string_view name) {
  Result<std::string> object = ReadWhole(store, td::kGraphic, name);
  if (!object) return Fail(Message::CannotReadGraphic);
  GraphicObject graphic{.data = *std::move(object)};
  const std::string_view data = graphic.data;
  sys::ByteReader in(data);
  if (in.U16() != kGraphicVersion) return Fail(Message::CannotReadGraphic);
  std::optional<size_t> best;
  const auto misfit = [&](size_t at) {
    return std::abs(PcxVerticalResolution(data.substr(at)) - kBestPcxLines);
  };
  for (int count = in.U16(); count > 0 && (!best || misfit(*best) != 0); --count) {
    const uint32_t offset = in.U32();
    if (!in.ok() || offset >= data.size()) return Fail(Message::CannotReadGraphic);
    if (!best || misfit(offset) < misfit(*best)) best = offset;
  }
  if (!best) return Fail(Message::CannotReadGraphic);
  // Kept as an offset and not as a view, so it stays right when the object is moved or copied.
  graphic.imageAt = *best;
  return graphic;
}

// The whole object is read just for the size, and again for each drawing.
Result<gui::Size> GetGraphicObjectSize(ObjectStore& store, std::string_view name) {
  return ReadPcxSize(TRY(LoadGraphicObject(store, name)).image());
}

Status DrawGraphicObject(gui::Surface& surface, ObjectStore& store, std::string_view name,
                         gui::Point at) {
  const Result<GraphicObject> graphic = LoadGraphicObject(store, name);
  if (!graphic) return Fail(Message::UnknownError);
  // The image is a view into the loaded object, which therefore has to live until the drawing is
  // done.
  return DrawPcxImage(surface, graphic->image(), at);
}

}  // namespace krv
