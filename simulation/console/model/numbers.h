// Numbers as the simulation reads and writes them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace halvorn {

// The fallback unless the whole text, after leading blanks, is a decimal integer of 32 bits.
int32_t IntegerOr(std::string_view text, int32_t fallback);

// At most 15 significant digits, with an exponent only where needed: "0.5625", "1.5E20".
std::string FormatFloat(double value);

}  // namespace halvorn
