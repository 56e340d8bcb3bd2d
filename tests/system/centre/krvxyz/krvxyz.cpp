// A language library of the driver for the tests: its English, but for a few texts in German.
#include <vector>

#include "resources/driver/driver_resources.h"
#include "resources/driver/result_dialogs.h"
#include "resources/strings/message.h"

namespace {

using krv::Message;

// The numbered placeholders pick arguments by position, so a text can leave out the first one.
constexpr sys::StringResource kGerman[] = {
    {static_cast<int>(Message::IntroReadyToStart), "Sie beginnen jetzt den Test. "},
    {static_cast<int>(Message::ItemCaption), "Frage %2"},
    {static_cast<int>(Message::ItemOfCaption), "Frage %2 von %3"},
};

// Everything here is static because the returned tables point to own, which in turn points to
// kGerman and results.
sys::ResourceTables Tables() {
  static const sys::ResourceModule english(krv::DriverResources());
  static const sys::DialogTemplate results = [] {
    // A copy of the English dialog, so the controls stay the same and only the caption differs.
    sys::DialogTemplate dialog = *english.FindDialog(krv::results_dialog::kName);
    dialog.caption = "Ergebnisse von <firstnam%s> <lastname%s>";
    return dialog;
  }();
  static const sys::ResourceTable own = {.strings = kGerman, .dialogs = {&results, 1}};
  static const std::vector<const sys::ResourceTable*> tables = [] {
    // The German table goes in front, ahead of the English entries with the same ids.
    std::vector<const sys::ResourceTable*> all = {&own};
    for (const sys::ResourceTable* table : krv::DriverResources()) all.push_back(table);
    return all;
  }();
  return tables;
}

}  // namespace

EXPORT_RESOURCES(Tables())
