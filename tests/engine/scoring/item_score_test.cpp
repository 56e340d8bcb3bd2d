// The score of one item, by its type and its key.
#include "engine/scoring/item_score.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scoring/raw_range.h"
#include "engine/scoring/typed_answer.h"
#include "tests/support/alerts.h"

namespace krv {
namespace {

// Puts the item in section 0 and on the path with both score flags set; the helpers below only add
// to this.
ItemEntry Keyed(ItemType type, std::vector<std::string> options) {
  ItemEntry item;
  item.type = type;
  item.section = 0;
  item.options = std::move(options);
  item.flags = {ItemFlag::Scored, ItemFlag::Scorable};
  item.flags2 = ItemFlag2::OnPath;
  return item;
}

// Weights pair with options by position, so both lists need the same length.
ItemEntry Weighted(ItemType type, std::vector<std::string> options, std::vector<float> weights) {
  ItemEntry item = Keyed(type, std::move(options));
  item.weights = std::move(weights);
  item.flags.Set(ItemFlag::WeightedComponents);
  return item;
}

// Cuts the flat option list into consecutive slices. Counts {1, 0, 1} give first options 0, 1, 1:
// an empty group takes no option but keeps its place in the response.
ItemEntry Grouped(ItemEntry item, std::vector<int> optionCounts, float unansweredScore) {
  int first = 0;
  for (const int count : optionCounts) {
    item.groups.push_back(
        {.optionCount = count, .firstOption = first, .unansweredScore = unansweredScore});
    first += count;
  }
  item.flags.Set(ItemFlag::AnswerGroups);
  return item;
}

struct ItemScoreTest : testing::Test {
  // Takes the item by reference because scoring also writes flags, markCount and the groups'
  // results into it, which the tests read afterwards.
  float Score(ItemEntry& item, std::optional<std::string> response) {
    item.response = std::move(response);
    EXPECT_TRUE(ScoreItem(test, item).ok()) << alerts.fatalText;
    return item.score;
  }
  // Replaces the test's items with a copy of this one. The 0 passed below is the section that
  // Keyed assigns.
  std::pair<double, double> Range(const ItemEntry& item) {
    test.items = {item};
    const RawRange range = *MaxRawScore(test, 0);
    return {range.lowest, range.highest};
  }

  TestData test;
  test::RecordedAlerts alerts;
};

TEST_F(ItemScoreTest, LettersMatchInAnyCaseAndOrder) {
  for (const int type : {0, 2, 4, 8, 11}) {
    ItemEntry item = Keyed(ItemType(type), {"B"});
    EXPECT_EQ(Score(item, "b"), 1) << type;
    EXPECT_EQ(Score(item, "A"), 0) << type;
    // One letter too many spoils the answer, even though the right one is among them.
    EXPECT_EQ(Score(item, "BA"), 0) << type;
  }
  for (const int type : {1, 3, 9, 12}) {
    ItemEntry item = Keyed(ItemType(type), {"ac"});
    EXPECT_EQ(Score(item, "CA"), 1) << type;
    // "aa" has the right length, but a repeated letter does not stand in for the missing one.
    for (const char* wrong : {"abc", "a", "aa", ""}) EXPECT_EQ(Score(item, wrong), 0) << wrong;
  }
}

TEST_F(ItemScoreTest, WeightAndLimitsApplyToEveryResult) {
  ItemEntry item = Keyed(ItemType::SingleChoice, {"a"});
  item.weight = 4;
  item.noResponseScore = -0.25;
  // The weight applies to the score for no response too: -0.25 * 4 = -1.
  EXPECT_EQ(Score(item, std::nullopt), -1);
  EXPECT_TRUE(item.flags.Has(ItemFlag::NoAnswer));
  item.maxScore = 3;
  item.flags2.Set({ItemFlag2::HasMinScore, ItemFlag2::HasMaxScore});
  // The limits come after the weight: 1 * 4 = 4 is held to 3.
  EXPECT_EQ(Score(item, "a"), 3);
  // The flag describes the latest scoring only, so an answer has to clear it again.
  EXPECT_FALSE(item.flags.Has(ItemFlag::NoAnswer));
  item.weight = -1;
  // The weighted score is -1 and the lower limit lifts it to 0.
  EXPECT_EQ(Score(item, "a"), 0);

  ItemEntry essay = Keyed(ItemType::Essay, {});
  essay.response = "Words.";
  // The result holds false, not an error: an essay gets no score here.
  EXPECT_FALSE(*ScoreItem(test, essay));
}

TEST_F(ItemScoreTest, AScoreFromACommandIsWeightedOnce) {
  ItemEntry item = Keyed(ItemType::SingleChoice, {"a"});
  item.flags2.Set(ItemFlag2::ScoredByCommands);
  item.weight = 2;
  GiveScore(item, 1);
  // The response "x" is not the key, yet the given 1 counts and becomes 1 * 2 = 2.
  EXPECT_EQ(Score(item, "x"), 2);
  // A second scoring must not make it 4. GiveScore marks the score as awaiting its weight, and
  // weighting it uses up that mark.
  EXPECT_EQ(Score(item, "x"), 2);
  GiveScore(item, 2);
  EXPECT_EQ(Score(item, "x"), 4);

  ItemEntry ungiven = item;  // the commands never gave it a score
  ungiven.score = 0;
  ungiven.scoreAwaitsWeight = false;
  ungiven.minScore = 0.5;
  ungiven.flags2.Set(ItemFlag2::HasMinScore);
  // With no given score pending, the limits still apply and raise 0 to 0.5.
  EXPECT_EQ(Score(ungiven, "x"), 0.5);

  GiveScore(item, std::numeric_limits<float>::infinity());
  EXPECT_EQ(ScoreItem(test, item).error(), Message::FloatingPoint);
}

TEST_F(ItemScoreTest, TypedAnswersFollowTheirOptions) {
  using enum AnswerOption;
  const struct {
    sys::Flags<AnswerOption> options;
    const char* response;
    // The position of the matching key counted from 1, or 0 for none.
    int match;
  } cases[] = {{AsStored, "New York", 2},
               {AsStored, "new york", 0},
               {IgnoreCase, "NEW YORK", 2},
               {IgnoreCase, "newyork", 0},
               {{IgnoreCase, RemoveBlanks}, " n ewYork", 2},
               {{IgnoreCase, Patterns}, "Rome", 3},
               {Patterns, "in Paris today", 1},
               {IgnoreCase, "CAF\xC9", 4}};  // the key is in the OEM code page
  for (const auto& [options, response, match] : cases) {
    // "^r.m" acts as an expression only under Patterns, where "Paris" may also match inside a
    // longer response. RemoveBlanks must strip the key as well as the response, or "New York"
    // could not match " n ewYork".
    ItemEntry item = Keyed(ItemType::TypedText, {"Paris", "New York", "^r.m", "caf\x82"});
    item.answerOptions = options;
    EXPECT_EQ(Score(item, response), match != 0) << response;
    EXPECT_EQ(item.markCount, match) << response;
  }

  ItemEntry item = Weighted(ItemType::TypedText, {"best", "fair"}, {3, 1});
  item.noMatchScore = -2;
  // A weighted match scores the weight of its own option, here 1 for "fair"; noMatchScore takes
  // over when nothing matches.
  EXPECT_EQ(Score(item, "fair"), 1);
  EXPECT_EQ(Score(item, "poor"), -2);
}

TEST_F(ItemScoreTest, RulesRewriteTheResponse) {
  const struct {
    RewriteRule rule;
    const char* response;
    const char* rewritten;
  } cases[] = {{{"colour", "color"}, "my colour colour", "my color color"},
               {{"^ ", ""}, "  a b", " a b"},
               {{"[^a]", "-"}, "bab", "-a-"},
               {{"\\$", "S"}, "$$", "SS"},
               {{"[0-9]+", "<&>"}, "a12b3", "a<12>b<3>"},
               {{"(a)|(b)", "\\2\\&"}, "ab", "&b&"},
               {{"x*", "-"}, "ab", "-ab"}};
  for (const auto& [rule, response, rewritten] : cases) {
    // In a replacement, & is the whole match, \2 the second group and \& a plain ampersand. For
    // "ab" the first match leaves \2 empty and gives "&", the second gives "b&". "^ " removes one
    // blank only, as the anchor does not match again after a replacement, and "x*" replaces its
    // empty match once, at the start.
    EXPECT_EQ(*MatchPatternAnswer({}, {&rule, 1}, false, response), rewritten) << rule.pattern;
  }

  ItemEntry item = Keyed(ItemType::SingleChoice, {"a"});
  item.answerOptions = AnswerOption::IgnoreCase;
  item.pairs = {{"Z", "B"}, {"x", "A"}};
  // The second pair turns "X" into "A", which then matches the key "a"; the pairs are applied
  // before the key is compared.
  EXPECT_EQ(Score(item, "X"), 1);
  item.pairs = {{"x", std::string(4096, 'y')}};
  EXPECT_EQ(ScoreItem(test, item).error(), Message::SubstitutionTooLong);
  item.pairs = {{"(x", ""}};
  EXPECT_EQ(ScoreItem(test, item).error(), Message::BadPattern);
  // The alert quotes the bad pattern "(x" in parentheses of its own, hence the doubled one.
  EXPECT_TRUE(alerts.fatalText.ends_with("((x)"));
}

TEST_F(ItemScoreTest, KeyedGroupsShareTheItem) {
  ItemEntry item = Grouped(Keyed(ItemType::SingleChoice, {"a", "b"}), {1, 0, 1}, -0.125);
  item.weight = 4;
  // The weight is shared by the groups that have options: 4 / 2 = 2 for each. The middle group has
  // none, so its "z" neither earns nor costs anything.
  EXPECT_EQ(Score(item, "A;z;B"), 4);
  EXPECT_EQ(item.groups[0].resultScore, 2);
  EXPECT_EQ(Score(item, "c;;b"), 2);
  EXPECT_EQ(item.groups[0].resultScore, 0);
  // The unanswered first group gives -0.125 * 4 = -0.5 and the last one 2.
  EXPECT_EQ(Score(item, ";;b"), 1.5);
  // Two groups at -0.5 make -1; the empty group adds no penalty of its own.
  EXPECT_EQ(Score(item, std::nullopt), -1);
  // A missing response is replaced by one with an empty part for each group.
  EXPECT_EQ(item.response, ";;");
  EXPECT_TRUE(item.flags.Has(ItemFlag::NoAnswer));

  // Option 2 lies beyond the two options, so the slice is refused instead of being read out of
  // bounds.
  item.groups[2].firstOption = 2;
  EXPECT_EQ(ScoreItem(test, item).error(), Message::InternalError);
}

TEST_F(ItemScoreTest, WeightedOptionsCombine) {
  ItemEntry single = Weighted(ItemType::SingleChoice, {"A", "B"}, {2, -1});
  single.noResponseScore = 0.5;
  EXPECT_EQ(Score(single, "b"), -1);
  // With weights, an answer that matches no option gets the score for no response.
  EXPECT_EQ(Score(single, "c"), 0.5);

  ItemEntry letters = Weighted(ItemType::MultipleHotArea, {"A", "B", "C"}, {2, -1, 4});
  // Repeats add up unless they are dropped: 2 - 1 + 2 = 3 here, and 2 - 1 = 1 below.
  EXPECT_EQ(Score(letters, "ABA"), 3);
  letters.answerOptions = AnswerOption::DropRepeats;
  EXPECT_EQ(Score(letters, "ABA"), 1);
  letters.combinationMode = CombinationMode::Maximum;
  // The maximum runs over the chosen letters only, so a lone negative weight is not lifted to 0.
  EXPECT_EQ(Score(letters, "B"), -1);
  EXPECT_EQ(Score(letters, "AB"), 2);
  letters.combinationMode = CombinationMode::Minimum;
  EXPECT_EQ(Score(letters, "AC"), 2);

  ItemEntry groups =
      Grouped(Weighted(ItemType::SingleChoice, {"a", "b", "a", "c"}, {1, 2, 4, 8}), {2, 2}, -0.5);
  groups.weight = 2;
  // Letters are looked up within their own group: (2 + 4) * 2 = 12, the second "a" being worth 4.
  EXPECT_EQ(Score(groups, "b;a"), 12);
  EXPECT_EQ(groups.groups[1].resultScore, 8);
  // The first group is unanswered, -0.5 * 2 = -1. The second is answered, but "b" is not among its
  // options, so it gives 0 and not the penalty.
  EXPECT_EQ(Score(groups, ";b"), -1);
  EXPECT_EQ(groups.groups[1].resultScore, 0);
  // Both groups unanswered give -1 each; the best options give (2 + 8) * 2 = 20.
  EXPECT_EQ(Range(groups), std::pair(-2.0, 20.0));
}

TEST_F(ItemScoreTest, TheRawRangeIsWhatCanBeReached) {
  ItemEntry keyed = Keyed(ItemType::SingleChoice, {"a"});
  keyed.weight = 3;
  keyed.noResponseScore = -1;
  EXPECT_EQ(Range(keyed), std::pair(-1.0, 3.0));

  ItemEntry letters = Weighted(ItemType::MultipleChoice, {"a", "b", "c"}, {-1, 3, -2});
  // With a free number of answers the lowest sum takes just the negative weights, -1 - 2, and the
  // highest just the positive one.
  EXPECT_EQ(Range(letters), std::pair(-3.0, 3.0));
  letters.minAnswers = letters.maxAnswers = 2;
  // Exactly two answers force a negative weight into the best sum: 3 - 1 = 2.
  EXPECT_EQ(Range(letters), std::pair(-3.0, 2.0));
  letters.combinationMode = CombinationMode::Maximum;
  // The worst pair is -1 and -2, whose maximum is -1.
  EXPECT_EQ(Range(letters), std::pair(-1.0, 3.0));
  letters.combinationMode = CombinationMode::Minimum;
  EXPECT_EQ(Range(letters), std::pair(-2.0, 0.0));
}

}  // namespace
}  // namespace krv
