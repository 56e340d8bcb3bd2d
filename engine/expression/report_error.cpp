/*
 * Turns a failure code into a string resource number, counting up from ReportNoError: code -3
 * loads the third after it.
 */
#include "engine/expression/report_error.h"

#include "platform/system/resources.h"

namespace krv {

std::string ReportErrorText(ErrorCode code) {
  constexpr ErrorCode kLast = ReportError::StringRequired;
  if (code.value > 0 || code.value < kLast.value) code = ReportError::Internal;
  return sys::LoadString(static_cast<int>(Message::ReportNoError) - code.value);
}

}  // namespace krv
