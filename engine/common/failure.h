// The one way to fail in the driver and the launcher, and the error stack that records it.
//
//   Result<Item> ReadItem(std::string_view name) {
//     const Object object = TRY(OpenItem(name));    // adds this line to the stack and passes on
//     if (object.empty()) return Fail(Message::CannotReadItem);
//
// The stack thus holds the chain of calls from the innermost failure outwards. A caller that
// carries on after a failure drops those records with an ErrorStackMark; the one that decides what
// the user sees calls ShowFailure (alert.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <source_location>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/system/expected.h"
#include "resources/strings/message.h"

namespace krv {

// Recorded, never shown.
enum class Internal : int16_t {
  Require = static_cast<int16_t>(0x8003),     // a precondition does not hold
  PassedOn = static_cast<int16_t>(0x8004),    // a called routine failed
  Assert = static_cast<int16_t>(0x8005),      // an impossible case
  Ensure = static_cast<int16_t>(0x8006),      // a result is out of range
  AssertData = static_cast<int16_t>(0x8007),  // a short read or a bad format
};

// A Message, an Internal code, or an enumerator of a module's own small codes.
struct ErrorCode {
  static constexpr int kLowestShown = -32500;

  constexpr ErrorCode() = default;
  template <class Code>
  constexpr ErrorCode(Code code) requires std::is_enum_v<Code> : value(static_cast<int>(code)) {}

  constexpr bool operator==(const ErrorCode& other) const { return value == other.value; }
  constexpr bool IsInternal() const { return value < kLowestShown; }

  int value = 0;
  // The user has been told, with arguments that callers further up no longer have.
  bool shown = false;
};

template <class T>
using Result = sys::Expected<T, ErrorCode>;
using Status = Result<void>;
using Failure = sys::Unexpected<ErrorCode>;

// Records a failure here, for the caller to return.
[[nodiscard]] Failure Fail(ErrorCode code,
                           std::source_location where = std::source_location::current());
// Records that a called routine's failure went through here. TRY calls it.
[[nodiscard]] Failure PassOn(const ErrorCode& code,
                             std::source_location where = std::source_location::current());

template <class T>
bool CallFailed(const Result<T>& result) {
  return !result.ok();
}

struct ErrorRecord {
  int sourceId = 0;
  int code = 0;
  std::string_view fileName;  // constant texts
  std::string_view revision;
  int line = 0;
};

// A record beyond the hundredth is dropped.
void PushErrorRecord(const ErrorRecord& record);
int ErrorStackDepth();
// Oldest first; valid until the stack changes.
std::span<const ErrorRecord> ErrorRecords();
// "REQUIRE", "OK", "ASSERT" or "ENSURE" for an Internal code, else empty.
std::string_view ErrorLabel(int code);
// The first line of the log and of the dialog that lists the stack.
inline constexpr std::string_view kErrorStackHeading =
    "  Assertion failures (in chronological order)";
// Writes nothing when the stack is empty.
void WriteErrorStack(std::ostream& stream);

// Remembers the depth of the stack before a call whose failure may be handled.
class ErrorStackMark {
 public:
  // Drops the records pushed since.
  void Restore() const;

 private:
  int depth_ = ErrorStackDepth();
};

}  // namespace krv
