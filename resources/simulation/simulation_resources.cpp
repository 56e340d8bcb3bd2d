#include "resources/simulation/simulation_resources.h"

#include "resources/simulation/control_resources.h"

namespace halvorn {
namespace {

constexpr sys::StringResource kStrings[] = {
#define STRING(name, number, text) {number, text},
#include "resources/simulation/console_strings.def"
#undef STRING
};

constexpr sys::ResourceTable kStringTable = {.strings = kStrings};

constexpr const sys::ResourceTable* kTables[] = {
    &kStringTable,  &kControlResources, &kNodePictures,   &kLargePictures,
    &kToolPictures, &kFramePictures,    &kDialogPictures,
};

}  // namespace

sys::ResourceTables SimulationResources() {
  return kTables;
}

}  // namespace halvorn
