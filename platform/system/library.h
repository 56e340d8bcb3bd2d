// Shared objects that are loaded by name at run time.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/system/expected.h"

namespace sys {

// The numbers that messages show.
enum class LoadError { FileNotFound = 2, InvalidFile = 20 };

// The library stays loaded until the last copy is gone.
class Library {
 public:
  // Looks where FindProgramFile does; a name without an extension gets ".dll". A file that is no
  // shared object of this machine, or that lacks a part its headers name (one cut short in
  // copying), is InvalidFile and is never mapped.
  static Expected<Library, LoadError> Load(std::string_view name);

  // An export with a plain C name, or null: `library.Find<int(const char*)>("name")`.
  template <class Function>
  Function* Find(const char* name) const {
    return reinterpret_cast<Function*>(FindSymbol(name));
  }

 private:
  explicit Library(void* handle);
  void* FindSymbol(const char* name) const;

  std::shared_ptr<void> handle_;
};

}  // namespace sys
