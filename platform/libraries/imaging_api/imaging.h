// The entry points of the imaging library, and their binding by name for those who load it.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/gui/surface.h"
#include "platform/system/library.h"

namespace imaging {

inline constexpr std::string_view kLibraryName = "accusoft.dll";

// A packed device-independent bitmap. It is valid until its image is deleted.
struct Dib {
  const char* bytes;
  size_t size;
};

// An image is known by a number, which its receiver deletes. A negative result is a failure.
extern "C" {
int IMG_decompress_bitmap(const char* fileName);
// A length of 0 means the rest of the file; the offset counts from the file's position.
int IMG_decompress_bitmap_fd(int descriptor, long offset, long length, int page);
int IMG_decompress_bitmap_mem(const char* data, size_t size);
// Null for an unknown image.
const Dib* IMG_bitmap_info(int image, int* width, int* height, int* bitsPerPixel);
// A new image, with a palette of at most 256 colours.
int IMG_mediancut_color(int image);
// In hundredths, for IMG_display_bitmap; 0 is no correction.
int IMG_set_gamma(int image, int gamma);
// The number of colours in the image's palette. A surface shows them all without being prepared.
int IMG_bitmap_palette(int image, gui::Surface* surface);
int IMG_display_bitmap(int image, gui::Surface* surface, int x, int y, int width, int height);
int IMG_delete_bitmap(int image);
}

#define IMAGING_ENTRY_POINTS(ENTRY) \
  ENTRY(IMG_decompress_bitmap)      \
  ENTRY(IMG_decompress_bitmap_fd)   \
  ENTRY(IMG_decompress_bitmap_mem)  \
  ENTRY(IMG_bitmap_info)            \
  ENTRY(IMG_mediancut_color)        \
  ENTRY(IMG_set_gamma)              \
  ENTRY(IMG_bitmap_palette)         \
  ENTRY(IMG_display_bitmap)         \
  ENTRY(IMG_delete_bitmap)

struct Library {
  // A library that lacks an entry point is an invalid file.
  static sys::Expected<Library, sys::LoadError> Load();

  sys::Library file;
#define ENTRY(name) decltype(imaging::name)* name = nullptr;
  IMAGING_ENTRY_POINTS(ENTRY)
#undef ENTRY
};

}  // namespace imaging
