// Control codes, word breaks and button references: what needs no surface.
#include <gmock/gmock.h>

#include "platform/system/resources.h"
#include "render/text/krvrefbn.h"
#include "render/text/word_break.h"
#include "samples/builder/display/formatted_text.h"
#include "tests/support/alerts.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using namespace std::literals;
using samples::Text;
using testing::ElementsAre;

// Under these rules a lead byte such as \x82 takes the next byte with it, whatever that byte would
// mean alone.
const TextRules kShiftJis(CharsetId::ShiftJis);

// For the rest of the test, the only resources.
void UseResources(std::span<const sys::StringResource> strings,
                  std::span<const sys::DataResource> data = {}) {
  // Both are static because the module works from a pointer to the table after this function has
  // returned. Each call assigns the table as a whole, so nothing from an earlier call remains.
  static sys::ResourceTable table;
  static const sys::ResourceTable* const tables[] = {&table};
  table = {.strings = strings, .data = data};
  sys::SetResources(sys::ResourceModule(tables));
}

TEST(FormatCodes, AStepPassesOneCharacterOrOneCodeWithItsArguments) {
  // The second value is the index after the step, or none where there is nothing to step over: at
  // the end, at a zero byte or at an invalid code. Two tab stops take 3 + 2 * 3 = 9 bytes.
  // Arguments cut off by the end of the text are not invalid: the step then goes to the end, as
  // with the 10 bytes of the unclosed name.
  const std::pair<std::string, std::optional<size_t>> cases[] = {
      {"\x82\xA0x", 2},
      {"\x04\x00x"s, 2},
      {"\x0C\x00\x0Ax"s, 3},
      {"\x12\x05\x01x", 3},
      {"\x12\x0Ax", 2},
      {"\x12\x25\x00\x01x"s, 4},
      {Text().Tabs({{10}, {0}}).Add("x").data(), 9},
      {Text().Picture("abc", 0, {}).Add("x").data(), 24},
      {Text().Header(Text("a").Colour(19)).data(), 5},
      {"\x12\x32unclosed", 10},
      {"\x12\x2B\xFFshort", 8},
      {"\x0C\x01", 2},
      {"", {}},
      {"\0x"s, {}},
      {"\x19", {}},
      {"\x12", {}},
      {"\x12\x12\x02", {}},
      {"\x12\x2Dxx", {}},
      {"\x12\x38xx", {}},
  };
  for (const auto& [text, next] : cases) {
    EXPECT_EQ(StepFormattedText(text, 0, kShiftJis), next) << testing::PrintToString(text);
  }
}

// Collects the stretches between possible breaks until the search no longer advances. Text after
// that point is left out: "x\ty" gives "x" alone, as the search stops at the tab.
std::vector<std::string> Pieces(const std::string& text, const WordBreakRules& breaks,
                                const TextRules& rules = {}) {
  std::vector<std::string> pieces;
  for (size_t at = 0, end; (end = FindLineBreak(text, at, breaks, rules)) > at; at = end) {
    pieces.push_back(text.substr(at, end - at));
  }
  return pieces;
}

TEST(WordBreaks, EnglishBreaksAtBlanksAndPictures) {
  const WordBreakRules english = *LoadWordBreakRules();
  // The blank in the picture's name must not count as a break, and neither must the one after
  // \x04, which is that code's argument. Blanks open the next piece instead of closing the last.
  const std::string picture = Text().Picture("a b", 0, {}).data();
  EXPECT_THAT(Pieces("end.(note  a\x04 \x14z" + picture + "x\ty", english),
              ElementsAre("end.(note", "  a\x04 \x14z", picture, "x"));
  EXPECT_THAT(Pieces("\x82\xA0\x82\xA2", english, kShiftJis), testing::SizeIs(1));
}

TEST(WordBreaks, TheNoBreakListsKeepPunctuationWithItsWord) {
  // No piece may end with a character of string 40 or begin with one of string 41, so "end.(note"
  // can break only between the two marks.
  static constexpr sys::StringResource kStrings[] = {
      {77, "1"}, {40, "(\x81\x75"}, {41, ".\x81\x42"}};
  UseResources(kStrings);
  const WordBreakRules rules = *LoadWordBreakRules();
  EXPECT_THAT(Pieces("end.(note", rules), ElementsAre("end.", "(note"));
  // The code \x02 does not separate the opening bracket from the character it belongs to.
  EXPECT_THAT(Pieces("\x82\xA0\x82\xA2\x81\x42\x81\x75\x02\x82\xA4\x82\xA6", rules, kShiftJis),
              ElementsAre("\x82\xA0", "\x82\xA2\x81\x42", "\x81\x75\x02\x82\xA4", "\x82\xA6"));
  const std::string picture = Text().Picture("p", 0, {}).data();
  // A blank still allows a break after "(", which is why that bracket stands alone.
  EXPECT_THAT(Pieces("(" + picture + ".( a", rules), ElementsAre("(" + picture + ".", "(", " a"));
}

TEST(WordBreaks, ALanguageLibraryDecidesAlone) {
  static constexpr sys::StringResource kStrings[] = {{77, "0"}, {197, "1"}};
  UseResources(kStrings);
  const auto library =
      sys::Library::Load(test::BuildFile("tests/render/text/language/breaker.dll"));
  ASSERT_TRUE(library);
  // The library moves by the step function it is given, so it never looks at the hyphen after
  // \x04, an argument. Blanks no longer count: "a b-" is one piece.
  EXPECT_THAT(Pieces("a b-c\x04-d-e\x0C", *LoadWordBreakRules(*library)),
              ElementsAre("a b-", "c\x04-d-", "e\x0C"));

  test::RecordedAlerts alerts;
  // The strings still ask for a library, and this call brings none.
  EXPECT_EQ(LoadWordBreakRules().error(), Message::InternalError);
}

TEST(WordBreaks, MissingStringsAreFatal) {
  test::RecordedAlerts alerts;
  UseResources({});
  EXPECT_EQ(LoadWordBreakRules().error(), Message::InternalError);
  // String 41 is left out and the message text 10098 is there, so the alert must name the missing
  // number.
  static constexpr sys::StringResource kStrings[] = {{77, "1"}, {40, "("}, {10098, "No %d"}};
  UseResources(kStrings);
  EXPECT_FALSE(LoadWordBreakRules());
  EXPECT_EQ(alerts.fatalText, "No 41");
}

TEST(ButtonReferences, KnownNamesAreReplacedAndAllElseStays) {
  // An empty second value means the text stays as it is. Case and blanks within a name do not
  // matter. Codes inside a reference are kept and put after its replacement, and the ">" following
  // \x04 is an argument, not a closing bracket. The backslash after \x95 is a trail byte and
  // therefore escapes nothing.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Press <<ItemNextKey>> now.", "Press ALT+N now."},
      {"< < itemreviewNAME > ><<TaskSwitchKey>><<AltKey>>", "Item ReviewALT+TABALT"},
      {"<\\<EscKey>>", "<<EscKey>>"},
      {"<\x02<Esc\x04>Key>\x07>!", "ESC\x02\x04>\x07!"},
      {"a < <<Spacebar>>", {}},
      {"\\<<EscKey>>", {}},
      {"<\\<Nothing>> <<Nothing>> <<EscKey> 1 < 2 <<Esc\nKey>> <", {}},
      {"\x04<<EscKey>>", {}},
      {"a\0<<EscKey>>"sv, "a\0ESC"sv},
      {"\x95\\<<EscKey>>", "\x95\\ESC"},
  };
  ButtonReferences references;
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(*references.ExpandButtonRefs(text, kShiftJis), expected.empty() ? text : expected);
  }
}

TEST(ButtonReferences, EveryShippedNameIsFound) {
  ButtonReferences references;
  // Each entry of the included list becomes two checks. count goes up once per entry, so the
  // numbers must run from 109 without a gap or a change of order, up to 185.
  int count = 0;
#define BUTTON_REF(name, number, text)                                \
  EXPECT_EQ(*references.ExpandButtonRefs("<<" #name ">>", {}), text); \
  EXPECT_EQ(number, 109 + count++);
#include "resources/strings/button_refs.def"
#undef BUTTON_REF
  EXPECT_EQ(count, 77);
}

TEST(ButtonReferences, AFaultyLanguageLibraryIsFatal) {
  test::RecordedAlerts alerts;
  // A new ButtonReferences for each call keeps names read from earlier data out of the result.
  const auto failure = [](std::span<const sys::DataResource> data) {
    UseResources({}, data);
    return ButtonReferences().ExpandButtonRefs("<<Key>>", {}).error();
  };
  EXPECT_EQ(failure({}), Message::NotFound);
  const sys::DataResource longName[] = {
      {"refTDButtons", "ThirtyTwoLettersAreOneTooManyNow\0\1\0"sv}};
  EXPECT_EQ(failure(longName), Message::InternalError);
  // The entry is well formed, but UseResources was given no strings, so the number after the name
  // leads to nothing.
  const sys::DataResource noString[] = {{"refTDButtons", "Key\0\1\0"sv}};
  EXPECT_EQ(failure(noString), Message::StringMissing);
}

}  // namespace
}  // namespace krv
