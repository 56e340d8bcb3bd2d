/*
 * Gathers the resource tables of the driver's separate parts into one list and hands it out. The
 * driver's own strings come from two lists joined in one array, and the build stops if a number
 * occurs twice there.
 */
#include "resources/driver/driver_resources.h"

#include "resources/common/common_resources.h"
#include "resources/driver/button_refs.h"
#include "resources/driver/cursors.h"
#include "resources/driver/intro_resources.h"
#include "resources/driver/item_dialog.h"
#include "resources/driver/result_dialogs.h"
#include "resources/driver/review_dialog.h"
#include "resources/driver/shell_resources.h"
#include "resources/driver/side_dialogs.h"
#include "resources/driver/time_resources.h"

namespace krv {
namespace {

constexpr sys::StringResource kStrings[] = {
#define STRING(name, number, text) {number, text},
#include "resources/strings/driver_errors.def"
#include "resources/strings/driver_texts.def"
#undef STRING
};

// Compares each string with those before it, so each pair is met once. Numbers 5, 7, 5 fail at i =
// 2, j = 0; an empty list passes.
constexpr bool HasUniqueNumbers(std::span<const sys::StringResource> strings) {
  for (size_t i = 0; i < strings.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (strings[i].id == strings[j].id) return false;
    }
  }
  return true;
}
// Covers only this array, not the strings of the other tables below.
static_assert(HasUniqueNumbers(kStrings));

constexpr sys::ResourceTable kStringTable = {.strings = kStrings};

constexpr const sys::ResourceTable* kTables[] = {
    &kCommonResources,    &kStringTable,         &kReviewResources, &kSideDialogResources,
    &kButtonRefResources, &kItemDialogResources, &kCursorResources, &kResultResources,
    &kShellResources,     &kIntroResources,      &kTimeResources,
};

}  // namespace

sys::ResourceTables DriverResources() {
  return kTables;
}

}  // namespace krv
