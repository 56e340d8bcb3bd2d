/*
 * Expands field names against a run and compares the resulting text. The fixture describes a test
 * in memory; Open writes it, generates a form and loads it into run.test, so settings of the file
 * must come before Open and changes to run.test after it. AnswerAndScore works on the loaded
 * items. Expect turns a failed expansion into a text too, so a table of cases can ask for failure.
 */
#include "engine/fields/tdgetfld.h"

#include <gmock/gmock.h>

#include "engine/model/item_lookup.h"
#include "engine/model/testgen.h"
#include "engine/run/run_clock.h"
#include "samples/builder/test_file.h"
#include "tests/support/alerts.h"

namespace krv {
namespace {

using namespace std::chrono_literals;
using samples::List;
using testing::EndsWith;

// Section Europe has a page to read and the groups North and South; section Asia has one item.
class Fields : public testing::Test {
 protected:
  // Item numbers follow this order, from Norway 1 to the item of Asia 5; the page takes none. That
  // last item is named 7, which is no item's number, so [7] finds it by name.
  Fields() {
    test.PassScore(60);
    auto& europe = test.Section("Europe").Set(Property::Title, "Old world");
    auto& north = europe.Group("North").Set(Property::Title, "Up north");
    north.Information("Welcome", "Read this.");
    north.Typed("Norway", "Capital?", {"oslo"})
        .Set(Property::Objective, "Cities")
        .Set(Property::Resources, List{"Atlas", "Globe"});
    auto& south = europe.Group("South");
    south.Typed("Italy", "Capital?", {"rome"}).Set(Property::Objective, "Rivers");
    south.Typed("Spain", "Capital?", {"madrid"});
    south.Typed("Malta", "Capital?", {"valletta"});
    test.Section("Asia").Typed("7", "Capital?", {"tokyo"});
    file.Object(td::kObjective, "Cities").Set(Property::Objective, "Knows caf\x82s");
  }

  void Open() {
    file.Write("capitals.res");
    run.test = *OpenTest("capitals.res", *GenerateTestForm("capitals.res", "Main", "form.ins"));
    for (ItemEntry& item : run.test.items) item.flags2.Set(ItemFlag2::OnPath);
  }

  // Norway and Italy right, Spain wrong, Malta left out, the item of Asia right.
  void AnswerAndScore() {
    const std::pair<const char*, const char*> kAnswers[] = {
        {"Norway", "Oslo"}, {"Italy", "Rome"}, {"Spain", "Seville"}, {"7", "Tokyo"}};
    for (const auto& [name, answer] : kAnswers) FindItemByName(run.test, name)->response = answer;
    ASSERT_TRUE(ScoreTest(run, {.rescore = true}));
  }

  // Each field is written as in an expression.
  void Expect(std::initializer_list<std::pair<std::string, std::string>> cases,
              FieldOutputMode mode = FieldOutputMode::AsStored) {
    // With AsStored the fixture's own object is used, so that a test can ask it for FieldError
    // afterwards; an error in another mode goes away with inMode.
    TestFields inMode(run, mode);
    TestFields& used = mode == FieldOutputMode::AsStored ? fields : inMode;
    for (const auto& [field, expected] : cases) {
      const auto text = ExpandFieldText(used.ExpressionContext(), "<" + field + "%s>");
      EXPECT_EQ(text.value_or("fails"), expected) << field;
    }
  }

  test::RecordedAlerts alerts;
  samples::TestFile file;
  samples::TestBuilder& test = file.Test("Main", "Capitals");
  krv::Run run;
  TestFields fields{run};
};

TEST_F(Fields, TellTheResult) {
  Open();
  AnswerAndScore();
  // Three right of five scored items is 60, which just reaches the pass score. NIncorrect is 2
  // because Malta, left out, counts there besides Spain; NTotalItems includes the page.
  Expect({{"score", "60"},
          {"PassFail", "1"},
          {"Incomplete", "0"},
          {"NCorrect", "3"},
          {"NIncorrect", "2"},
          {"NSkipped", "1"},
          {"SkippedItems", "1"},
          {"NItems", "5"},
          {"NTotalItems", "6"},
          {"NScored", "5"},
          {"NUnscored", "1"},
          {"NUnanswered", "1"},
          {"NSections", "2"},
          {"NGroups", "3"}});
  Expect({{"ItemName[1]", "Norway"},
          {"ItemNumber['Spain']", "3"},
          {"ItemResponse[7]", "Tokyo"},
          {"ItemResponse['Malta']", ""},
          {"ItemScore[2]", "1"},
          {"ItemCorrect[2]", "1"},
          {"ItemCorrect[3]", "0"},
          {"ItemScored[3]", "1"},
          {"ItemActive[3]", "1"},
          {"ItemSection[5]", "2"}});
  Expect({{"GroupName[2]", "South"},
          {"GroupTitle[1]", "Up north"},
          {"GroupNItems[2]", "3"},
          {"GroupCorrect[2]", "1"},
          {"GroupIncorrect[2]", "2"},
          {"GroupScore[2]", "33"}});
  // Two right of four is 50, so Europe fails. Unlike its group South, the section counts Spain
  // alone as incorrect and not Malta. Groups are numbered through the whole test, and Asia's item
  // has the third, though none was described for it.
  Expect({{"SectionName[1]", "Europe"},
          {"SectionTitle[1]", "Old world"},
          {"SectionNItems[1]", "4"},
          {"SectionCorrect[1]", "2"},
          {"SectionIncorrect[1]", "1"},
          {"SectionScore[1]", "50"},
          {"SectionPassFail[1]", "0"},
          {"SectionPassFail[2]", "1"},
          {"SectionMaxScore[1]", "4"},
          {"SectionRawRangeHigh[1]", "4"},
          {"SectionRawRangeLow[1]", "0"},
          {"SectionScored[2]", "1"},
          {"SectionNGroups[1]", "2"},
          {"SectionFirstGroup[2]", "3"}});
}

TEST_F(Fields, TellTheSettingsWithTheirDecimals) {
  Open();
  TestSettings& settings = run.test.settings;
  settings.decimals = 1;
  settings.version = 4;
  settings.passRule.count = 2;
  settings.testRange = {200, 800};
  settings.sectionRange = {1, 9};
  run.test.totalDeliverCount = 3;
  run.test.results.rawScore = 2.26;
  SectionEntry& asia = run.test.sections[1];
  asia.decimals = 2;
  asia.rawScore = 0.5;
  asia.scale = {.rawMaximum = 12, .rawMinimum = -3};
  asia.flags = SectionFlag::RawRangeGiven;
  // One decimal from the test turns 2.26 into 2.3, and two from the section turn 0.5 into 0.50.
  // SectionMasteryLevel follows the test's decimals, not the section's.
  Expect({{"TestName", "Main"},
          {"TestTitle", "Capitals"},
          {"SubVersion", "4"},
          {"MasteryLevel", "60.0"},
          {"PassSections", "2"},
          {"TestRangeLow", "200"},
          {"TestRangeHigh", "800"},
          {"SectionRangeLow", "1"},
          {"SectionRangeHigh", "9"},
          {"MinItems", "3"},
          {"MaxItems", "6"},
          {"RawScore", "2.3"},
          {"SectionRawScore[2]", "0.50"},
          {"SectionMasteryLevel[2]", "60.0"},
          {"SectionRawRangeLow[2]", "-3.00"},
          {"SectionRawRangeHigh[2]", "12.00"},
          {"SectionShowScore[2]", "0"}});
}

TEST_F(Fields, FollowTheRunAndItsClock) {
  sys::FakeClock clock(1'000'000);
  test.Set(Property::TimeLimit, 30);
  Open();
  ResetRunClock(run);
  Expect({{"CurItem", "?"}, {"MaxTime", "30"}, {"TimeLeft", "30"}, {"StartTime", "1000000"}});

  run.MoveTo(FindItemIndex(run.test, "7"));
  run.reviewingItem = true;
  run.test.settings.commentPeriod = 10;
  run.clock.restartCount = 2;
  run.clock.testTimeUsed = 1650;
  run.clock.elapsedTime = 40'000;
  StartInterval(run);
  clock.Advance(60s);
  // Limits are in minutes, times used in seconds: 30 * 60 - 1650 - 60 leaves 90 seconds, shown as
  // 1 whole minute. TimeUsed leaves out the interval that is still running.
  Expect({{"CurItem", "5"},
          {"CurSection", "2"},
          {"ReviewingItem", "1"},
          {"InCommentPeriod", "0"},
          {"CommentMaxTime", "10"},
          {"NRestarts", "2"},
          {"TimeLeft", "1"},
          {"TimeUsed", "1650"},
          {"TotalTime", "40000"}});
  clock.Advance(300s);
  // Now 210 seconds over the limit, but the time left does not turn negative.
  Expect({{"TimeLeft", "0"}});

  StopInterval(run);
  run.test.settings.sessionTimeLimit = 90;
  run.test.settings.perSectionMode = run.test.sectionsTimed = true;
  ApplyTimeOptions(run, 0, 0);
  run.test.sections[1].timeLimit = 20;
  run.test.sections[1].timeUsed = 120;
  // TimeUsed is now the 60 + 300 seconds of the stopped interval. The section has 20 * 60 - 120 =
  // 1080 seconds left, which is 18 minutes.
  Expect({{"MaxTime", "90"},
          {"TimeUsed", "360"},
          {"SectionMaxTime[2]", "20"},
          {"SectionTimeUsed[2]", "120"},
          {"SectionTimeLeft[2]", "18"}});
  EXPECT_THAT(*fields.GetFieldValue("ValidationCode"), testing::MatchesRegex("[0-9a-o]{1,7}"));
}

TEST_F(Fields, ReadObjectivesFromTheTestFile) {
  Open();
  // An objective without an object in the file, such as Rivers, gives its name between question
  // marks; Spain, without an objective, gives an empty text. A number serves as a name too.
  Expect({{"ItemResource[1]", "Atlas, Globe"},
          {"ItemResource[2]", ""},
          {"ItemObjectiveName[1]", "Cities"},
          {"ItemObjectiveText[1]", "Knows caf\x82s"},
          {"ItemObjectiveText[2]", "?Rivers?"},
          {"ItemObjectiveText[3]", ""},
          {"ObjectiveText['']", "?(null objective)?"},
          {"ObjectiveText[12]", "?12?"}});
  EXPECT_EQ(ErrorStackDepth(), 0);
}

TEST_F(Fields, ConvertForTheScreen) {
  Open();
  run.test.text.TestCharsetActive = false;
  // A candidate field comes before the built-in field of that name, whatever the case of the name.
  // Its value comes out in capitals: \x82 and \x90 are the small and capital e acute of code page
  // 437.
  run.candidate.AddCandidateField("Score", "andr\x82");
  Expect({{"score", "ANDR\x90"}});
  const FieldOutputMode ansi = FieldOutputMode::Ansi;
  Expect({{"score", "ANDR\xC9"}, {"ItemObjectiveText[1]", "Knows caf\xE9s"}}, ansi);
  run.test.text.TestCharsetActive = true;
  // With the test's own character set active, its texts keep their bytes, \x82 included, while the
  // candidate's value is still converted.
  Expect({{"score", "ANDR\xC9"}, {"ObjectiveText['Cities']", "Knows caf\x82s"}}, ansi);
}

TEST_F(Fields, ThatDoNotExistArePlaceholdersOrFailures) {
  Open();
  // A known field without a matching entry gives a bare question mark, an unknown one its name
  // between two, cut to 61 characters. Item names are matched with their case, so 'spain' finds
  // nothing.
  Expect({{"ItemScore[0]", "?"},
          {"ItemScore[6]", "?"},
          {"ItemName", "?"},
          {"GroupName[0]", "?"},
          {"GroupName[4]", "?"},
          {"SectionTimeLeft[3]", "?"},
          {"ItemNumber['spain']", "?"},
          {"Foo", "?Foo?"},
          {std::string(70, 'x'), "?" + std::string(61, 'x') + "?"}});
  EXPECT_FALSE(fields.FieldError());
  Expect({{"FinishTime", "fails"}, {"NQuestions", "fails"}});
  EXPECT_EQ(fields.FieldError(), Message::InternalError);
  run.test.sections.emplace_back();
  Expect({{"SectionFirstGroup[3]", "fails"}});
  EXPECT_EQ(fields.FieldError(), Message::OutOfMemory);
  EXPECT_EQ(alerts.fatalText, "");
}

TEST_F(Fields, TakeSectionScoresFromATableForTheScoreAsItIsNow) {
  test.Set(Property::SectionScoresTable, "Profile");
  samples::Stream& table = file.Object(td::kSectionScores, "Profile");
  // After the titles come rows, highest bound first, each with its bound and then one score for
  // each of the three sections.
  table.Word(3).Word(0).Word(10).Text("Maps").Text("Towns").Text("Seas").Word(3).Float(3);
  table.Float(1).Word(9).Word(8).Word(7);
  table.Float(0.5).Word(6).Word(5).Word(4);
  table.Float(-1).Word(3).Word(2).Word(1);
  Open();
  // Nothing is scored yet, so the score lands at -3, below every bound; the last row serves, and
  // its second score is 2.
  Expect({{"NSections", "3"}, {"SectionScore[2]", "2"}});
  AnswerAndScore();  // 60 of 100 is 0.6 between -3 and 3
  // 0.6 is below 1 but not below 0.5, so the second row gives 5. The sections now come from the
  // table, with titles but no names or items.
  Expect({{"SectionScore[2]", "5"},
          {"SectionTitle[3]", "Seas"},
          {"SectionScored[3]", "1"},
          {"SectionShowScore[3]", "1"},
          {"SectionScore[4]", "?"},
          {"SectionName[1]", "?"},
          {"SectionRangeLow", "?"},
          {"SectionNItems[1]", "0"},
          {"SectionMasteryLevel[1]", "60"}});
}

TEST_F(Fields, ADamagedTableEndsTheRun) {
  test.Set(Property::SectionScoresTable, "Profile");
  file.Object(td::kSectionScores, "Profile").Word(-1).Word(0).Word(10).Text("Maps");
  Open();
  // The fault comes out with the first field that needs the table, and with a fatal message,
  // unlike the placeholders above.
  Expect({{"NSections", "fails"}});
  EXPECT_EQ(fields.FieldError(), Message::CannotReadSectionScores);
  EXPECT_THAT(alerts.fatalText, EndsWith("sections scores table Profile (error code 0)"));
}

}  // namespace
}  // namespace krv
