/*
 * Converts dotted addresses to and from the padded text of the address edits and limits their
 * fields to 255. Text is stripped before it is split, and padded again before it is shown.
 */
#include "simulation/console/dialogs/address_text.h"

#include <algorithm>

#include "platform/system/ascii.h"
#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/numbers.h"

namespace halvorn {
namespace {

constexpr size_t kFieldCount = 4;
constexpr size_t kFieldLength = 3;
constexpr int32_t kLargestField = 255;

}  // namespace

std::string StripMaskChars(std::string_view text) {
  std::string stripped(text);
  std::erase_if(stripped, [](char c) { return c == ' ' || c == '_'; });
  return stripped;
}

// Missing fields are added as blanks, and surplus fields and characters are cut, so the result has
// 15 characters: "10.1" becomes "10 .1  .   .   ".
std::string PadAddress(std::string_view address) {
  std::vector<std::string_view> fields = sys::Split(address, '.');
  fields.resize(kFieldCount);
  std::string padded;
  for (const std::string_view field : fields) {
    if (!padded.empty()) padded += '.';
    const size_t end = padded.size() + kFieldLength;
    padded += field;
    padded.resize(end, ' ');
  }
  return padded;
}

void SetAddressText(TIPEdit& edit, std::string_view address) {
  edit.SetText(PadAddress(address));
}

bool HasAddress(const TIPEdit& edit) {
  // One digit in any field is enough.
  return std::ranges::any_of(edit.text(), sys::IsDigit);
}

void CheckAddress(TIPEdit& edit) {
  std::string address = StripMaskChars(edit.text());
  for (const std::string_view field : sys::Split(address, '.')) {
    if (IntegerOr(field, 0) <= kLargestField) continue;
    // The views from Split point into address, so the replacement ends their use; the loop
    // therefore returns after the first field that is too large.
    address.replace(field.data() - address.data(), field.size(), std::to_string(kLargestField));
    const forms::Edit::Selection caret = edit.selection();
    SetAddressText(edit, address);
    edit.Select(caret);
    return ShowWarning(Text::InvalidIpField, Text::ErrorCaption);
  }
}

}  // namespace halvorn
