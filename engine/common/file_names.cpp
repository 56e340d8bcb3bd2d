#include "engine/common/file_names.h"

#include <charconv>

#include "platform/system/directory.h"
#include "platform/system/path.h"
#include "platform/system/random.h"

namespace krv {

std::optional<std::string> LocateFile(std::string_view name) {
  if (sys::IsFile(name)) return std::string(name);
  if (sys::IsDirectory(name)) return std::nullopt;
  return sys::SearchPath(name);
}

std::string MakeRandomName() {
  constexpr int kBase = 25;
  const uint32_t high = sys::Random();
  const uint32_t value = high << 16 | sys::Random();
  char digits[8];
  return {digits, std::to_chars(digits, std::end(digits), value, kBase).ptr};
}

}  // namespace krv
