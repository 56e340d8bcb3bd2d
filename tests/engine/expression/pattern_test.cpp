/*
 * Checks the pattern matcher by running tables of pattern, text and expected outcome through one
 * helper. Match compiles the pattern, runs it and describes the outcome as one string, so a fault
 * in the pattern, no match, the matched text and its groups can all be compared alike. Further
 * tests cover pairs of bytes under Shift-JIS and patterns that give a matcher very many ways to
 * try.
 */
#include "engine/expression/pattern.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

// The whole match and each group that took part, "-" without a match, or the pattern's fault.
std::string Match(std::string_view pattern, std::string_view text, TextRules rules = {}) {
  const auto compiled = CompilePattern(pattern, rules);
  if (!compiled) return std::string(compiled.error());
  const std::optional<PatternMatch> match = ExecutePattern(*compiled, text);
  if (!match) return "-";
  std::string described(text.substr(match->start, match->end - match->start));
  for (size_t group = 1; group < kPatternGroups; ++group) {
    // A group that took no part is left out, while one that matched nothing is listed with an
    // empty text, as in "b 1:".
    if (!match->groups[group]) continue;
    described += " " + std::to_string(group) + ":" + std::string(*match->groups[group]);
  }
  return described;
}

struct Case {
  const char* pattern;
  const char* text;
  const char* expected;
};

void ExpectAll(std::initializer_list<Case> cases, TextRules rules = {}) {
  for (const auto& [pattern, text, expected] : cases) {
    EXPECT_EQ(Match(pattern, text, rules), expected) << pattern << " on " << text;
  }
}

TEST(Pattern, FindsTheLeftmostMatchByPreference) {
  // The earliest start wins, and there the first alternative that leads to a match, not the
  // longest: a|ab|abc finds just a. The sign ^ is an anchor wherever it stands, so x^y cannot
  // match its own text.
  ExpectAll({{"", "", ""},
             {"", "x", ""},
             {"ab*", "xabbb", "abbb"},
             {"ab+", "a ab", "ab"},
             {"colou?r", "color", "color"},
             {"A", "a", "-"},
             {"^b", "ab", "-"},
             {"a$", "ba", "a"},
             {"a$", "ab", "-"},
             {"x^y", "x^y", "-"},
             {"$", "ab", ""},
             {"a|ab|abc", "abc", "a"},
             {"x|", "a", ""},
             {".*b", "abab!", "abab"},
             {"a.c", "ac", "-"},
             {"a\\.\\*", "a.*", "a.*"},
             {"a*needle", "aa needl", "-"},
             {"b?c", "ac", "c"}});
}

TEST(Pattern, ReportsGroupsOfTheMatchingPath) {
  // A group keeps its text from an earlier round, so ((a)|b)+ on ab still reports a for group 2.
  // Paths that were given up leave nothing: (ab)*c on abac matches c alone, without the ab tried
  // first.
  ExpectAll({{"(a)*", "aaa", "aaa 1:a"},
             {"(a)|b", "b", "b"},
             {"(a|b)+", "ab", "ab 1:b"},
             {"(a|ab)(c|bcd)", "abcd", "abcd 1:a 2:bcd"},
             {"((a)|b)+", "ab", "ab 1:b 2:a"},
             {"(a*)(a+)", "aaa", "aaa 1:aa 2:a"},
             {"(a*)?b", "b", "b 1:"},
             {"(a)x|ay", "ay", "ay"},
             {"(a+b?)+ac", "aabaac", "aabaac 1:a"},
             {"(ab)*c", "abac", "c"},
             {"()()()()()()()()(a)", "a", "a 1: 2: 3: 4: 5: 6: 7: 8: 9:a"}});
}

TEST(Pattern, KnowsSets) {
  // A ] that comes first and a - at either end stand for themselves. The end of one range can
  // begin the next, so [a-c-e] covers a to e but not the minus sign. Bytes above 0x7F compare as
  // unsigned.
  ExpectAll({{"[a-c]+", "xabcd", "abc"},
             {"[a-a]+", "ab", "a"},
             {"[]a]+", "x]a", "]a"},
             {"[a-]+", "b-a", "-a"},
             {"[-a]+", "b-a", "-a"},
             {"[^]0-9]+", "1ab]", "ab"},
             {"[^a]", "a", "-"},
             {"[a-c-e]+", "-bde", "bde"},
             {"[\xFD-\xFF]", "a\xFF", "\xFF"}});
}

TEST(Pattern, SaysWhatIsWrong) {
  // Ten groups are one too many. A repeated operand must consume something, or the repetition
  // could go round without moving on.
  ExpectAll({{"((((((((((", "", "too many ()"},
             {"a**", "", "nested *?+"},
             {"*a", "", "?+* follows nothing"},
             {"(+a)", "", "?+* follows nothing"},
             {"(a*)*", "", "*+ operand could be empty"},
             {"()+", "", "*+ operand could be empty"},
             {"^*", "", "*+ operand could be empty"},
             {"(a|)+", "", "*+ operand could be empty"},
             {"[z-a]", "", "invalid [] range"},
             {"[abc", "", "unmatched []"},
             {"[]", "", "unmatched []"},
             {"a)", "", "unmatched ()"},
             {"(a", "", "unmatched ()"},
             {"a\\", "", "trailing \\"}});
  // The longest run of plain letters that still compiles; one more is refused.
  EXPECT_EQ(Match(std::string(32'755, 'a'), ""), "-");
  EXPECT_EQ(Match(std::string(32'756, 'a'), ""), "regexp too big");
}

TEST(Pattern, TakesAPairOfBytesForOneCharacter) {
  // The trail bytes 0x5C, 0x7C and 0x5D are also the codes of the backslash, | and ], but have no
  // such meaning inside a pair. A + after a pair repeats both bytes, so the lone 0x7C at the end
  // of the third text is left over.
  ExpectAll({{"^.$", "\x83\x5C", "\x83\x5C"},
             {"\x83\x5C", "a\x83\x5C", "\x83\x5C"},
             {"a\x83\x7C+", "a\x83\x7C\x83\x7C\x7C", "a\x83\x7C\x83\x7C"},
             {"A", "\x83\x41", "-"},
             {".*A", "\x83\x41", "-"},
             {"[\x83\x5D]", "\x83\x5D", "\x83\x5D"},
             {"[\x83\x5D]", "\x83\x41", "-"},
             {"[\x83\x41-z]", "", "invalid [] range"}},
            TextRules(CharsetId::ShiftJis));
}

TEST(Pattern, AnswersHostileResponses) {
  // There is no b in the text, so trying each way to divide the run would take exponential time.
  // The long run would also exhaust the stack of a matcher that recurses for each character.
  for (const size_t length : {254, 60'000}) {
    const std::string response(length, 'a');
    for (const char* pattern : {"(a|aa)+b", "(a+)+b", "((a+)+a*)+[b]", ".*.*.*.*.*.*[b]"}) {
      EXPECT_EQ(Match(pattern, response), "-") << pattern;
    }
    // The single a is preferred in each round, so the last round leaves one a in the group.
    EXPECT_EQ(Match("(a|aa)+b", response + "b"), response + "b 1:a");
  }
}

}  // namespace
}  // namespace krv
