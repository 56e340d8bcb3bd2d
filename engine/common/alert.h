// Telling the user about problems: alerts and fatal errors, by string number. The windows that
// show them belong to the AlertPresenter, so that the engine needs no display.
#pragma once

#include <cstdint>
#include <string>

#include "engine/common/failure.h"
#include "platform/system/format.h"

namespace krv {

enum class AlertButtons : uint16_t { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };
// Any other value looks like Information.
enum class AlertIcon : uint16_t {
  Error = 0x10,
  Question = 0x20,
  Exclamation = 0x30,
  Information = 0x40,
  StopWarning = 0x50,
};
enum class AlertDefault : uint16_t { First = 0, Second = 0x100, Third = 0x200 };

struct AlertStyle {
  constexpr AlertStyle(AlertIcon icon, AlertButtons buttons = AlertButtons::Ok,
                       AlertDefault defaultButton = AlertDefault::First)
      : icon(icon), buttons(buttons), defaultButton(defaultButton) {}
  // A style as a test file stores it.
  static constexpr AlertStyle FromBits(uint16_t bits) {
    return {AlertIcon(bits & 0xF0), AlertButtons(bits & 0x0F), AlertDefault(bits & 0xF00)};
  }

  AlertIcon icon;
  AlertButtons buttons;
  AlertDefault defaultButton;
};

// A topic of the program's help file. Each program names its own: `constexpr HelpContext k{133};`.
enum class HelpContext : int {};
inline constexpr HelpContext kNoHelp{-1};

// Failed: the dialog could not be run, and the reason is on the error stack.
enum class AlertAnswer { Failed = -1, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct AlertRequest {
  AlertStyle style;
  HelpContext helpContext;
  std::string text;
};

// The newest one in existence presents the program's alerts. Without any, their texts go to the
// error stream.
class AlertPresenter {
 public:
  AlertPresenter();
  AlertPresenter(const AlertPresenter&) = delete;
  AlertPresenter& operator=(const AlertPresenter&) = delete;
  virtual ~AlertPresenter();

  virtual AlertAnswer Present(const AlertRequest& request) = 0;
  // Arranges for the program to end with this text, and returns at once.
  virtual void EndWithError(const std::string& text) = 0;

 private:
  AlertPresenter* outer_;
};

// The string with its arguments, at most 255 bytes; a stand-in text when the string is missing.
std::string FormatMessage(ErrorCode message, sys::FormatArguments arguments);
AlertAnswer ShowAlert(const AlertRequest& request);
void FatalErrorList(ErrorCode message, sys::FormatArguments arguments);

template <class... Arguments>
AlertAnswer ShowAlert(AlertStyle style, HelpContext help, ErrorCode message,
                      const Arguments&... arguments) {
  const std::initializer_list<sys::FormatArgument> list{sys::FormatArgument(arguments)...};
  return ShowAlert({style, help, FormatMessage(message, list)});
}

// The program will end with the message. Returns at once.
template <class... Arguments>
void FatalError(ErrorCode message, const Arguments&... arguments) {
  const std::initializer_list<sys::FormatArgument> list{sys::FormatArgument(arguments)...};
  FatalErrorList(message, list);
}

// A code and the line that names it.
struct CodeAtCall {
  template <class Code>
  CodeAtCall(Code code, std::source_location where = std::source_location::current())
      : code(code), where(where) {}

  ErrorCode code;
  std::source_location where;
};

// Fail and FatalError in one, for the routine that has the message's arguments.
template <class... Arguments>
[[nodiscard]] Failure FailFatally(CodeAtCall call, const Arguments&... arguments) {
  Failure failure = Fail(call.code, call.where);
  if (!call.code.shown && !call.code.IsInternal()) FatalError(call.code, arguments...);
  failure.error.shown = !call.code.IsInternal();
  return failure;
}

// For the top of a chain of calls: FatalError, unless the code is internal or has been shown.
void ShowFailure(const ErrorCode& code);

}  // namespace krv
