/*
 * Finds strings by number, and dialogs, pictures and data by name, in the tables of a resource
 * module. The lookups share one search, in which the first match in table order wins. One global
 * module serves the whole program until SetResources replaces it.
 */
#include "platform/system/resources.h"

#include "platform/system/ascii.h"

namespace sys {
namespace {

ResourceModule currentModule;

// `kind` picks which of a table's lists to search. The result points into that list, so it lives
// no longer than the table's data.
template <class Resource, class Matches>
const Resource* Find(ResourceTables tables, std::span<const Resource> ResourceTable::*kind,
                     Matches matches) {
  for (const ResourceTable* table : tables) {
    for (const Resource& resource : table->*kind) {
      if (matches(resource)) return &resource;
    }
  }
  return nullptr;
}

auto Named(std::string_view name) {
  return [name](const auto& resource) { return EqualsNoCase(resource.name, name); };
}

}  // namespace

ResourceModule::ResourceModule(Library library) : library_(std::move(library)) {
  // A library without this function leaves the tables empty, and lookups then find nothing.
  if (auto* get = library_->Find<void(ResourceTables*)>("GetResourceTables")) get(&tables_);
}

std::optional<std::string_view> ResourceModule::FindString(int id) const {
  const auto* found = Find(tables_, &ResourceTable::strings,
                           [id](const StringResource& string) { return string.id == id; });
  return found ? std::optional(found->text) : std::nullopt;
}

const DialogTemplate* ResourceModule::FindDialog(std::string_view name) const {
  return Find(tables_, &ResourceTable::dialogs, Named(name));
}

std::optional<Xpm> ResourceModule::FindPicture(std::string_view name) const {
  const auto* found = Find(tables_, &ResourceTable::pictures, Named(name));
  return found ? std::optional(found->xpm) : std::nullopt;
}

std::optional<std::string_view> ResourceModule::FindData(std::string_view name) const {
  const auto* found = Find(tables_, &ResourceTable::data, Named(name));
  return found ? std::optional(found->bytes) : std::nullopt;
}

const ResourceModule& Resources() {
  return currentModule;
}

void SetResources(ResourceModule module) {
  // References from Resources() now show the new module, as the object itself stays in place.
  currentModule = std::move(module);
}

}  // namespace sys
