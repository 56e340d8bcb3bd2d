// Opening a test: its settings, and its section, item and group tables.
#include <gmock/gmock.h>

#include <functional>

#include "engine/model/tdrsc.h"
#include "samples/builder/candidate.h"
#include "samples/builder/require.h"
#include "tests/support/alerts.h"

namespace krv {
namespace {

using samples::List;
using samples::ListBuilder;
using samples::Require;
using samples::Stream;
using testing::_;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;

// The tests below change this small file through its builders and then open it. It starts with one
// section, S, and one item, Q, so both have index 0 in the opened tables, and whatever a test adds
// comes after them.
struct Sample {
  // Reads the file as the builders have it at that moment. A test may therefore open it, set more
  // properties and open it again to see their effect.
  TestData Open() const { return samples::OpenSample(file); }

  samples::TestFile file;
  // Members are initialised in the order of their declaration, so file must stay above test, test
  // above section and section above item. The references point into this object's own file; a
  // copied Sample would still refer to the first one's builders.
  samples::TestBuilder& test = file.Test();
  ListBuilder& section = test.Section("S");
  samples::ItemBuilder& item = section.Choice("Q", "?", {"a", "b", "c", "d"}, "A");
};

// GoogleTest makes a new fixture for each test, so properties set in one test don't reach the
// next.
class Tables : public testing::Test, protected Sample {};

// Copies one field out of each entry, in table order, so that a whole column can be compared at
// once and a failure shows all its values.
template <class Entry, class Field>
std::vector<Field> Column(const std::vector<Entry>& entries, Field Entry::*field) {
  std::vector<Field> values;
  for (const Entry& entry : entries) values.push_back(entry.*field);
  return values;
}

TEST_F(Tables, RangesAndScalePointsFollowTheTestsRangeUnlessGiven) {
  // The file gives both a pass score of 1 and an old pass rule. The settings end up with the
  // rule's 500 and 3, and its leading 2 is read as SectionCount.
  test.Set(Property::TestRange, 200, 800).PassScore(1).Set(Property::OldPassRule, 2, 500, 3);
  TestSettings settings = Open().settings;
  EXPECT_THAT(settings.passRule, FieldsAre(PassRuleKind::SectionCount, 500, 3));
  EXPECT_THAT(settings.sectionRange, FieldsAre(200, 800));
  EXPECT_THAT(settings.scoreRange, FieldsAre(200, 800));
  // Without a raw cut or a raw maximum, the scale takes its numbers from the test itself: the pass
  // score 500, then the top and bottom of the range 200 to 800.
  EXPECT_THAT(settings.scale, FieldsAre(500, 800, 200));
  EXPECT_FALSE(settings.sectionRangeGiven || settings.scaled || settings.sectionDelivery);

  // These properties add to those already in the file. The raw cut 7 and the raw maximum 12 now
  // stand where 500 and 800 stood in the scale.
  test.Set(Property::SectionRange, 0, 25).Set(Property::RawCut, 7).Set(Property::RawMaximum, 12);
  test.Set(Property::MixingMode, MixingMode::WholeSections);
  const TestData data = Open();
  settings = data.settings;
  EXPECT_THAT(settings.scale, FieldsAre(7, 12, 0));
  EXPECT_TRUE(settings.sectionRangeGiven && settings.scaled && settings.sectionDelivery);
  EXPECT_EQ(data.sections[0].passScore, 12) << "half of 25, rounded down";
}

TEST_F(Tables, TheTestsListsAndOtherObjectsAreRead) {
  // Each TimedAlert adds an entry instead of replacing the last one. Its first number fills two
  // fields of the entry, so 300, 60 becomes 300, 300, 60.
  test.Set(Property::TimedAlert, 300, 60, "Soon").Set(Property::TimedAlert, 0, 0, "Now");
  // The conversion is a flat list read in pairs: 0 goes with 200, and 5 with 300. The colour count
  // 65536 is one more than 16 bits can hold, so a narrower field would turn it into 0.
  test.Set(Property::ScoreConversion, List{0, 200, 5, 300}).Set(Property::MinimumColors, 65536);
  test.Set(Property::EndTestExpression, "a > 1", "Not yet");
  test.Set(Property::StandardScoreTest, "Norm");
  // The norms are in another test object, found by its name. The deviation is written before the
  // mean, yet the mean comes out first, so the values are told apart by property and not by
  // position.
  file.Test("Norm").Set(Property::StandardDeviation, 10).Set(Property::Mean, 50);
  // The Platform object alone would keep the test from opening, as a case in the table of faults
  // below shows. With the Charset object beside it the file opens and the test's character set is
  // active.
  file.Object(td::kOption, "Platform").Word(1);
  file.Object(td::kOption, "Charset").Word(0);
  const TestData data = Open();
  EXPECT_THAT(data.settings.alerts,
              ElementsAre(FieldsAre(300, 300, 60, "Soon"), FieldsAre(0, 0, 0, "Now")));
  EXPECT_THAT(data.settings.conversion, ElementsAre(FieldsAre(0, 200), FieldsAre(5, 300)));
  EXPECT_EQ(data.settings.minimumColors, 65536);
  EXPECT_EQ(data.settings.endTestText, "Not yet");
  EXPECT_THAT(*data.settings.standardScores, FieldsAre(50, 10));
  EXPECT_TRUE(data.text.TestCharsetActive);

  // Require unwraps the result of the read, the star unwraps the optional value, and std::get
  // throws if the attribute was not read as a float.
  EXPECT_EQ(std::get<float>(
                *Require(ReadObjectAttribute(*data.store, td::kTest, "Norm", Property::Mean))),
            50);
  // Q has no Objective. The read still succeeds and gives an empty value, which is not the same as
  // a failed read.
  EXPECT_FALSE(Require(ReadObjectAttribute(*data.store, td::kItem, "Q", Property::Objective)));
}

TEST_F(Tables, RoutesTakeTheirNamesFromTheSectionList) {
  test.Set(Property::SectionRoutes, 4).Set(Property::RouteByTestScore, 1);
  for (const int group : {1, 1, 2, 1}) {
    // The rows form one flat list and differ in length. After the threshold, a 0 is followed by a
    // section's name and a 1 by none, so this list splits into 50, 0, C and 0, 1.
    test.Set(Property::RouteGroup, group).Set(Property::RouteRows, List{50, 0, "C", 0, 1});
  }
  // With S already there, these three make four sections, as many as SectionRoutes announces.
  // Entry 3 takes the name D from the section at the same index, although the routes were written
  // first.
  for (const char* name : {"B", "C", "D"}) test.Section(name);
  // The table is copied out, because the TestData that Open returns is gone at the end of this
  // statement.
  const SectionRouteTable routes = *Open().settings.routes;
  // The sections use groups 1 and 2 only, so the count is the highest group number plus one.
  EXPECT_EQ(routes.groupCount, 3);
  EXPECT_TRUE(routes.byTestScore);
  EXPECT_THAT(routes.entries[3],
              FieldsAre("D", 1, ElementsAre(FieldsAre(50, 0, "C"), FieldsAre(0, 1, ""))));
}

TEST_F(Tables, SectionsInheritFromTheTestAndItemsFromTheirSection) {
  test.Set(Property::MinScore, -1).Set(Property::NoResponseScore, 0.25).Set(Property::Decimals, 2);
  // Choices returns the section's builder, so the properties after it belong to the section and
  // not to item s1.
  ListBuilder& strict = test.Section("Strict").Choices("s", 1).Set(Property::AllowSkipping, 0);
  strict.Set(Property::MaxScore, 3).Set(Property::PassRule, 0, 70).Set(Property::TimeLimit, 5);
  strict.Set(Property::Mean, 0.5);
  // Typed returns the item's builder, so the last AllowSkipping belongs to T alone and goes
  // against the 0 of its section.
  strict.Set(Property::Graded, 0).Typed("T", "?", {"x"}).Set(Property::AllowSkipping, 1);
  const TestData data = Open();
  EXPECT_EQ(data.sections[0].flags.bits(), 0x02F6);
  EXPECT_EQ(data.sections[1].flags.bits(), 0x03F0);
  EXPECT_EQ(data.sections[1].decimals, 2);
  EXPECT_EQ(data.sections[1].passScore, 70);
  EXPECT_EQ(data.sections[1].ability, 0.5);
  EXPECT_TRUE(data.sectionsTimed);
  // Only the section Strict is ungraded, and that is enough to make the whole test ungraded.
  EXPECT_FALSE(data.settings.graded);
  EXPECT_EQ(data.items[0].flags2.bits(), 0x68);
  // Items s1 and T share a section, but T allows skipping for itself. Their flags differ in a
  // single bit, 0xC8 against 0xE8, which is 0x20.
  EXPECT_EQ(data.items[1].flags2.bits(), 0xC8);
  EXPECT_EQ(data.items[2].flags2.bits(), 0xE8);
  // The lowest score comes down from the test through a section that doesn't set it, while the
  // highest score, 3, comes from the section.
  EXPECT_EQ(data.items[1].minScore, -1);
  EXPECT_EQ(data.items[1].maxScore, 3);
  EXPECT_EQ(data.items[1].noResponseScore, 0.25);
}

TEST_F(Tables, RulesGetTheirLevelsAndKeepItemsOffThePath) {
  section.Set(Property::SectionKind, SectionKind::RuleDriven).Set(Property::Rules);
  section.Set(Property::If, "x").Set(Property::RuleItem, "Q").Set(Property::ElseIf, "y");
  // No section T exists in this file. Opening keeps the name as the rule's text and doesn't fail
  // on it.
  section.Set(Property::RuleSection, "T").Set(Property::Else).Set(Property::RuleEndTest);
  section.Set(Property::EndIf).Set(Property::EndRules);
  const TestData data = Open();
  const auto& rules = data.sections[0].rules;
  // Eight properties after Rules give eight entries; Rules itself gives none. The branch words
  // stay at the level of their If, and what they enclose is one level deeper.
  EXPECT_THAT(Column(rules, &SectionRule::level), ElementsAre(0, 1, 0, 1, 0, 1, 0, 0));
  EXPECT_THAT(Column(rules, &SectionRule::text), ElementsAre("x", "Q", "y", "T", "", "", "", ""));
  EXPECT_FALSE(data.items[0].flags2.Has(ItemFlag2::OnPath));
}

TEST_F(Tables, OnlyShownQuestionsAreNumberedAndPartsComeLast) {
  item.Set(Property::Parts, List{"Part"});
  // Q names Part as its part, so Part gets an entry without being a member of a section. It goes
  // behind all the slots of the form and not next to Q.
  file.Item("Part", ItemType::TypedText).Set(Property::WeightedOptions, List{"x", 2});
  section.Information("Info", "Read this.");
  section.Typed("Hidden", "?", {"x"}).Set(Property::AnswerFlags, AnswerFlag::Hidden);
  section.Item("Essay", ItemType::Essay).Set(Property::AnswerWidth, 0x0314);
  const TestData data = Open();
  EXPECT_THAT(Column(data.items, &ItemEntry::name),
              ElementsAre("Q", "Info", "Hidden", "Essay", "Part"));
  EXPECT_THAT(Column(data.items, &ItemEntry::number), ElementsAre(1, 0, 0, 2, 0));
  EXPECT_EQ(data.items[1].flags.bits(), 0x0408);
  EXPECT_EQ(data.items[3].flags.bits(), 0x0400);
  // The width packs two numbers into one value: 0x0314 has 0x14, or 20, in its low byte and 3 in
  // its high byte.
  EXPECT_THAT(data.items[3].answerWidth, FieldsAre(254, 20, 3));
  EXPECT_THAT(data.items[4].weights, ElementsAre(2));
  EXPECT_EQ(data.itemNumberCounter, 2);
  // Room is needed for the four members of the section and the one part, while the number counter
  // stops at 2, the last number given out.
  EXPECT_EQ(data.itemCapacity, 5);
}

TEST_F(Tables, AnswerGroupsAreReadFromBehindTheSharedPartToo) {
  test.Section("Extra").Set(Property::SectionKind, SectionKind::Empty);
  // The first answer group is in the item itself, the second in the stream it displays. Together
  // they use up the lists: 2 and 3 make the choice count of 5, and 3 and 1 make the four weighted
  // options. The second group therefore starts at choice 2 and option 3. Properties after an
  // AnswerGroup in the stream belong to that group, such as its -2 and its reference to section
  // index 1.
  section.Item("G", ItemType::SingleChoice)
      .Set(Property::WeightedOptions, List{"A", 2.5, "B*", 1, "A", 1, "C", 0})
      .Set(Property::NoResponseScore, -1)
      .Set(Property::ChoiceCount, 5)
      .Set(Property::AnswerFlags, AnswerFlag::AnswerGroups)
      .Set(Property::AnswerGroupCount, 2)
      .Set(Property::AnswerGroup, 2, 3)
      .Display(Stream()
                   .Set(Property::MarkedUpText, "text")
                   .Set(Property::AnswerGroup, 3, 1)
                   .Set(Property::NoResponseScore, -2)
                   .Set(Property::SectionRefs, List{"Extra"}));
  const ItemEntry entry = Open().items[1];
  // Options keep their order, a repeated A and the asterisk of B*. Removing the duplicate would
  // shift the option at which the second group starts.
  EXPECT_THAT(entry.options, ElementsAre("A", "B*", "A", "C"));
  EXPECT_THAT(entry.weights, ElementsAre(2.5, 1, 1, 0));
  EXPECT_THAT(entry.groups, ElementsAre(FieldsAre(2, 0, 3, 0, -0.25, 0, ElementsAre()),
                                        FieldsAre(3, 2, 1, 3, -2, 0, ElementsAre(1))));
}

TEST_F(Tables, SlotsThatAreDrawnLaterForbidSkippingAndChanging) {
  test.Section("Pool").Choices("p", 1).Set(Property::OrderMode, OrderMode::DrawnInDelivery);
  test.Section("Adaptive")
      .Set(Property::SectionKind, SectionKind::Adaptive)
      .Set(Property::ItemCounts, 5, 20)
      .Set(Property::Categories, List{0.25, 0.75});
  const TestData data = Open();
  // Item 1 stands for the member to be drawn from Pool, and item 2 for the whole adaptive section.
  EXPECT_EQ(data.items[1].flags.bits(), 0x00A1);
  EXPECT_EQ(data.items[2].flags.bits(), 0x0011);
  EXPECT_TRUE(data.hasDrawnSlots && data.hasAdaptiveSection);
  EXPECT_FALSE(data.settings.allowSkipping || data.settings.allowChanges);
  EXPECT_FALSE(data.sections[2].flags.Has({SectionFlag::AllowSkipping, SectionFlag::AllowChanges}));
  EXPECT_EQ(data.sections[2].categoryTable[1].targetProportion, 0.75);
  // S and Pool give one item each. The adaptive section adds its lower count to the number
  // delivered, 1 + 1 + 5 = 7, and its upper count to the room kept, 1 + 1 + 20 = 22.
  EXPECT_EQ(data.totalDeliverCount, 7);
  EXPECT_EQ(data.itemCapacity, 22);
}

TEST_F(Tables, GroupsAreScoredOnTheirSectionsRange) {
  section.Choices("a", 3).Set(Property::ScoreRange, 0, 30000);
  ListBuilder& grouped = test.Section("Grouped");
  ListBuilder& first = grouped.Group("G").Set(Property::Title, "Geometry");
  first.OneOf("Set").Choices("s", 2);
  first.Typed("Owner", "?", {"x"}).Set(Property::Parts, List{"Part"});
  file.Item("Part", ItemType::TypedText).Keys({"x"});
  grouped.Group("Later").Choices("l", 1).Set(Property::OrderMode, OrderMode::DrawnInDelivery);
  TestData data = Open();
  // Items 0 to 3 are Q and a1 to a3, 4 is the one drawn from the set, 5 is Owner, 6 is the undrawn
  // slot of Later and 7 is Part. Items 3 and 7 stay unscored and count as wrong.
  for (const int index : {0, 1, 2, 4, 5}) data.items[index].score = 1;
  Require(BuildGroupTable(data));
  // S has no groups and gets a row under its own name: 3 of 4 right on a range up to 30000 is
  // 22500. G counts Part along with Owner, so 2 of 3 right is 66.67, cut to 66. Later has no items
  // until its slot is drawn.
  EXPECT_THAT(*data.groups, ElementsAre(FieldsAre("S", "S", 3, 1, 4, 22500, 0),
                                        FieldsAre("G", "Geometry", 2, 1, 3, 66, 1),
                                        FieldsAre("Later", _, 0, 0, 0, 0, 1)));

  // Giving the slot a name and clearing its flag is what makes it count as drawn, so Later now has
  // one item.
  data.items[6].name = "l1";
  data.items[6].flags.Clear(ItemFlag::ReferenceSlot);
  data.sections[0].entered = false;
  data.settings.rounding = Rounding::Nearest;
  // Scores the existing rows again. S drops to no items because its section was not entered, and
  // G's 66.67 now rounds up to 67.
  Require(ComputeGroupScores(data));
  EXPECT_THAT(Column(*data.groups, &GroupEntry::itemCount), ElementsAre(0, 3, 1));
  EXPECT_THAT(Column(*data.groups, &GroupEntry::score), ElementsAre(0, 67, 0));
}

TEST(OpeningATest, EachFaultHasItsMessage) {
  // The form fits the sample, with Q in section 0 and one item in S, so a case fails only through
  // what it changes. The path is declared first because the form is built from it.
  struct Broken : Sample {
    std::string path = "t.res";
    TestInstance form{path, "Main", "", 1, {{"Q", {"A"}, 0}}, {{"S", 1}}};
  };
  // Turns Q into an item with answer groups and returns its builder, so that a case can add the
  // property that clashes with the group count.
  const auto grouped = [](Broken& b, int count) -> samples::ItemBuilder& {
    return b.item.Set(Property::AnswerFlags, 1).Set(Property::AnswerGroupCount, count);
  };
  const char* const internal = "An internal error occurred";
  // Each case makes one change and names the end of the message it must lead to. Messages are
  // matched at their end, so the table need not repeat how they begin.
  const std::pair<std::function<void(Broken&)>, const char*> cases[] = {
      {[](Broken& b) { b.path = "none.res"; }, "Unable to find file none.res"},
      {[](Broken& b) { b.form.resourceVersion = 2; }, "Resource file version mismatch, file t.res"},
      {[](Broken& b) { b.form.alternativeName = "None"; }, "Cannot open test"},
      {[](Broken& b) { b.file.Object(td::kOption, "Platform").Word(1); }, "Cannot open test"},
      {[](Broken& b) { b.test.Set(Property::PcodeVersion, 38); }, "is newer than the driver's"},
      {[](Broken& b) { b.test.Set(Property{247}); }, "Error reading test Main (error code 0)"},
      {[](Broken& b) { b.test.Set(Property::StandardScoreTest, "Main"); }, "reading item Main"},
      {[](Broken& b) { b.test.Set(Property::SectionRoutes, 1); }, internal},
      {[](Broken& b) { b.form.sections[0].name = "None"; }, "test t.res (error code 1)"},
      {[](Broken& b) { b.section.Set(Property::Rules); }, internal},
      {[](Broken& b) { b.form.slots[0].name = "None"; }, "test None (error code 1)"},
      {[](Broken& b) { b.form.slots[0].name = "?set:X"; }, internal},
      {[](Broken& b) { b.form.slots[0].section = 1; }, internal},
      {[](Broken& b) { b.file.Object(td::kItem, "Q"); }, "test Q (error code 0)"},
      {[](Broken& b) { b.item.Set(Property::AnswerFlags, 2); }, "test Main (error code 0)"},
      {[](Broken& b) { b.item.Set(Property::SectionRefs, List{"s"}); }, internal},
      {[](Broken& b) { b.item.Set(Property::AnswerGroupCount, 1); }, internal},
      {[&](Broken& b) { grouped(b, 2).Set(Property::AnswerGroup, 2, 1); }, internal},
      {[&](Broken& b) { grouped(b, 0).Set(Property::NoResponseScore, 1); }, internal},
  };
  for (const auto& fault : cases) {
    test::RecordedAlerts alerts;
    // A new sample for each case keeps the changes from adding up. It is written only after the
    // change, and always as t.res, so the path none.res in the first case names a file that isn't
    // there.
    Broken broken;
    fault.first(broken);
    broken.file.Write("t.res");
    // The error must say that it has been shown already, and the recorded alert proves that it
    // was. The case number is the place in the table, counted from 0.
    EXPECT_TRUE(OpenTest(broken.path, broken.form).error().shown) << "case " << &fault - cases;
    EXPECT_THAT(alerts.fatalText, EndsWith(fault.second)) << "case " << &fault - cases;
  }
}

}  // namespace
}  // namespace krv
