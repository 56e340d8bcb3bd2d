/*
 * Builds a packed byte table at compile time from a list that is included twice, once for numbers
 * and once for names. Both arrays follow the list's order, so one index fits both.
 */
#include "resources/driver/button_refs.h"

#include <array>

namespace krv {
namespace {

constexpr sys::StringResource kStrings[] = {
#define BUTTON_REF(name, number, text) {number, text},
#include "resources/strings/button_refs.def"
#undef BUTTON_REF
};

constexpr std::string_view kNames[] = {
#define BUTTON_REF(name, number, text) #name,
#include "resources/strings/button_refs.def"
#undef BUTTON_REF
};

// Each entry is a name, a NUL and a 16-bit string number; an empty name ends them.
constexpr size_t kTableSize = [] {
  // The 1 is the NUL of the empty name that ends the table.
  size_t size = 1;
  for (const std::string_view name : kNames) size += name.size() + 3;
  return size;
}();

constexpr auto kTable = [] {
  // Zeroed at the start, so the last byte, which the loop never writes, is already that ending
  // NUL.
  std::array<char, kTableSize> table{};
  size_t at = 0;
  for (size_t i = 0; i < std::size(kNames); ++i) {
    for (const char letter : kNames[i]) table[at++] = letter;
    table[at++] = '\0';
    // Low byte first. A name "Ab" with number 258 gives 'A', 'b', 0, 2, 1. Only two bytes are
    // kept, so a number must fit in 16 bits.
    table[at++] = static_cast<char>(kStrings[i].id);
    table[at++] = static_cast<char>(kStrings[i].id >> 8);
  }
  return table;
}();

constexpr sys::DataResource kData[] = {{"refTDButtons", {kTable.data(), kTable.size()}}};

}  // namespace

constinit const sys::ResourceTable kButtonRefResources = {.strings = kStrings, .data = kData};

}  // namespace krv
