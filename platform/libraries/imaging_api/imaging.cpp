/*
 * Loads the imaging library and looks up its entry points by name, giving up at the first one
 * missing, so a returned Library has them bound.
 */
#include "platform/libraries/imaging_api/imaging.h"

namespace imaging {

sys::Expected<Library, sys::LoadError> Library::Load() {
  Library library{TRY(sys::Library::Load(kLibraryName))};
#define ENTRY(name)                                                 \
  library.name = library.file.Find<decltype(imaging::name)>(#name); \
  if (!library.name) return sys::Unexpected{sys::LoadError::InvalidFile};
  IMAGING_ENTRY_POINTS(ENTRY)
#undef ENTRY
  return library;
}

}  // namespace imaging
