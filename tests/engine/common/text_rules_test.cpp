/*
 * Exercises small text helpers: character rules, command line options and file names. TextRules
 * made for Shift-JIS take a lead byte and its trail byte as one character, while the default rules
 * go byte by byte. The active code page, the search path and the random seed are shared by the
 * process, so a test sets them just before the call that depends on them.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/common/chkchar.h"
#include "engine/common/file_names.h"
#include "engine/common/options.h"
#include "platform/system/path.h"
#include "platform/system/random.h"
#include "tests/support/alerts.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

TEST(TextRules, TreatAPairAsOneCharacter) {
  const TextRules japanese(CharsetId::ShiftJis);
  EXPECT_EQ(japanese.AdvanceChar("\x82\xA0", 0), 2u);
  // A blank cannot be a trail byte, so the lead byte counts alone.
  EXPECT_EQ(japanese.AdvanceChar("\x82 ", 0), 1u);
  EXPECT_EQ(TextRules().AdvanceChar("\x82\xA0", 0), 1u);
  // The first 0x41 is the second half of a pair and not an A, so the search goes on to offset 2.
  EXPECT_EQ(japanese.FindCharDbcs("\x82\x41\x41", "A"), 2u);
  EXPECT_EQ(japanese.SpanToAnyCharDbcs("\x82\x41xyA", "Ay"), 3u);

  // Two bytes would split the pair, so the cut moves back in front of it.
  EXPECT_EQ(japanese.Prefix("7\x82\xA0", 2), "7");
  EXPECT_EQ(japanese.Prefix("7\x82\xA0", 3), "7\x82\xA0");

  EXPECT_TRUE(TextRules().MatchQuotePair(147, 148));
  EXPECT_FALSE(TextRules().MatchQuotePair(147, 146));
  // 147 is an opening quote in the Western set but a lead byte in Shift-JIS.
  EXPECT_FALSE(japanese.IsQuoteChar(147));
  // Goes by the DOS character set: 0x84 becomes 0x8E, and 0xA0, an accented a, becomes a plain A.
  EXPECT_EQ(UpperCaseString("a\x84\xE9\xA0"), "A\x8E\xE9\x41");
}

TEST(TextRules, ATestRunsOnlyInItsOwnCharacterSet) {
  test::RecordedAlerts alerts;
  EXPECT_TRUE(CheckTestCharacterSet(0, CharsetId::ShiftJis));
  EXPECT_FALSE(CheckTestCharacterSet(1, CharsetId::ShiftJis));
  EXPECT_THAT(alerts.fatalText, testing::ContainsRegex("test \\(128\\).*Windows \\(0\\)"));
  sys::SetActiveCodePage(sys::CodePage::ShiftJis);
  EXPECT_TRUE(CheckTestCharacterSet(1, CharsetId::ShiftJis)->rules.DbcsMode());
}

TEST(Options, AreScannedUpToTheFirstThatIsNone) {
  // Expected are the letters with their arguments, then the index where scanning stopped. A
  // following word that starts with - is not taken as an argument, and -- is stepped over, which
  // gives 2, while a plain word is not.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"krv", "-f", "x"}, "f=x 3"},   {{"krv", "-fx", "-pn"}, "f=x p= n= 3"},
      {{"krv", "-f"}, "?= 2"},         {{"krv", "-f", "-p"}, "?= p= 3"},
      {{"krv", "-", "-z"}, "-= ?= 3"}, {{"krv", "--", "-p"}, "2"},
      {{"krv", "word", "-p"}, "1"},
  };
  for (const auto& [arguments, expected] : cases) {
    OptionScanner scanner(arguments, "f:pn");
    std::string seen;
    for (int letter; (letter = scanner.ScanOption()) != OptionScanner::kEnd;) {
      seen += sys::Format("%c=%s ", letter, scanner.OptionArgument());
    }
    EXPECT_EQ(seen + std::to_string(scanner.OptionIndex()), expected);
  }
}

TEST(Options, ReportWhatTheyRefuseOnlyWhenAsked) {
  std::ostringstream reports;
  OptionScanner scanner({"krv", "-z", "-f"}, "f:");
  EXPECT_EQ(scanner.ScanOption(), OptionScanner::kIllegal);
  scanner.SetReporting(&reports);
  EXPECT_EQ(scanner.ScanOption(), OptionScanner::kIllegal);
  EXPECT_EQ(reports.str(), "Missing option argument for -f.\n");
  OptionScanner unknown({"krv", "-p:"}, "p");
  unknown.SetReporting(&reports);
  EXPECT_EQ(unknown.ScanOption(), 'p');
  EXPECT_EQ(unknown.ScanOption(), OptionScanner::kIllegal);
  EXPECT_EQ(reports.str(), "Missing option argument for -f.\nIllegal option: -:.\n");
}

TEST(FileNames, AreLocatedAlongPathButNeverPastADirectory) {
  test::WriteFile("lib/tool", "");
  test::WriteFile("lib/lib", "");
  sys::AddToSearchPath("lib", sys::PathEnd::Back);
  EXPECT_EQ(LocateFile("TOOL"), sys::CurrentDirectory() + "/lib/tool");
  // The directory lib in the current directory ends the search, although the path leads to a file
  // lib/lib.
  EXPECT_EQ(LocateFile("lib"), std::nullopt);

  sys::SeedRandom(1);  // 41 x 65536 + 18467 = 2705443
  // Written in base 25 with the digits 0 to 9 and a to o: 2705443 is 6, 23, 3, 17, 18.
  EXPECT_EQ(MakeRandomName(), "6n3hi");
}

}  // namespace
}  // namespace krv
