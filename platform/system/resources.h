// Resource modules: the strings, dialogs, pictures and data of a program or a language library.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/dialog_template.h"
#include "platform/system/library.h"

namespace sys {

struct StringResource {
  int id;
  std::string_view text;
};

using Xpm = std::span<const char* const>;

struct PictureResource {
  std::string_view name;
  Xpm xpm;
};

struct DataResource {
  std::string_view name;
  std::string_view bytes;
};

// Constant data that lives as long as the program or library that holds it.
struct ResourceTable {
  std::span<const StringResource> strings;
  std::span<const DialogTemplate> dialogs;
  std::span<const PictureResource> pictures;
  std::span<const DataResource> data;
};
using ResourceTables = std::span<const ResourceTable* const>;

// Names match in any case. What is found stays valid as long as a copy of the module does.
class ResourceModule {
 public:
  ResourceModule() = default;
  explicit ResourceModule(ResourceTables tables) : tables_(tables) {}
  // The tables that a library offers with EXPORT_RESOURCES; empty when it offers none.
  explicit ResourceModule(Library library);

  std::optional<std::string_view> FindString(int id) const;
  const DialogTemplate* FindDialog(std::string_view name) const;
  std::optional<Xpm> FindPicture(std::string_view name) const;
  std::optional<std::string_view> FindData(std::string_view name) const;

 private:
  ResourceTables tables_;
  std::optional<Library> library_;
};

// The module that the program's texts and dialogs come from: its own, or its language library's.
const ResourceModule& Resources();
void SetResources(ResourceModule module);

// A string of that module by its enumerator or number; empty when it is missing.
template <class Id>
std::string LoadString(Id id) {
  return std::string(Resources().FindString(static_cast<int>(id)).value_or(""));
}

}  // namespace sys

// Makes a shared object a resource library.
#define EXPORT_RESOURCES(tables)                                   \
  extern "C" void GetResourceTables(sys::ResourceTables* result) { \
    *result = (tables);                                            \
  }
