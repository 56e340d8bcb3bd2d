/*
 * Checks formatting, code page conversion, random numbers and password digests against fixed
 * results. Two pieces of state outlive a call: the active code page, which conversions called
 * without a page use, and the random sequence, which runs on until it is seeded again. So a test
 * that needs Shift-JIS or a certain sequence sets it before its first check.
 */
#include <gmock/gmock.h>

#include <set>

#include "platform/system/code_page.h"
#include "platform/system/format.h"
#include "platform/system/password.h"
#include "platform/system/path.h"
#include "platform/system/random.h"

namespace sys {
namespace {

TEST(Format, KnowsFlagsWidthsAndPrecisions) {
  // The long -1 prints as eight digits, so a long counts as 32 bits here. 2.25 is an exact tie and
  // rounds to the even digit, 2.2.
  EXPECT_EQ(Format("%05d|%-4ld|%lx|%c|%3.1f|%-5.2s|100%%", 42, 7, -1, 'A', 2.25, "xyz"),
            "00042|7   |ffffffff|A|2.2|xy   |100%");
}

TEST(Format, NeverTrustsAConversion) {
  const FormatArgument number[] = {5};
  for (const char* format : {"%s", "%f", "%n", "%d%d", "%*d", "%99999999999d", "%"}) {
    EXPECT_EQ(FormatChecked(format, number), std::nullopt) << format;
  }
  // Format prints an argument by its own type, so %s takes the 5 and %d the text. %n stays as
  // written, and the last %s, with no argument left, gives nothing.
  EXPECT_EQ(Format("%s, %d, %n, %s.", 5, "five"), "5, five, %n, .");
}

TEST(CodePages, ConvertBothWays) {
  struct Case {
    CodePage page;
    std::string_view bytes;
    std::string_view utf8;
  };
  for (const Case& c :
       {Case{CodePage::Western, "\x80\xE9", "€é"}, Case{CodePage::Oem, "\x82\xC4", "é─"},
        Case{CodePage::EasternEurope, "\xB3", "ł"}, Case{CodePage::Russian, "\xDF", "Я"},
        Case{CodePage::ShiftJis, "\x82\xA0", "あ"}, Case{CodePage::Gb2312, "\xD6\xD0", "中"},
        Case{CodePage::Hangeul, "\xC7\xD1", "한"}, Case{CodePage::Big5, "\xA4\xA4", "中"}}) {
    EXPECT_EQ(ToUtf8(c.bytes, c.page), c.utf8);
    EXPECT_EQ(FromUtf8(c.utf8, c.page), c.bytes);
  }
  // One character gives one '?', however many bytes it has in UTF-8.
  EXPECT_EQ(FromUtf8("aあb"), "a?b");
  EXPECT_EQ(AnsiUpper("\xE9t\xE9 \xDF"), "\xC9T\xC9 \xDF");
}

TEST(CodePages, OemAndAnsiTradeTheLettersTheyShare) {
  EXPECT_EQ(AnsiToOem("Jos\xE9 M\xFCller \xF1"), "Jos\x82 M\x81ller \xA4");
  EXPECT_EQ(OemToAnsi("Jos\x82 M\x81ller \xA4"), "Jos\xE9 M\xFCller \xF1");
  // What 437 lacks becomes the nearest letters it has, and only what has none near becomes '?'.
  EXPECT_EQ(AnsiToOem("Jo\xE3o S\xF8ren \xC1vila, \xCD\xF1igo \x8Cuvre \xA4\xB6"),
            "Joao Soren Avila, I\xA4igo OEuvre ??");
  // With Shift-JIS active the pair passes through unchanged.
  SetActiveCodePage(CodePage::ShiftJis);
  EXPECT_EQ(AnsiToOem("\x82\xA0"), "\x82\xA0");
}

TEST(CodePages, TheSecondByteOfAPairIsNeitherLetterNorSeparator) {
  SetActiveCodePage(CodePage::ShiftJis);
  EXPECT_EQ(AnsiUpper("\x83\x61z"), "\x83\x61Z");
  // 0x5C is the backslash, but here it ends a pair, so the name starts after "dir\" and no later.
  EXPECT_EQ(FileNameOf("dir\\\x95\x5C.txt"), "\x95\x5C.txt");
}

TEST(Random, ASeedGivesItsSequence) {
  SeedRandom(1);
  EXPECT_THAT((std::vector{Random(), Random(), Random()}), testing::ElementsAre(41, 18467, 6334));
}

TEST(Random, EveryBitOfTheSeedCounts) {
  const auto firstDraws = [](int64_t seed) {
    SeedRandom(seed);
    return std::vector{Random(), Random(), Random()};
  };
  const std::vector<int> fromOne = firstDraws(1);
  EXPECT_NE(firstDraws(1 + 0x10000), fromOne);
  EXPECT_NE(firstDraws(1 + 0x40000000), fromOne);
  // 0x100000000 sets bit 32, above the 32 bits that count, so the draws are those of seed 1.
  EXPECT_EQ(firstDraws(1 + 0x100000000), fromOne);
}

// Two starts in one second get seeds apart; a test sets them, and the outer setting comes back.
TEST(Random, FreshSeedsDifferUnlessATestSetsThem) {
  std::set<int64_t> seeds;
  for (int start = 0; start < 4; ++start) seeds.insert(FreshSeed());
  EXPECT_GT(seeds.size(), 1u);
  const FakeFreshSeed outer(7, 997);
  EXPECT_EQ(FreshSeed(), 7);
  {
    const FakeFreshSeed inner(1);
    EXPECT_EQ(FreshSeed(), 1);
    EXPECT_EQ(FreshSeed(), 2);
  }
  // The inner setting's draws have not moved the outer one, which gave 7 and goes on by 997.
  EXPECT_EQ(FreshSeed(), 7 + 997);
}

TEST(Passwords, DigestsAreSaltedAndMatchOnlyTheirPassword) {
  const std::string digest = *MakePasswordDigest("secret");
  EXPECT_TRUE(IsPasswordDigest(digest));
  EXPECT_NE(digest, *MakePasswordDigest("secret"));
  EXPECT_TRUE(MatchesPasswordDigest(digest, "secret"));
  EXPECT_FALSE(MatchesPasswordDigest(digest, "Secret"));
}

}  // namespace
}  // namespace sys
