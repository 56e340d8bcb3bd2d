// The names of the driver's strings. The number of an error message is also its failure code.
#pragma once

namespace krv {

enum class Message {
#define STRING(name, number, text) name = number,
#include "resources/strings/common.def"
#include "resources/strings/driver_errors.def"
#include "resources/strings/driver_texts.def"
#undef STRING
};

}  // namespace krv
