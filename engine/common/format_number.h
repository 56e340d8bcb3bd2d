// Writes scores as text.
#pragma once

#include <string>

namespace krv {

// With that many digits after the point; with negative decimals, in up to seven significant digits
// and without trailing zeros.
std::string FormatNumber(double value, int decimals);

}  // namespace krv
