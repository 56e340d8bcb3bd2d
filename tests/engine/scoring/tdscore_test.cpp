// Section and test scores. The expected ones are worked out by hand.
#include "engine/scoring/tdscore.h"

#include <gtest/gtest.h>

#include "samples/builder/candidate.h"
#include "tests/support/alerts.h"

namespace krv {
namespace {

using enum Property;
using samples::List;

struct ScoreTestTest : testing::Test {
  // One character for each item: 'A' is right, 'B' is wrong and '-' is skipped.
  Status Answer(std::string_view answers) {
    // The sample is opened on the first call only. Later changes to the builder do not reach the
    // test, so the cases edit the test data directly from then on.
    if (test.items.empty()) test = samples::OpenSample(file);
    for (size_t i = 0; i < answers.size(); ++i) {
      // A '-' or a string that ends early leaves an item's response as it was. That is why
      // Score("") scores the earlier answers again under changed settings.
      if (answers[i] != '-') test.items[i].response = answers.substr(i, 1);
    }
    return ScoreTest(test, {}, {.rescore = true, .prune = true});
  }
  double Score(std::string_view answers) {
    EXPECT_TRUE(Answer(answers).ok()) << alerts.fatalText;
    return test.results.score;
  }

  samples::TestFile file;
  samples::TestBuilder& main = file.Test();
  TestData test;
  test::RecordedAlerts alerts;
};

TEST_F(ScoreTestTest, TheScoreRulePoolsTheItemsAndTheOthersAverageTheSections) {
  main.PassScore(66);
  main.Section("One").Choices("A", 4);
  main.Section("Two").Choices("B", 2);
  // Four of the six items are right, 66.67%, which is cut to 66 and just passes. Section One has 3
  // of 4 and section Two 1 of 2.
  EXPECT_EQ(Score("AAABA-"), 66);
  EXPECT_EQ(test.results.grade, ResultGrade::Pass);
  EXPECT_EQ(test.results.correctItems, 4);
  EXPECT_EQ(test.results.unansweredItems, 1);
  EXPECT_EQ(test.sections[0].score, 75);
  EXPECT_EQ(test.sections[1].grade, ResultGrade::Fail);

  test.settings.passRule.kind = PassRuleKind::EverySection;
  // The sections' mean is (75 + 50) / 2 = 62.5, which comes out as 63. Without rounding, below, it
  // stays 62.5.
  EXPECT_EQ(Score(""), 63);
  EXPECT_EQ(test.results.grade, ResultGrade::Fail);
  // One passed section is enough now, and section One provides it.
  test.settings.passRule = {.kind = PassRuleKind::SectionCount, .count = 1};
  test.settings.rounding = Rounding::None;
  EXPECT_EQ(Score(""), 62.5);
  EXPECT_EQ(test.results.grade, ResultGrade::Pass);

  // The expression decides in place of the pass rule, which would still give a pass.
  test.settings.passExpression = "1 > 2";
  Score("");
  EXPECT_EQ(test.results.grade, ResultGrade::Fail);
  test.settings.passExpression = "(1";
  EXPECT_EQ(Answer("").error(), Message::ReportHandlerError);
  test.settings.graded = false;
  Score("");
  // An ungraded test does not evaluate the expression, so the broken one left in the settings does
  // no harm.
  EXPECT_EQ(test.results.grade, ResultGrade::Taken);
}

// Percentages that are whole in exact arithmetic can fall just short in floating point: 0.29 * 100
// is 28.999999999999996, which plain truncation would turn into 28.
TEST_F(ScoreTestTest, NoWholePercentageIsRoundedDown) {
  main.Section("All").Choices("Q", 100);
  for (int right = 0; right <= 100; ++right) {
    ASSERT_EQ(Score(std::string(right, 'A')), right);
    ASSERT_EQ(test.sections[0].score, right);
  }
}

TEST_F(ScoreTestTest, TheRawCutLandsOnThePassScore) {
  main.Set(TestRange, 200, 800).PassScore(700).Set(RawCut, 6).Set(RawMaximum, 10);
  main.Section("All").Choices("Q", 10);
  // One line through the cut (6, 700) and the maximum (10, 800) serves scores below the cut too:
  // 25 points an item, so 700 - 25 = 675.
  EXPECT_EQ(Score("AAAAA"), 675);
  EXPECT_EQ(test.results.grade, ResultGrade::Fail);
  EXPECT_EQ(Score("AAAAAA"), 700);
  EXPECT_EQ(test.results.grade, ResultGrade::Pass);
  EXPECT_EQ(Score("AAAAAAAAAA"), 800);
}

TEST_F(ScoreTestTest, AConversionTableIsEnteredWithTheRawEquivalent) {
  main.Set(RawMaximum, 12).Set(ScoreConversion, List{0.0, 200.0, 6.0, 300.0, 10.0, 400.0});
  main.Section("All").Set(ScoreConversion, List{0.0, 1.0, 4.0, 2.0}).Choices("Q", 4);
  // One right of four is 3 on the raw scale of 12. That lies between the entries for 0 and 6 and
  // takes the lower one, without interpolation.
  EXPECT_EQ(Score("A"), 200);
  EXPECT_EQ(test.sections[0].score, 1);
  // Two of four are 6 on that scale, exactly the second entry. The section's score changes to 2 as
  // well, though two items alone would not reach its entry for 4.
  EXPECT_EQ(Score("AA"), 300);
  EXPECT_EQ(test.sections[0].score, 2);
  // The raw equivalent is 12, and values past the last entry keep its score.
  EXPECT_EQ(Score("AAAA"), 400);
}

TEST_F(ScoreTestTest, StandardScoresAreEquatedToTheOtherTest) {
  file.Test("Norm").Set(Mean, 70).Set(StandardDeviation, 5);
  main.Set(Mean, 55).Set(StandardDeviation, 10).Set(StandardScoreTest, "Norm");
  main.Section("All").Choices("Q", 4);
  // 75% is (75 - 55) / 10 = 2 deviations up, and 70 + 2 * 5 = 80 on the other test.
  EXPECT_EQ(Score("AAAB"), 80);  // two deviations above the mean
}

TEST_F(ScoreTestTest, RawScoresAreMappedByTheRangeThatIsKnown) {
  main.Set(Property::ScoringMethod, 1).Set(RawMaximum, 20).Set(SectionRange, 0, 50);
  // Each section can reach 4 raw points, 3 for its first item and 1 for its second, so the
  // sections differ only in what they state about their range.
  const auto add = [&](const std::string& name) -> samples::ListBuilder& {
    samples::ListBuilder& section = main.Section(name);
    section.Choice(name + "1", "?", {"a", "b"}, "A").Set(Weight, 3);
    section.Choice(name + "2", "?", {"a", "b"}, "A");
    return section;
  };
  add("Reachable");
  add("Stated").Set(RawMinimum, 1).Set(RawMaximum, 11);
  add("Cut").Set(RawCut, 3).Set(RawMaximum, 4).Set(OldPassRule, 0, 40);
  EXPECT_EQ(Score("ABABAB"), 45);  // 9 of 20
  EXPECT_EQ(test.results.rawScore, 9);
  // Nothing is stated, so the range comes from the items: 3 / 4 * 50 = 37.5, cut to 37.
  EXPECT_EQ(test.sections[0].score, 37);  // 3 of 4
  // The stated minimum is taken off first: (3 - 1) / (11 - 1) * 50 = 10.
  EXPECT_EQ(test.sections[1].score, 10);  // 2 of 10
  // A raw score equal to the cut lands on the section's pass score, 40.
  EXPECT_EQ(test.sections[2].score, 40);

  // Minimum and maximum are now both 1, and a range without width must give an error and not a
  // division by zero.
  test.sections[1].scale.rawMaximum = 1;
  EXPECT_EQ(Answer("").error(), Message::FloatingPoint);
}

TEST_F(ScoreTestTest, ItemsCountInFurtherSectionsWhileTheyAreOnThePath) {
  samples::ListBuilder& section = main.Section("Own");
  section.Choice("Q1", "?", {"a", "b"}, "A").Set(SectionRefs, List{"Skill"});
  section.Choice("Q2", "?", {"a", "b"}, "A").Set(SectionRefs, List{"Skill"});
  main.Section("Skill").Set(Property::SectionKind, 3);
  Score("AB");
  EXPECT_EQ(test.sections[1].score, 50);
  // The two items also count in "Skill", but the test counts them once.
  EXPECT_EQ(test.results.countedItems, 2);

  test.items[0].flags2.Clear(ItemFlag2::OnPath);
  ASSERT_TRUE(ScoreTest(test, {}, {}).ok());
  // With Q1 off the path only the wrong Q2 is left in "Skill".
  EXPECT_EQ(test.sections[1].rawScore, 0);
}

TEST_F(ScoreTestTest, AnEmptySectionCountsAgainOnceItHasItems) {
  main.Set(Property::PassRule, 1);
  main.Section("One").Choices("A", 1);
  main.Section("Two").Choices("B", 1);
  Score("AB");
  test.items[1].flags2.Clear(ItemFlag2::OnPath);
  ASSERT_TRUE(ScoreTest(test, {}, {}).ok());
  EXPECT_FALSE(test.sections[1].entered);
  // A section without counted items is left out of the mean altogether; taken as 0 it would halve
  // the score.
  EXPECT_EQ(test.results.score, 100);
  test.items[1].flags2.Set(ItemFlag2::OnPath);
  // This works because the scoring above did not prune, so the item is still at index 1. The mean
  // is (100 + 0) / 2.
  EXPECT_EQ(Score(""), 50);
}

TEST_F(ScoreTestTest, PruningClosesUpTheNumbers) {
  samples::ListBuilder& section = main.Section("All");
  section.Information("Note", "Read this.");
  section.Choices("Q", 3);
  Score("-AAA");
  for (const int off : {0, 1, 2}) test.items[off].flags2.Clear(ItemFlag2::OnPath);
  // An item off the path stays if the candidate has seen it. Here the note and Q1 go, while Q2
  // stays and loses its response.
  test.items[2].flags.Set(ItemFlag::Seen);
  Score("");
  ASSERT_EQ(test.itemCount(), 2);
  EXPECT_EQ(test.items[0].response, std::nullopt);
  // Numbers are given out afresh after pruning, so Q3 moves up to 2.
  EXPECT_EQ(test.items[1].number, 2);
  EXPECT_EQ(test.itemNumberCounter, 2);
  EXPECT_EQ(test.results.countedItems, 1);
}

TEST_F(ScoreTestTest, ItemResponseScoresMapTheAbilityAndDoNotDrift) {
  main.Set(Property::ScoringMethod, 2).Set(StandardDeviation, 1).Set(AbilityBound, 2);
  main.Section("All").Set(StandardDeviation, 1).Choices("Q", 1);
  file.Object(td::kAdaptParam, "Q1").Float(1).Float(0).Float(0);
  // The second round would differ if the estimate started from the first one's result instead of
  // from the prior.
  for (int time = 0; time < 2; ++time) {
    // (0.506 + 2) / 4 = 62.65%, cut to 62.
    EXPECT_EQ(Score("A"), 62);  // an ability of 0.506 between -2 and 2
    EXPECT_EQ(test.sections[0].score, 62);
  }
  // Parameters are found by the item's name, so a renamed item has none, and that is an error.
  test.items[0].name = "Other";
  EXPECT_EQ(Answer("").error(), Message::CannotReadItemParameters);
}

}  // namespace
}  // namespace krv
