// What a seat is left with when a start or a report goes wrong: no stalled screen, no stray file.
#include <gmock/gmock.h>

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

}  // namespace
}  // namespace krv
