// What a seat is left with when a start or a report goes wrong: no stalled screen, no stray file.
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/system/directory.h"
#include "samples/builder/candidate.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

struct Seat : testing::Test {
  Seat() {
    main.Section("S").Choices("Q", 1);
    samples::WriteCandidateData("userinfo.tmp", {{"invoice", "1"}});
  }

  test::Program Start(const std::vector<std::string>& environment = {}) {
    file.Write("exam.res");
    return test::Program({test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"},
                         environment);
  }
  // Answers the single item and ends the test.
  void TakeTest() {
    ASSERT_TRUE(desktop.WaitUntilActive("krv")) << testing::PrintToString(desktop.Titles());
    desktop.Keys("Return");
    FinishTest();
  }
  // From the item on.
  void FinishTest() {
    ASSERT_TRUE(desktop.WaitUntilActive("*Item 1 of 1"));
    desktop.Keys("a Return");
    ASSERT_TRUE(desktop.WaitUntilActive("Item Review"));
    desktop.Keys("alt+e");
    ASSERT_TRUE(desktop.WaitUntilActive("Note"));
    desktop.Keys("shift+Tab Return");
  }
  static size_t InstanceFiles() { return sys::FindFiles("ti??????").size(); }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test("Main", "Capitals");
  test::VirtualDesktop desktop;
};

TEST_F(Seat, AReportThatLoopsWithoutPrintingEndsWithAMessage) {
  main.Set(Property::PrintScript, "Report");
  // Its long comment, read again in every round, brings the bound in fewer rounds.
  file.Object(td::kScript, "Report")
      .Bytes("@repeat(i, 2147483647)\r\n#" + std::string(4000, '-') + "\r\n@end\r\n");
  test::Program krv = Start();
  TakeTest();
  // Without an end it would hold the screen for hours.
  ASSERT_TRUE(test::WaitUntil([&] { return desktop.FindWindow("Fatal Error").has_value(); },
                              test::kReportBoundPatience))
      << testing::PrintToString(desktop.Titles());
  ASSERT_TRUE(desktop.WaitUntilActive("Fatal Error")) << testing::PrintToString(desktop.Titles());
  desktop.Keys("Return");
  EXPECT_TRUE(krv.WaitForExit().has_value());
  EXPECT_THAT(test::ReadFile("krv.err"), testing::ContainsRegex(" -4 +rh "));  // out of memory
}

TEST_F(Seat, AStartThatFailsLeavesNoFormBehind) {
  file.Object(td::kOption, "Platform").Word(1);  // and no character set: the test cannot open
  for (int start = 0; start < 2; ++start) {
    test::Program krv = Start();
    ASSERT_TRUE(desktop.WaitUntilActive("Fatal Error")) << testing::PrintToString(desktop.Titles());
    desktop.Keys("Return");
    EXPECT_TRUE(krv.WaitForExit().has_value());
    EXPECT_EQ(InstanceFiles(), 0);
  }
}

TEST_F(Seat, AStartOnADisplayWithoutAScreenSaysSo) {
  test::WriteFile("none.json", R"({"screens": []})");
  test::Program krv = Start({"QT_QPA_PLATFORM=offscreen:configfile=none.json"});
  EXPECT_EQ(krv.WaitForExit(), 1);
  EXPECT_THAT(krv.Output(), testing::HasSubstr("krv: cannot open the display\n"));
}

// A run is one driver's: a second one started on it says so and ends without touching its files,
// and the first finishes with nothing lost.
TEST_F(Seat, ASecondDriverOnARunInUseEndsWithItsMessage) {
  samples::WriteCandidateData("userinfo.tmp",
                              {{"invoice", "1"}, {"results", "exam"}, {"AppendResults", "1"}});
  enum Type { Register, Started, QueryTime = 4, TimeLeft, Exiting };
  constexpr std::string_view kMessage = "HVB/TDMsg";
  test::MessageListener supervisor;
  test::Program first = Start();
  const auto driver = static_cast<uint16_t>(supervisor.WaitFor(kMessage, Started).value_or(0));
  // The introduction times nothing, so the first driver leaves its log alone while it waits there.
  const auto introduction = desktop.WaitUntilActive("krv");
  ASSERT_TRUE(introduction) << testing::PrintToString(desktop.Titles());
  const std::string log = test::ReadFile("exam.trl");
  ASSERT_FALSE(log.empty());
  desktop.Post(driver, kMessage, Register, supervisor.handle());

  test::Program second({test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"});
  ASSERT_TRUE(desktop.WaitUntilActive("Warning")) << testing::PrintToString(desktop.Titles());
  // The second driver offers no DDE service beside the first, and tells no supervisor of itself.
  const test::Outcome owners =
      desktop.Gdbus("org.freedesktop.DBus", "/org/freedesktop/DBus",
                    "org.freedesktop.DBus.ListQueuedOwners", {"'org.quarnex.Dde.VORKELKRV'"});
  EXPECT_EQ(std::ranges::count(owners.output, ':'), 1) << owners.output;
  desktop.Keys("Return");
  EXPECT_EQ(second.WaitForExit(), 0);
  desktop.Post(driver, kMessage, QueryTime, 0);  // answered after what the second one sent
  EXPECT_TRUE(supervisor.WaitFor(kMessage, TimeLeft));
  EXPECT_EQ(supervisor.CountOf(kMessage, Started), 1);
  EXPECT_EQ(supervisor.CountOf(kMessage, Exiting), 0);
  EXPECT_EQ(test::ReadFile("exam.trl"), log);
  EXPECT_EQ(InstanceFiles(), 1);
  EXPECT_FALSE(sys::IsFile("krv.err"));

  desktop.Activate(*introduction);
  ASSERT_TRUE(desktop.WaitUntilActive("krv"));
  desktop.Keys("Return");
  FinishTest();
  ASSERT_TRUE(desktop.WaitUntilActive("Results for*")) << testing::PrintToString(desktop.Titles());
  desktop.Keys("Return");
  EXPECT_TRUE(first.WaitForExit().has_value());
  const std::string results = test::ReadFile("exam.rsl");
  EXPECT_THAT(results, testing::HasSubstr("Q1=2,s,\"A\""));
  EXPECT_EQ(results.find("[TestResults]"), results.rfind("[TestResults]"));
  EXPECT_FALSE(sys::IsFile("exam.lck"));
}

}  // namespace
}  // namespace krv
