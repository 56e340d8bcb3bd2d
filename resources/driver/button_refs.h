// The table of button references, "refTDButtons", and the strings that it names.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kButtonRefResources;

}  // namespace krv
