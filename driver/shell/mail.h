// Hands mail to the mail library, which is loaded for each mail.
#pragma once

#include <string_view>

#include "engine/run/run.h"
#include "platform/system/expected.h"

namespace krv {

struct MailTexts {
  std::string_view application;
  std::string_view subject;
  std::string_view body;
  std::string_view attachment;  // a file name, or empty
};

struct MailFailure {
  enum class Step { Locate, Load, FindEntryPoint, Initialize, Send };

  Step step;
  int code = 0;  // the loader's, or the library's own
};
using MailStatus = sys::Expected<void, MailFailure>;

// Neither shows anything or touches the error stack. Both say who the candidate is.
// A command's mail, which also names the test.
MailStatus SendTestMail(const Run& run, const MailTexts& texts);
// The error log, with the text as its body. Safe at any stage of the start-up.
MailStatus SendErrorLogMail(const Run& run, std::string_view body, std::string_view logFile);

}  // namespace krv
