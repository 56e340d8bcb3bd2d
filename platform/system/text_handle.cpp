/*
 * Keeps each lent text in a map under a number counted up from 1, until the handle's destructor
 * removes it and Resolve no longer finds it.
 */
#include "platform/system/text_handle.h"

#include <map>

namespace sys {
namespace {

std::map<uint32_t, std::string> lentTexts;
uint32_t lastValue = 0;

}  // namespace

TextHandle::TextHandle(std::string text) : value_(++lastValue) {
  lentTexts[value_] = std::move(text);
}

TextHandle::~TextHandle() {
  lentTexts.erase(value_);
}

std::optional<std::string> TextHandle::Resolve(uint32_t value) {
  const auto found = lentTexts.find(value);
  if (found == lentTexts.end()) return std::nullopt;
  return found->second;
}

}  // namespace sys
