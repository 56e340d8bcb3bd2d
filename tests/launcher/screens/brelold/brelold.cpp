// A language library of the launcher for the tests, made for another version of it.
#include "resources/launcher/launcher_resources.h"

namespace {

using brelvak::Text;

constexpr sys::StringResource kOwn[] = {
    {static_cast<int>(Text::ResourceVersion), "29"},
    {static_cast<int>(Text::Start), "&Old start"},
};

// Only the texts that a test looks for: the launcher refuses it before it would need others.
sys::ResourceTables Tables() {
  static const sys::ResourceTable own = {.strings = kOwn};
  static const sys::ResourceTable* const tables[] = {&own};
  return tables;
}

}  // namespace

EXPORT_RESOURCES(Tables())
