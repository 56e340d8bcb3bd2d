// A language library of the launcher for the tests, made for another version of it.
#include <vector>

#include "resources/launcher/launcher_resources.h"

namespace {

using brelvak::Text;

constexpr sys::StringResource kOwn[] = {
    {static_cast<int>(Text::ResourceVersion), "29"},
    {static_cast<int>(Text::Start), "&Old start"},
};

sys::ResourceTables Tables() {
  static const sys::ResourceTable own = {.strings = kOwn};
  static const std::vector<const sys::ResourceTable*> tables = [] {
    std::vector<const sys::ResourceTable*> all = {&own};
    for (const sys::ResourceTable* table : brelvak::LauncherResources()) all.push_back(table);
    return all;
  }();
  return tables;
}

}  // namespace

EXPORT_RESOURCES(Tables())
