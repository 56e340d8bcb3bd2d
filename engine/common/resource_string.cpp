#include "engine/common/resource_string.h"

#include "engine/common/alert.h"
#include "platform/system/resources.h"

namespace krv {

Result<std::string> RequireString(Message string) {
  constexpr size_t kLongestString = 255;
  const std::string text = sys::LoadString(string);
  if (text.empty()) return FailFatally(Message::StringMissing, static_cast<int>(string));
  return text.substr(0, kLongestString);
}

}  // namespace krv
