// The names of the simulation's strings, for sys::LoadString.
#pragma once

#include "platform/system/resources.h"

namespace halvorn {

enum class Text {
#define STRING(name, number, text) name = number,
#include "resources/simulation/console_strings.def"
#undef STRING
};

using sys::LoadString;

}  // namespace halvorn
