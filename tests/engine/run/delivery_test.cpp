// Each kind of test from its opening to its results.
#include <map>
#include <set>
#include <vector>

#include "engine/run/item_draw.h"
#include "engine/run/work_files.h"
#include "engine/run/xtdwrtre.h"
#include "platform/system/directory.h"
#include "samples/builder/test_file.h"
#include "tests/engine/run/sitting.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using enum Property;
using samples::List;
using namespace std::chrono_literals;

using Delivery = RunTest;

// One sitting covers the whole results file: the settings of the run, the published fields, the
// times, the counts and a line for each item.
TEST_F(Delivery, AFixedTestLeavesItsResultsAndNothingElse) {
  MakeFixed();
  Publish({{"lastname", "Byron"}, {"series", "7"}});
  Sitting sitting;
  sitting.run.options.language = "fra";
  ASSERT_OK(sitting.Start());
  // The clock moves only while the first item is on the screen, so Q1 gets all 37 seconds and the
  // others 0.
  clock.Advance(37s);
  // The answer for City holds what the file must escape: a line break, quotes, a backslash and a
  // control character. The byte 0xE9 goes into the file as it is.
  ASSERT_OK(sitting.Take({{"Q2", ""}, {"City", "a\n\"b\"\\\x01\xE9"}, {"Match", "A;D;F"}}));
  // Match earns only a third of a point but counts as correct along with Q1. City scores 0 and is
  // incorrect, and the empty Q2 is skipped. Two of four give the score of 50.
  EXPECT_EQ(test::ReadFile("ada.rsl"),
            "[TestResults]\r\nVersion=1\r\nTitle=Sample test\r\nResourceFile=exam\r\n"
            "ResourceVersion=1\r\nTestName=Main\r\nTestVersion=0\r\nseries=7\r\nLanguage=fra\r\n"
            "StartTime=03/04/101 09:30:00\r\nEndTime=03/04/101 09:30:37\r\nTimeUsed=37\r\n"
            "Grade=Pass\r\nScore=50\r\nlastname=Byron\r\ninvoice=42\r\n"
            "Correct=2\r\nIncorrect=1\r\nSkipped=1\r\n[ItemData]\r\nNitems=4\r\n"
            "Q1=2,s,\"A\",1,37\r\nQ2=1,s,\"\",0,0\r\n"
            "City=2,f,\"0*a\\n\\\"b\\\"\\\\\\x01\xE9\",0,0\r\nMatch=2,s,\"A;D;F\",0.3333333,0\r\n");
  EXPECT_EQ(sys::FindFiles("*.*").size(), 3u);
}

TEST_F(Delivery, RecordsReplaceOrFollowEachOther) {
  samples::ListBuilder& section = main.Section("All");
  section.Item("Old1", ItemType::OldSingleChoice).Keys({"A"});
  section.Item("Old2", ItemType::OldMultipleChoice).Keys({"AB"});
  section.Item("Old3", ItemType::OldInformation).Keys({"A"}).Set(AnswerFlags, AnswerFlag::Hidden);
  // Both rounds take the same steps; they differ only in whether AppendResults is published.
  for (const bool append : {false, true}) {
    Publish({{append ? "AppendResults" : "other", ""}});
    // Empties the results file, so that nothing from the first round is read in the second.
    test::WriteFile("ada.rsl", "");
    Sitting sitting;
    ASSERT_OK(sitting.Start());
    ASSERT_OK(WriteResultsFile(sitting.run, ResultsRecord::Intermediate));
    // Only the start has happened, so these items have no response yet. The hidden Old3 still gets
    // a line in this record, but the final record ends with Old2.
    EXPECT_EQ(Result("Old2"), "0,m,\"\",0,0");
    EXPECT_EQ(Result("Old3"), "0,u,\"\",0,0");
    ASSERT_OK(sitting.Take({}));
    // With appending, the intermediate record stays in front of the final one and its grade is the
    // one found. Without it, the final record has replaced the first.
    EXPECT_EQ(Result("Grade"), append ? "Unfinished" : "Pass");
    // The final record is the last thing in the file either way. Old2 has the key AB, so the
    // answer A alone scores 0.
    EXPECT_TRUE(
        test::ReadFile("ada.rsl").ends_with("Old1=2,s,\"A\",1,0\r\nOld2=2,m,\"A\",0,0\r\n"));
  }
}

TEST_F(Delivery, TheScoreOfASectionChoosesTheNext) {
  MakeRouted();
  Publish();
  const struct {
    Answers answers;
    const char* shown;
    // Items not named in the answers are answered with A, which is right. One wrong answer among
    // the four shown gives 75, two give 50.
    const char* score;
  } cases[] = {{{{"H2", "B"}}, "S1 S2 H1 H2 ", "75"},  // on a threshold
               {{{"S1", "B"}, {"E1", "B"}}, "S1 S2 E1 E2 ", "50"},
               {{{"S1", "B"}, {"S2", "B"}}, "S1 S2 E1 E2 ", "50"}};  // below the first
  for (const auto& [answers, shown, score] : cases) {
    Sitting sitting;
    ASSERT_OK(sitting.Take(answers));
    EXPECT_EQ(sitting.shown, shown);
    EXPECT_EQ(Result("Score"), score);
    // Only the items of the route that was taken count, not those of the section that was passed
    // over.
    EXPECT_EQ(Result("Nitems"), "4");
  }
}

TEST_F(Delivery, ReviewStaysOnTheRouteAndATimeOutCountsItsSection) {
  MakeRouted();
  Publish();
  Sitting sitting;
  ASSERT_OK(sitting.Start());
  // Answers S1, S2 and H1, which leads into the H section and leaves H2 as the only open item on
  // the route.
  for (int answered = 0; answered < 3; ++answered) ASSERT_OK(sitting.Answer("A"));
  sitting.run.MoveTo(0);
  // The search goes from item 0 to H2 at index 5. It must pass over the items of the other route,
  // which are also unanswered but will never be shown.
  EXPECT_EQ(
      *FindNextItem(sitting.run, Direction::Forward, DeliveryState::DELIVERY_REVIEW_INCOMPLETE), 5);
  ASSERT_OK(sitting.Finish());
  // H2 was never answered, yet it counts in the score of its section: 3 right of 4 is 75.
  EXPECT_EQ(Result("Score"), "75");
}

TEST_F(Delivery, TheFirstSectionIsDrawnOnceAndKeptOverARestart) {
  main.Set(SectionRoutes, 2);
  for (const char* name : {"P", "Q"}) {
    // Both sections are in route group 1, so one of them is drawn as the first. Their only row
    // names no section to follow.
    main.Set(RouteGroup, 1).Set(RouteRows, List{0.0, 1});
    main.Section(name).Choices(name, 2);
  }
  Publish();
  std::set<std::string> forms;
  for (int take = 0; take < 12; ++take) {
    Sitting first;
    ASSERT_OK(first.Start());
    clock.Advance(1001s);
    // The first sitting is still unfinished here, so the second one picks up its work. With 1001
    // seconds gone by, it must still show the section that was drawn before.
    Sitting second;
    ASSERT_OK(second.Take({}));
    EXPECT_TRUE(second.shown.starts_with(first.shown));
    EXPECT_EQ(Result("Score"), "100");
    forms.insert(second.shown);
  }
  // If both sections are equally likely, 12 takes miss one of them with a chance of 2 in 4096.
  EXPECT_EQ(forms, (std::set<std::string>{"P1 P2 ", "Q1 Q2 "}));
}

TEST_F(Delivery, RulesBranchOnAnswers) {
  MakeRuleDriven();
  Publish();
  // B is wrong on R1 and right on the two items after it: 2 of 3 is 66.67, shown as 66. C ends the
  // test after R1 with nothing right.
  for (const auto& [answer, shown, score] :
       {std::tuple{"A", "R1 R3 R2 L1 ", "100"}, {"B", "R1 R4 L1 ", "66"}, {"C", "R1 ", "0"}}) {
    Sitting sitting;
    ASSERT_OK(sitting.Take({{"R1", answer}}));
    EXPECT_EQ(sitting.shown, shown);
    EXPECT_EQ(Result("Score"), score);
  }
}

TEST_F(Delivery, AChangedAnswerTakesItsBranchOffThePath) {
  MakeRuleDriven();
  Publish();
  Sitting sitting;
  ASSERT_OK(sitting.Start());
  ASSERT_OK(sitting.Answer("B"));
  // R4 is on the screen now. It is answered correctly and left backwards, so R1 can be changed
  // from B to A.
  ASSERT_OK(sitting.Answer("A", Direction::Back));
  ASSERT_OK(sitting.Answer("A"));
  ASSERT_OK(sitting.Answer("A"));
  // R3 comes after R2 in the table, and before it on the path.
  ASSERT_OK(MarkItemsOnPath(sitting.run, sitting.run.currentItem));
  ASSERT_OK(sitting.Take({}));
  EXPECT_EQ(sitting.shown, "R1 R4 R1 R3 R2 L1 ");
  // R4 was shown and scored, but the new answer to R1 took it off the path. Its line has lost the
  // response, and it is missing from the four correct answers, which are R1, R3, R2 and L1.
  EXPECT_EQ(Result("R4"), "1,s,\"\",1,0");
  EXPECT_EQ(Result("Correct"), "4");
}

TEST_F(Delivery, RulesThatGoRoundInACircleAreRefused) {
  // Puts a rule-driven section with one item into a test of its own, so that one file holds all
  // the faulty tests. The calls below add the rules.
  const auto ruled = [&](const char* test, const char* name) -> samples::ListBuilder& {
    return file.Test(test).Section(name).Choices(name, 1).Set(Property::SectionKind, 2).Set(Rules);
  };
  // Empty calls its own section without showing anything. Again shows B1 before it calls itself,
  // so an item on the way round doesn't make the circle acceptable. Bad opens a bracket and never
  // closes it.
  ruled("Empty", "A").Set(RuleSection, "A").Set(EndRules);
  ruled("Again", "B").Set(RuleItem, "B1").Set(RuleSection, "B").Set(EndRules);
  ruled("Bad", "C").Set(CMD_IF, "(1").Set(CMD_END).Set(EndRules);
  Publish();
  for (const auto& [name, message] : {std::pair{"Empty", Message::InternalError},
                                      {"Again", Message::InternalError},
                                      {"Bad", Message::BadIfExpression}}) {
    Sitting sitting;
    sitting.run.options.testName = name;
    // Opening itself must fail, before any item is shown.
    EXPECT_EQ(sitting.Open().error(), message) << name;
  }
}

TEST_F(Delivery, PartsAreScoredLoggedAndReadByRulesWithTheirItem) {
  samples::ListBuilder& section = main.Section("Ruled").Choices("Q", 1);
  // Form has no key of its own; what can be scored is its part, Blank. The rules show Form first,
  // although Q1 is listed before it.
  section.Item("Form", ItemType::TypedText).Set(NoKey).Set(Parts, List{"Blank"});
  file.Item("Blank", ItemType::TypedText).Keys({"yes"}).Set(AnswerFlags, AnswerFlag::Hidden);
  section.Set(Property::SectionKind, 2).Set(Rules).Set(RuleItem, "Form");
  section.Set(CMD_IF, "ItemResponse[\"Blank\"] == \"yes\"")
      .Set(RuleItem, "Q1")
      .Set(CMD_END)
      .Set(EndRules);
  Publish();
  Sitting first;
  ASSERT_OK(first.Start());
  // The part's response is set directly, because the answer given below is for Form itself.
  first.Item("Blank").response = "yes";
  ASSERT_OK(first.Answer(""));
  Sitting second;
  ASSERT_OK(second.Take({}));
  // The first sitting got as far as Q1 and the second starts there. That is possible only if
  // Blank's response was stored along with Form, since the rule has to read it again.
  EXPECT_EQ(first.shown + second.shown, "Form Q1 Q1 ");
  // Blank and Q1 are the two correct answers; Form can't be scored.
  EXPECT_EQ(Result("Correct"), "2");
}

TEST_F(Delivery, PerSectionDeliveryKeepsToTheSection) {
  main.Set(PerSectionMode, 1);
  main.Section("One").Choices("A", 2);
  samples::ListBuilder& two = main.Section("Two");
  two.Information("Note", "Read this.");
  two.Choices("B", 2);
  Publish();
  Sitting sitting;
  ASSERT_OK(sitting.Start());
  ASSERT_OK(sitting.AnswerRest({}));
  // Answering all the rest stops at the end of section One. The second section has to be entered
  // on its own.
  EXPECT_EQ(sitting.shown, "A1 A2 ");
  // Item 2 is Note, the first of section Two, so there is nothing to go back to.
  ASSERT_OK(sitting.Show(2));
  EXPECT_EQ(*FindAdjacentItem(sitting.run, Direction::Back), kNoItem);
  const ReviewRange range = *GetReviewRange(sitting.run);
  // The range runs over items 2 to 4 but counts only two questions, because Note has no number.
  // The numbering goes on from section One, so it starts at 3.
  EXPECT_EQ(std::tuple(range.first, range.last, range.firstNumber, range.count),
            std::tuple(2, 4, 3, 2));

  // The settings are changed in the open test. With sectionDelivery alone, going back crosses into
  // section One and reaches A2 at index 1.
  sitting.run.test.settings.perSectionMode = false;
  sitting.run.test.settings.sectionDelivery = true;
  EXPECT_EQ(*FindAdjacentItem(sitting.run, Direction::Back), 1);
  // An introductory page on section Two closes the way back again.
  sitting.run.test.sections[1].intro = {"Page"};
  EXPECT_EQ(*FindAdjacentItem(sitting.run, Direction::Back), kNoItem);
}

// The most likely abilities, found by search: 0.51 after X4, 0.89 after X5 and 1.24 after X6.
TEST_F(Delivery, AdaptiveSectionsFollowTheAbility) {
  MakeAdaptive();
  Publish();
  Sitting sitting;
  // The X items keep the default answer, which is right, so the ability rises from item to item.
  // The wrong answers to Y mirror this downwards, which gives abilities of 1.24 and -1.24.
  ASSERT_OK(sitting.Take({{"Y4", "B"}, {"Y3", "B"}, {"Y2", "B"}}));
  EXPECT_EQ(sitting.shown, "X4 X5 X6 Y4 Y3 Y2 ");
  EXPECT_EQ(sitting.Item("Y2").number, 6);
  const std::vector<SectionEntry>& sections = sitting.run.test.sections;
  EXPECT_NEAR(sections[0].ability, 1.24, 0.01);
  EXPECT_NEAR(sections[1].ability, -1.24, 0.01);
  // The ability is placed on a range from -3 to 3: (1.24 + 3) / 6 is 0.707, cut to 70, and (-1.24
  // + 3) / 6 is 0.293, cut to 29.
  EXPECT_EQ(sections[0].score, 70);
  EXPECT_EQ(sections[1].score, 29);
  EXPECT_TRUE(Result("Score").starts_with("50/0.6")) << Result("Score");
}

TEST_F(Delivery, AnAdaptiveTestCutShortIsIncomplete) {
  MakeAdaptive();
  Publish();
  Sitting sitting;
  ASSERT_OK(sitting.Start());
  ASSERT_OK(sitting.Answer("A"));
  ASSERT_OK(sitting.Finish());
  EXPECT_EQ(Result("Grade"), "Incomplete");
  // The second adaptive section was never reached. Its slot still stands in the results under its
  // reference name, without a response.
  EXPECT_EQ(Result("*Adaptive"), "0,u,\"\",0,0");
}

// Without a whole-test estimate of its own, such a test would score every candidate alike.
TEST_F(Delivery, AnItemResponseTestWithAdaptiveSectionsScoresTheAnswers) {
  MakeAdaptive();
  main.Set(Property::ScoringMethod, 2).Set(StandardDeviation, 1).Set(AbilityBound, 3);
  Publish();
  std::vector<std::string> scores;
  for (const std::string answer : {"A", "B"}) {
    Sitting sitting;
    // Names every item that either candidate might be given. One left out would get the default A
    // and spoil the run of wrong answers.
    ASSERT_OK(sitting.Take({{"X4", answer},
                            {"X3", answer},
                            {"X2", answer},
                            {"X5", answer},
                            {"X6", answer},
                            {"Y4", answer},
                            {"Y3", answer},
                            {"Y2", answer},
                            {"Y5", answer},
                            {"Y6", answer}}));
    scores.push_back(Result("Score"));
  }
  // std::stod reads only the leading number, so anything after a slash in the score is ignored.
  EXPECT_GT(std::stod(scores[0]), 60) << scores[0];
  EXPECT_LT(std::stod(scores[1]), 40) << scores[1];
}

TEST_F(Delivery, ReferenceSlotsDrawTheirMembersByAbility) {
  MakeReferenced();
  Publish();
  Sitting whole;
  ASSERT_OK(whole.Take({}));
  EXPECT_EQ(whole.shown, "X4 X6 X7 ");
  EXPECT_EQ(Result("Grade"), "Pass");

  Sitting cutShort;
  ASSERT_OK(cutShort.Start());
  ASSERT_OK(cutShort.Answer("A"));
  ASSERT_OK(cutShort.Finish());
  EXPECT_EQ(Result("Grade"), "Incomplete");
  // The slot that was drawn but not answered counts too.
  EXPECT_EQ(Result("Nitems"), "2");
  EXPECT_EQ(Result("Score"), "58");  // an ability of 0.506 between -3 and 3
}

TEST_F(Delivery, TheCategoryFurthestBehindIsDrawnWhileItHasItems) {
  const TestData test;
  krv::InfoTable table{.columnCount = 3, .rows = {{0, {{"a1", 0}, {"b1", 1}, {"a2", 0}}}}};
  // After 10 items category 0 should have had 1 and has had 8; category 1 should have had 9 and
  // has had 1. Category 1 is furthest behind, so b1 is drawn.
  ContentCategory categories[] = {{0.1f, 8}, {0.9f, 1}};
  const DrawRequest request{
      .acceptProbability = 0.0001f, .delivered = 10, .categories = categories};
  EXPECT_EQ(DrawItem(test, table, request)->name, "b1");
  // Category 1 is still behind but has no item left, so the draw turns to category 0 and doesn't
  // fail.
  table.rows[0].entries[1].item.clear();
  EXPECT_EQ(DrawItem(test, table, request)->category, 0);

  const DrawRequest plain{.preferredColumns = 1};
  table.rows = {{1, {{"top"}, {"spare"}, {}}}, {0, {{"low"}, {}, {}}}};
  // A draw takes the item out of the table, so equal requests give different names. Both items of
  // the first column go before spare in the second.
  for (const char* name : {"low", "top", "spare"})
    EXPECT_EQ(DrawItem(test, table, plain)->name, name);
  // Only entries without a name are left, and these don't count as items.
  EXPECT_EQ(DrawItem(test, table, plain).error(), Message::InternalError);
}

// Each object of a kind of form, damaged in turn: the run ends with a message, or it is taken to
// its results. An internal code is one that the delivery shows as an internal error.
class DamagedForms : public RunTest, public testing::WithParamInterface<void (RunTest::*)()> {};

TEST_P(DamagedForms, EndTheRunWithAMessageOrAreTaken) {
  (this->*GetParam())();
  Publish();
  // The undamaged form must run to its end first; otherwise a later failure would say nothing
  // about the damage.
  ASSERT_OK(Sitting().Take({}));
  const std::vector<samples::StoredObject> sound = samples::ReadObjects("exam.res");
  int refused = 0;
  std::map<std::string, int> damagedOfKind;
  for (size_t changed = 0; changed < sound.size(); ++changed) {
    const samples::StoredObject& object = sound[changed];
    // Objects of a kind are much alike: a few of each will do.
    if (++damagedOfKind[object.directory] > 3) continue;
    for (const test::DamagedCopy& copy : test::DamagedCopies(object.bytes, 25, 91)) {
      // Starts again from the sound objects for each copy, so only one object is damaged at a
      // time.
      std::vector<samples::StoredObject> objects = sound;
      objects[changed].bytes = copy.bytes;
      samples::WriteObjects("exam.res", objects);
      // Clears the message of an earlier copy, which would otherwise pass for the message of this
      // one.
      alerts.fatalText.clear();
      Sitting sitting;
      const Status taken = sitting.Take({});
      // Some damage does no harm. A run that reaches its results is as good as one that is refused
      // with a message.
      if (taken) continue;
      ++refused;
      // A refused run can leave its work files behind, and the next sitting would take them up and
      // continue that run instead of starting its own.
      DeleteWorkFiles(sitting.run);
      (void)sys::RemoveFile("exam.trl");
      const std::string where = object.directory + ' ' + object.name + ": " + copy.what;
      EXPECT_TRUE(taken.error().IsInternal() || !alerts.fatalText.empty()) << where;
    }
  }
  // Guards against copies that are all accepted, in which case the check inside the loop would
  // never run.
  EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(EachKind, DamagedForms,
                         testing::Values(&RunTest::MakeFixed, &RunTest::MakeRouted,
                                         &RunTest::MakeRuleDriven, &RunTest::MakeAdaptive,
                                         &RunTest::MakeReferenced));

}  // namespace
}  // namespace krv
