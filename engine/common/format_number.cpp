#include "engine/common/format_number.h"

#include "platform/system/format.h"

namespace krv {

std::string FormatNumber(double value, int decimals) {
  // The general format drops the zeros of the fraction itself, and never those of 100 or 1e+10.
  if (decimals < 0) return sys::Format("%.7g", value);
  return sys::Format(sys::Format("%%%d.%df", decimals + 2, decimals), value);
}

}  // namespace krv
