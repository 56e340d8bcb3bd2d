// The instructions that tell somebody something: the candidate, or the recipient of a mail.
#include "driver/commands/instructions.h"
#include "driver/shell/mail.h"
#include "platform/libraries/mail/nxmail.h"
#include "platform/system/directory.h"

namespace krv {

Status CmdAbort(CommandFrame& frame) {
  const std::string text = TRY(frame.ReadStringArgument());
  FatalError(Message::PlainText, text);
  return Fail(Internal::Assert);
}

Status CmdMessage(CommandFrame& frame) {
  const std::string text = TRY(frame.ReadStringArgument());
  ShowAlert(AlertIcon::Exclamation, kNoHelp, Message::PlainText, text);
  return {};
}

Status CmdAskYesNo(CommandFrame& frame) {
  const std::string question = TRY(frame.ReadStringArgument());
  const std::string target = TRY(frame.ReadName());
  const AlertAnswer answer =
      ShowAlert({AlertIcon::Question, AlertButtons::YesNo}, kNoHelp, Message::PlainText, question);
  frame.Store(target, answer == AlertAnswer::Yes ? 1 : 0);
  return {};
}

Status CmdMailFile(CommandFrame& frame) {
  const std::string application = TRY(frame.ReadStringArgument());
  const std::string subject = TRY(frame.ReadStringArgument());
  const std::string body = TRY(frame.ReadStringArgument());
  const std::string attachment = TRY(frame.ReadStringArgument());
  if (!attachment.empty() && !sys::IsFile(attachment)) {
    return FailFatally(Message::AttachmentMissing, attachment);
  }

  const MailStatus sent = SendTestMail(frame.driver.run, {application, subject, body, attachment});
  if (sent) return {};
  const auto [step, code] = sent.error();
  if (step == MailFailure::Step::Initialize || step == MailFailure::Step::Send) {
    return FailFatally(Message::MailFailed, std::to_string(code));
  }
  return FailFatally(Message::CannotLoadLibrary, nxmail::kLibraryName, code);
}

}  // namespace krv
