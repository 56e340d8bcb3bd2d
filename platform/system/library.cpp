#include "platform/system/library.h"

#include <dlfcn.h>

#include "platform/system/path.h"

namespace sys {

Expected<Library, LoadError> Library::Load(std::string_view name) {
  std::string file(name);
  if (ExtensionOf(file).empty()) file += ".dll";
  const std::optional<std::string> path = FindProgramFile(file);
  if (!path) return Unexpected{LoadError::FileNotFound};
  void* handle = dlopen(path->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return Unexpected{LoadError::InvalidFile};
  return Library(handle);
}

Library::Library(void* handle) : handle_(handle, dlclose) {}

void* Library::FindSymbol(const char* name) const {
  return dlsym(handle_.get(), name);
}

}  // namespace sys
