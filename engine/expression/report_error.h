// The failure codes of expressions and report templates.
#pragma once

#include <string>

#include "engine/common/failure.h"

namespace krv {

enum class ReportError {
  FieldNotDefined = -1,
  Seek = -2,
  Terminated = -3,
  OutOfMemory = -4,
  BadArgument = -5,
  BadCommand = -6,
  TextDoesNotFit = -7,
  UndefinedVariable = -8,
  BracketMissing = -9,
  BadFormat = -10,
  NestedTooDeep = -11,
  Iterator = -12,
  ParenthesisMissing = -13,
  FormatMissing = -14,
  BadExpression = -15,
  NumberExpected = -16,
  StackOverflow = -17,
  UnexpectedToken = -18,
  Internal = -19,
  ArrayRequired = -20,
  EndMissing = -21,
  StringRequired = -22,
};

// The words for a code, to go into the caller's message. A code of another kind, which a host or a
// keyword may have passed up, reads as an internal error.
std::string ReportErrorText(ErrorCode code);

}  // namespace krv
