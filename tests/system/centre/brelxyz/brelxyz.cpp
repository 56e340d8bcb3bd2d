// A language library of the launcher for the tests: its English, but for a few texts in German.
#include <vector>

#include "resources/launcher/launcher_resources.h"

namespace {

using brelvak::Text;

constexpr sys::StringResource kGerman[] = {
    {static_cast<int>(Text::Start), "&Beginnen"},
};

sys::ResourceTables Tables() {
  static const sys::ResourceModule english(brelvak::LauncherResources());
  static const sys::DialogTemplate scores = [] {
    sys::DialogTemplate dialog = *english.FindDialog("ScoresDlg");
    dialog.caption = "Ergebnisse";
    return dialog;
  }();
  static const sys::ResourceTable own = {.strings = kGerman, .dialogs = {&scores, 1}};
  static const std::vector<const sys::ResourceTable*> tables = [] {
    std::vector<const sys::ResourceTable*> all = {&own};
    for (const sys::ResourceTable* table : brelvak::LauncherResources()) all.push_back(table);
    return all;
  }();
  return tables;
}

}  // namespace

EXPORT_RESOURCES(Tables())
