// Support code has nobody to hand a failure to, so it throws.
#pragma once

#include <stdexcept>
#include <string_view>

#include "engine/common/failure.h"
#include "platform/system/format.h"

namespace samples {

template <class T>
T Require(krv::Result<T> result, std::string_view what = "a step") {
  if (!result) throw std::runtime_error(sys::Format("%s failed: %d", what, result.error().value));
  return *std::move(result);
}

}  // namespace samples
