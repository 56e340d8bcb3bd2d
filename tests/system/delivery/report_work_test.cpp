// The real krv stops a report template that works too long, and lets a long honest one finish.
#include <gmock/gmock.h>

#include <chrono>

#include "platform/system/directory.h"
#include "samples/builder/candidate.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/pdf.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// 494,000 rounds that read 18 absent keys of an array of 7,000 numbers and texts each.
std::string ReadingTemplate(const std::string& end) {
  std::string reads;
  // The first key takes no " & " before it, so the expression runs a['z0'] & a['z1'] up to
  // a['z17']. The template fills the array with number keys and 't' keys only, so none of these is
  // ever found.
  for (int i = 0; i < 18; ++i) reads += (i ? " & a['z" : "a['z") + std::to_string(i) + "']";
  return "@repeat(i, 3500)" + end + "@assign(a[i] = i)" + end + "@assign(a['t' & i] = i)" + end +
         "@end" + end + "@repeat(r, 494000)" + end + "@assign(x = " + reads + ")" + end + "@end" +
         end + "done" + end;
}

// Each test completes the form through main and file, and only then calls Start, which writes it
// to disk. What is set after that does not reach the driver.
struct ReportWork : testing::Test {
  ReportWork() {
    samples::WriteCandidateData(
        "userinfo.tmp",
        {{"invoice", "1"}, {"firstnam", "Ada"}, {"lastname", "Byron"}, {"results", "result.rsl"}});
  }
  // Adds the item to the form in memory only. B, Paris, is the right answer, and the one that
  // FinishTheTest gives.
  void Write(std::string_view question) {
    main.Section("Europe")
        .Set(Property::Title, "Europe")
        .Choice("France", question, {"Lyon", "Paris"}, "B");
  }

  void Start() {
    Write("The capital of France is:");
    file.Write("exam.res");
    krv.emplace(
        std::vector<std::string>{test::BinFile("krv"), "-fexam.res", "-tMain", "-duserinfo.tmp"});
  }
  // An ASSERT leaves only the function it stands in, so a caller runs on after a failed step. The
  // check at the top keeps the later steps from waiting for windows that will not come. Without
  // keys, it only waits.
  void At(std::string_view title, std::string_view keys) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles()) << krv->Output();
    if (!keys.empty()) desktop.Keys(keys);
  }
  // Until the error that ends the driver, which the candidate must not wait for long. The work
  // that reaches the bound takes the sanitizers' driver minutes.
  void ExpectOutOfMemory(std::chrono::steady_clock::time_point since, const char* module) {
    ASSERT_TRUE(test::WaitUntil([&] { return desktop.FindWindow("Fatal Error").has_value(); },
                                test::kReportBoundPatience))
        << testing::PrintToString(desktop.Titles());
    if (!test::kUnderSanitizers) {
      EXPECT_LT(std::chrono::steady_clock::now() - since, std::chrono::seconds(30));
    }
    At("Fatal Error", "Return");
    // If the message never became active, nobody has closed it, and waiting for the exit would be
    // pointless.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(krv->WaitForExit(), 1);
    const std::string log = test::ReadFile("krv.err");
    // The line break at the front ties each entry to the start of a line, so the width of the
    // columns counts too. An empty module accepts whatever name follows the two blanks.
    EXPECT_THAT(log, HasSubstr("\n       0       -4  rh "));
    EXPECT_THAT(log, HasSubstr(std::string("\n       0    10088  ") + module));
  }
  // Stops before the "Note" window, so that a test can take the time before it answers there.
  void FinishTheTest() {
    At("krv", "Return");
    At("*Item 1 of 1", "b Return");
    At("Item Review", "alt+e");
  }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test("Main", "Capitals");
  test::VirtualDesktop desktop;
  // Declared after the desktop, so it is destroyed first, while the driver's screen still exists.
  std::optional<test::Program> krv;
};

TEST_F(ReportWork, AScoreReportThatReadsTooMuchEndsWithinSeconds) {
  main.Set(Property::PrintScript, "Report");
  file.Object(td::kScript, "Report").Bytes(ReadingTemplate("\r\n"));
  Start();
  FinishTheTest();
  const auto since = std::chrono::steady_clock::now();
  At("Note", "shift+Tab Return");
  ExpectOutOfMemory(since, "krvprint");
}

TEST_F(ReportWork, AnIntroductionThatReadsTooMuchEndsWithinSeconds) {
  main.Set(Property::IntroPages, samples::List{"Page"});
  file.Object(td::kDisplay, "Page") = samples::TextDisplay(ReadingTemplate("\n"));
  // The clock starts before the driver does, since the introduction comes before any item.
  // Starting up therefore counts towards the 30 seconds.
  const auto since = std::chrono::steady_clock::now();
  Start();
  ExpectOutOfMemory(since, "");
}

// Arrays that grow in front, text keys that come in another order than their texts', and numbers
// and texts together, which have no single order.
TEST_F(ReportWork, AScoreReportWithLargeArraysIsPrintedWhole) {
  main.Set(Property::PrintScript, "Report");
  // Rounds count from 1. The first array gets keys 9999 down to 0, so a[0] is 10000 and the last
  // key in order is 9999. Text keys sort as texts: k9999 comes after k20000. In the mixed array
  // the numbers -1 to -10000 come before the texts, of which t9999 is last.
  file.Object(td::kScript, "Report")
      .Bytes(
          "@repeat(i, 10000)\r\n@assign(a[10000 - i] = i)\r\n@end\r\n"
          "@foreach(k, a)\r\n@assign(last = k)\r\n@end\r\nlast <last%d> first <a[0]%d>\r\n"
          "@repeat(i, 20000)\r\n@assign(t['k' & i] = i)\r\n@end\r\n"
          "@foreach(k, t)\r\n@assign(last = k & '=' & t[k])\r\n@end\r\n<last%s>\r\n"
          "@repeat(i, 10000)\r\n@assign(m[0 - i] = i)\r\n@assign(m['t' & i] = i)\r\n@end\r\n"
          "@foreach(k, m)\r\n@assign(last = k)\r\n@end\r\n<m[0 - 10000]%d> <last%s>\r\n");
  Start();
  FinishTheTest();
  At("Note", "shift+Tab Return");
  At("Results for*", "Return");
  ASSERT_FALSE(HasFatalFailure());
  // The exit comes before the search for the PDF, so the driver has finished with the file when it
  // is read.
  EXPECT_EQ(krv->WaitForExit(), 0);
  const auto printed = sys::FindFiles("*.pdf");
  ASSERT_EQ(printed.size(), 1);
  EXPECT_THAT(test::PdfPages(printed.front().name),
              ElementsAre("last 9999 first 10000\nk9999=9999\n10000 t9999\n"));
}

}  // namespace
}  // namespace krv
