/*
 * Turns message numbers into text and passes it to the current presenter, or to the error stream
 * when there is none. Presenters form a chain: each one remembers its predecessor in outer_ and
 * puts it back on destruction, so they must be destroyed in the reverse order of their
 * construction.
 */
#include "engine/common/alert.h"

#include <iostream>
#include <utility>

#include "platform/system/code_page.h"
#include "platform/system/resources.h"

namespace krv {
namespace {

constexpr size_t kLongestText = 255;
constexpr std::string_view kNoMessageDefined = "Error %d occurred (no error message defined)";

AlertPresenter* presenter = nullptr;

std::string Cut(std::string_view text) {
  return std::string(sys::WholeCharacters(text, kLongestText));
}

}  // namespace

AlertPresenter::AlertPresenter() : outer_(std::exchange(presenter, this)) {}

AlertPresenter::~AlertPresenter() {
  presenter = outer_;
}

std::string FormatMessage(ErrorCode message, sys::FormatArguments arguments) {
  const std::string format = sys::LoadString(message.value);
  // Cut comes after formatting, so the arguments count towards the limit too.
  if (!format.empty()) return Cut(sys::FormatList(format, arguments));
  const std::string standIn = sys::LoadString(Message::NoMessageDefined);
  return Cut(sys::Format(standIn.empty() ? kNoMessageDefined : standIn, message.value));
}

AlertAnswer ShowAlert(const AlertRequest& request) {
  if (presenter) return presenter->Present(request);
  std::cerr << sys::ToUtf8(request.text) << '\n';
  return AlertAnswer::Failed;
}

void FatalErrorList(ErrorCode message, sys::FormatArguments arguments) {
  // The message is within the limit already, but the heading lengthens it, hence the second cut.
  const std::string text =
      Cut(sys::LoadString(Message::FatalHeading) + FormatMessage(message, arguments));
  if (presenter) {
    presenter->EndWithError(text);
  } else {
    std::cerr << sys::ToUtf8(text) << '\n';
  }
}

void ShowFailure(const ErrorCode& code) {
  // FailFatally marks its code as shown, so the user is not told twice.
  if (!code.shown && !code.IsInternal()) FatalError(code);
}

}  // namespace krv
