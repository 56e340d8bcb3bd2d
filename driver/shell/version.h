// The driver's version, as it is announced and shown.
#pragma once

#include <string_view>

namespace krv {

inline constexpr std::string_view kDriverVersion = "W22.0";

}  // namespace krv
