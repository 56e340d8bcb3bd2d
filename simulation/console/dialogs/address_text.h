// Dotted addresses, and the fixed layout in which the address edits hold them.
#pragma once

#include <string>
#include <string_view>

#include "simulation/controls/ipedit.h"

namespace halvorn {

// Without blanks and underscores.
std::string StripMaskChars(std::string_view text);
// Four fields, each filled up with blanks to three characters.
std::string PadAddress(std::string_view address);

void SetAddressText(TIPEdit& edit, std::string_view address);
bool HasAddress(const TIPEdit& edit);
// Brings the first field that is too large down to 255, and tells the user.
void CheckAddress(TIPEdit& edit);

}  // namespace halvorn
