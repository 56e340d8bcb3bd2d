/*
 * Follows a failure from the call where it starts to the text the user sees. A fatal failure and
 * the call that passes it on leave one record apiece on a shared error stack, which keeps them
 * until a mark is restored. The other tests fill that stack beyond its end and hold alert texts to
 * their limit. What is shown is read back from a RecordedAlerts made at the start of the test.
 */
#include "engine/common/failure.h"

#include <gmock/gmock.h>

#include <sstream>

#include "tests/support/alerts.h"

namespace krv {
namespace {

using testing::EndsWith;
using testing::StartsWith;

Result<int> Inner() {
  return FailFatally(Message::CannotReadItem, "France");
}
Result<int> Outer() {
  return TRY(Inner()) + 1;
}

std::string StackText() {
  std::ostringstream text;
  WriteErrorStack(text);
  return text.str();
}

TEST(Failure, LeavesItsChainOfCallsUntilSomeoneCarriesOn) {
  test::RecordedAlerts alerts;
  const ErrorStackMark mark;
  const Result<int> result = Outer();
  ASSERT_TRUE(CallFailed(result));
  EXPECT_EQ(result.error(), Message::CannotReadItem);
  ASSERT_EQ(ErrorStackDepth(), 2);
  EXPECT_EQ(ErrorRecords()[0].fileName, "failure_test");
  EXPECT_EQ(ErrorLabel(ErrorRecords()[1].code), "OK");
  // Holds because Outer stands below Inner in this file; swapping the two functions would break
  // it.
  EXPECT_GT(ErrorRecords()[1].line, ErrorRecords()[0].line);

  ShowFailure(result.error());
  EXPECT_THAT(alerts.fatalText, EndsWith("\n\nError occurred reading item France"));
  mark.Restore();
  EXPECT_EQ(StackText(), "");
}

TEST(Failure, LogKeepsTheFirstHundredRecordsInColumns) {
  PushErrorRecord({0, 10101, "averylongmodulename", "1.6", 7});
  for (int line = 1; line <= 100; ++line) {
    PushErrorRecord({.code = ErrorCode(Internal::AssertData).value, .line = line});
  }
  EXPECT_EQ(ErrorRecords().back().line, 99);
  // File names are cut to 12 characters to keep the columns straight.
  EXPECT_THAT(StackText(), StartsWith("  Assertion failures (in chronological order)\n"
                                      "  Source    Label  File           Line  Version\n"
                                      "       0    10101  averylongmod      7  1.6\n"
                                      "       0   ASSERT                    1  \n"));
}

TEST(Alert, AlwaysHasATextOfAtMost255Bytes) {
  test::RecordedAlerts alerts;
  ShowAlert(AlertIcon::Error, kNoHelp, Message::CommentStoreFailed);
  EXPECT_THAT(alerts.texts,
              testing::ElementsAre("Error 10013 occurred (no error message defined)"));

  ShowFailure(Internal::Assert);
  // Internal::Assert is not shown as a fatal error.
  EXPECT_EQ(alerts.fatalText, "");
  FatalError(Message::PlainText, std::string(300, 'x'));
  EXPECT_THAT(alerts.fatalText, StartsWith("A fatal error has occurred."));
  EXPECT_EQ(alerts.fatalText.size(), 255u);
}

}  // namespace
}  // namespace krv
