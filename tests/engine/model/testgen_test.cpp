// Drawing a candidate's form.
#include "engine/model/testgen.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "engine/model/section_entry.h"
#include "engine/model/tgutil.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "samples/builder/require.h"
#include "samples/builder/test_file.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using samples::List;
using samples::ListBuilder;
using samples::Require;
using samples::TestBuilder;
using samples::TestFile;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::MatchesRegex;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Tests describe a test file through test_ and then draw forms from it. A single form is enough
// where the slots are certain; where chance decides, the set of forms from many candidates is
// compared with all that may occur.
class FormGeneration : public testing::Test {
 protected:
  // Writes the file again on each call, so changes to the builders since the last call take
  // effect. The form also goes to the file named form, from which a test can read it back.
  TestInstance Generate() {
    file_.Write("t.res");
    return Require(GenerateTestForm("t.res", "Main", "form"));
  }

  // The different forms that many candidates get, each as its slots' names run together.
  std::set<std::string> Forms() {
    file_.Write("t.res");
    std::set<std::string> forms;
    // With four equally likely forms, 80 candidates miss a given one with a chance of 0.75 to the
    // power of 80, about 1 in 10 billion. As the seeds are known, a run that passes once gives the
    // same forms the next time.
    for (int candidate = 0; candidate < 80; ++candidate) {
      std::string names;
      for (const auto& slot : Require(GenerateTestForm("t.res", "Main", "form")).slots) {
        names += slot.name;
      }
      forms.insert(names);
    }
    return forms;
  }

  // Each form draws from a seed of its own, all of them known.
  sys::FakeFreshSeed seeds_{1'000'000'000, 997};
  TestFile file_;
  // Refers into file_, which must therefore be declared before it.
  TestBuilder& test_ = file_.Test();
};

TEST_F(FormGeneration, DistinctPicksGoOnFromOneAnother) {
  for (const size_t total : {1, 3, 4, 8, 9, 200}) {
    sys::SeedRandom(7);
    const auto picks = PickDistinctIndices(total, total);
    // As many different numbers as there are places, each below the total, can only be every place
    // exactly once.
    EXPECT_THAT(std::set(picks.begin(), picks.end()), SizeIs(total));
    EXPECT_THAT(picks, Each(testing::Lt(total)));
    // The same seed must bring back the same picks in the same order.
    sys::SeedRandom(7);
    EXPECT_EQ(PickDistinctIndices(total, total), picks);
  }
  const auto picks = PickDistinctIndices(10, 200);
  // Without a new seed the second call carries on from where the generator stood, so it gives
  // other picks.
  EXPECT_NE(PickDistinctIndices(10, 200), picks);
}

// Sections of one size must not all show the places that one of them drew.
TEST_F(FormGeneration, SectionsOfOneSizeDrawTheirOwnPlaces) {
  test_.Set(Property::KeepDrawnOrder, 0).Set(Property::MixingMode, MixingMode::SectionsInOrder);
  for (const char* prefix : {"a", "b", "c"}) {
    test_.Section(prefix).Choices(prefix, 10).Draw(4).Set(Property::OrderMode, OrderMode::Shuffled);
  }
  int alike = 0;
  for (int candidate = 0; candidate < 20; ++candidate) {
    std::vector<std::string> places(3);  // each section's member numbers, in delivered order
    // The prefix letter is cut off so that a3 and b3 compare as equal. The space after each number
    // keeps 1 followed by 0 apart from 10.
    for (const FormSlot& slot : Generate().slots) places[slot.section] += slot.name.substr(1) + " ";
    // Drawing 4 of 10 in order has 10 * 9 * 8 * 7 = 5040 outcomes, so three sections that draw for
    // themselves practically never agree, while a shared draw would agree for every candidate.
    alike += places[0] == places[1] && places[1] == places[2];
  }
  EXPECT_EQ(alike, 0);
}

TEST_F(FormGeneration, ListedOrderSurvivesTheDraw) {
  test_.Set(Property::KeepDrawnOrder, 0).Section("S").Choices("a", 4).Draw(3);
  // Leaving out one of four items gives four forms. If the order of the draw showed through,
  // a3a1a2 and the like would appear as well.
  EXPECT_THAT(Forms(), UnorderedElementsAre("a1a2a3", "a1a2a4", "a1a3a4", "a2a3a4"));
}

TEST_F(FormGeneration, ShuffledSectionsComeInManyOrders) {
  test_.Section("S").Choices("a", 4).Set(Property::OrderMode, OrderMode::Shuffled);
  // Four items have 4! = 24 orders. Asking for more than 10 leaves room for chance, yet a shuffle
  // that only rotated the list would give no more than 4.
  EXPECT_GT(Forms().size(), 10u);
}

// A room that starts together must not sit the same form, item for item: the draw follows the
// fresh seed, not the clock's second.
TEST_F(FormGeneration, CandidatesWhoStartInOneSecondDrawApart) {
  test_.Section("S").Choices("a", 10).Draw(5).Set(Property::OrderMode, OrderMode::Shuffled);
  file_.Write("t.res");
  const sys::FakeClock oneSecond(1'000'000'000);
  const auto form = [&](int64_t seed) {
    // This seed replaces the fixture's for as long as the object lives, so it has to stay in scope
    // until the form is drawn.
    const sys::FakeFreshSeed fresh(seed);
    std::string names;
    for (const auto& slot : Require(GenerateTestForm("t.res", "Main", "form")).slots) {
      names += slot.name;
    }
    return names;
  };
  // Equal seeds must give equal forms; otherwise the difference checked below could come from
  // something other than the seed.
  EXPECT_EQ(form(7), form(7));
  const std::set<std::string> forms{form(1), form(2), form(3), form(4)};
  EXPECT_GT(forms.size(), 1u);
}

TEST_F(FormGeneration, ASetGivesOneOfItsItems) {
  ListBuilder& section = test_.Section("S").Choices("a", 1);
  // The set takes up one place in the section and fills it with one of its members, so a1 is in
  // both forms and s1 and s2 are never together.
  section.OneOf("Set").Choices("s", 2);
  EXPECT_THAT(Forms(), UnorderedElementsAre("a1s1", "a1s2"));
}

TEST_F(FormGeneration, GroupsMoveAsBlocksWhenOneOfThemKeepsItsOrder) {
  ListBuilder& section = test_.Section("S").Set(Property::KeepDrawnOrder, 0);
  section.Set(Property::OrderMode, 2);
  // Only G is told to keep its order. The two groups change places as wholes, so no form mixes g
  // with h, and h2 never comes before h1.
  section.Group("G").Choices("g", 2).Set(Property::OrderMode, OrderMode::AsListed);
  section.Group("H").Choices("h", 2);
  EXPECT_THAT(Forms(), UnorderedElementsAre("g1g2h1h2", "h1h2g1g2"));
}

TEST_F(FormGeneration, AGroupsOrderBecomesItsSections) {
  // The section asks for a shuffle, but the AsListed of its group G takes its place. That leaves
  // one form for five items that could otherwise come in 120 orders.
  ListBuilder& fixed = test_.Section("Fixed").Set(Property::OrderMode, OrderMode::Shuffled);
  fixed.Group("G").Choices("g", 1).Set(Property::OrderMode, OrderMode::AsListed);
  fixed.Group("H").Choices("h", 4);
  EXPECT_THAT(Forms(), UnorderedElementsAre("g1h1h2h3h4"));

  // A mode that names no order shuffles nothing in its group, but frees the section from its own.
  constexpr auto kNoOrder = static_cast<OrderMode>(2);
  // Fixed stays in front and still has just one form, so the variety counted below comes from the
  // three items of Freed, which have 3! = 6 orders.
  test_.Set(Property::MixingMode, MixingMode::SectionsInOrder);
  ListBuilder& freed = test_.Section("Freed").Set(Property::OrderMode, OrderMode::AsListed);
  freed.Set(Property::KeepDrawnOrder, 0)
      .Group("F")
      .Choices("f", 3)
      .Set(Property::OrderMode, kNoOrder);
  EXPECT_GT(Forms().size(), 3u);
}

TEST_F(FormGeneration, TheMixingModeDecidesWhatMoves) {
  test_.Set(Property::KeepDrawnOrder, 0);
  // The sections are listed out of order on purpose: Placement 2 sends Last to the end and
  // Placement 1 brings First to the front, in each of the three modes.
  test_.Section("Last").Choices("z", 1).Set(Property::Placement, 2);
  test_.Section("Fixed").Choices("f", 2);
  test_.Section("Free").Choices("m", 2).Set(Property::OrderMode, 2);
  test_.Section("First").Choices("a", 1).Set(Property::Placement, 1);

  test_.Set(Property::MixingMode, MixingMode::SectionsInOrder);
  // With the sections in order, only the two items of Free change places, which makes two forms.
  EXPECT_THAT(Forms(), UnorderedElementsAre("a1f1f2m1m2z1", "a1f1f2m2m1z1"));
  test_.Set(Property::MixingMode, MixingMode::WholeSections);
  EXPECT_THAT(Forms(), Each(MatchesRegex("a1(f1f2m.m.|m.m.f1f2)z1")));
  // The pattern above would also hold if Fixed and Free never changed places. This line asks for
  // at least one form in which Free comes first.
  EXPECT_THAT(Forms(), Contains(MatchesRegex("a1m.*")));
  test_.Set(Property::MixingMode, MixingMode::Items);
  // The items of Free may now fall on either side of Fixed, but f1 and f2 stay together and in
  // order, and First and Last keep the ends.
  EXPECT_THAT(Forms(), Each(MatchesRegex("a1(m.)*f1f2(m.)*z1")));
  EXPECT_THAT(Forms(), Contains(MatchesRegex("a1m.f1f2m.z1")));
}

TEST_F(FormGeneration, SomeSlotsAreLeftToDelivery) {
  test_.Section("Adaptive").Set(Property::SectionKind, SectionKind::Adaptive);
  // Empty has two items but gives no slots. It keeps its place in the section list all the same,
  // so the slots of Pool carry section 2.
  test_.Section("Empty").Choices("e", 2).Set(Property::SectionKind, SectionKind::Empty);
  test_.Section("Pool").Choices("p", 3).Draw(2).Set(Property::OrderMode, 3);
  test_.Section("Groups").Group("G").Choices("g", 1).Set(Property::OrderMode, 3);
  const TestInstance form = Generate();
  // A slot left to delivery holds a reference in place of an item's name, and no options. Pool
  // draws two members and so gets two equal slots.
  EXPECT_THAT(form.slots,
              ElementsAre(FormSlot{"*Adaptive", {}, 0}, FormSlot{"?section:Pool", {}, 2},
                          FormSlot{"?section:Pool", {}, 2}, FormSlot{"?group:G", {}, 3}));
  EXPECT_THAT(form.sections, ElementsAre(FieldsAre("Adaptive", 1), FieldsAre("Empty", 0),
                                         FieldsAre("Pool", 2), FieldsAre("Groups", 1)));
}

TEST_F(FormGeneration, PresentationSectionsDeliverAndSectionsCount) {
  test_.Section("Even");
  test_.Section("Odd");
  // CountIn applies to the members that follow it: o1 and o2 count in section 1, e1 in section 0.
  // The order of the slots comes from the presentation section, not from the sections in which
  // they count.
  test_.PresentationSection("P").CountIn(1).Choices("o", 2).CountIn(0).Choices("e", 1);
  // The member of Q is drawn later, so its section isn't known yet. The slot carries -1 and is
  // missing from the counts, which add up to 3 for four slots.
  test_.PresentationSection("Q").Choices("q", 1).Set(Property::OrderMode, 3);
  const TestInstance form = Generate();
  EXPECT_THAT(form.slots, ElementsAre(FormSlot{"o1", {"A"}, 1}, FormSlot{"o2", {"A"}, 1},
                                      FormSlot{"e1", {"A"}, 0}, FormSlot{"?psection:Q", {}, -1}));
  EXPECT_THAT(form.sections, ElementsAre(FieldsAre("Even", 1), FieldsAre("Odd", 2)));
  // Generating also wrote the form to disk. Reading it back must give the same values, including
  // references and the section number -1.
  EXPECT_EQ(Require(ReadInstanceFile("form")), form);
}

TEST_F(FormGeneration, AnAlternativeTakesTheTestsPlace) {
  test_.Set(Property::Alternatives, List{"A", "B"});
  file_.Test("A").Section("SA").Choices("a", 1);
  file_.Test("B").Section("SB").Choices("b", 1);
  // Main lends only its list of alternatives; the slots come from A or B.
  EXPECT_THAT(Forms(), UnorderedElementsAre("a1", "b1"));
  const TestInstance form = Generate();
  // The form keeps the name of the test that was asked for and records the chosen alternative
  // beside it. Sections are named S plus the alternative, so the check below holds for either
  // choice.
  EXPECT_EQ(form.testName, "Main");
  EXPECT_EQ("S" + form.alternativeName, form.sections[0].name);
}

TEST_F(FormGeneration, SlotsCarryTheirItemsOptions) {
  ListBuilder& section = test_.Section("S");
  section.Item("W", ItemType::SingleChoice)
      .Set(Property::WeightedOptions, List{"A", 2.5, "B", 10, "C", 0, "D", -0.25});
  section.Item("Essay", ItemType::Essay);
  // An essay, an item marked NoKey and one scored by commands may lack a key and still get their
  // slots. In the table of failures, a TrueFalse item without a key is refused.
  section.Item("Survey", ItemType::SingleChoice).Set(Property::NoKey);
  section.Item("Task", ItemType::TypedText).Set(Property::ScoredByCommands);
  const TestInstance form = Generate();
  // Each option is written as its weight, an asterisk and its name, with no needless decimals: 10
  // and not 10.0. Zero and negative weights are kept.
  EXPECT_THAT(form.slots[0].options, ElementsAre("2.5*A", "10*B", "0*C", "-0.25*D"));
  EXPECT_THAT(form.slots, SizeIs(4));
}

TEST(FormFailures, EachHasItsCode) {
  // Gives each case the file, the test and its section S by reference, so a change reaches the
  // file that is written afterwards.
  struct Parts {
    TestFile& file;
    TestBuilder& test;
    ListBuilder& section;
  };
  using enum FormError;
  // Makes A the only alternative of Main and returns A's builder, so the fault lies in the
  // alternative and not in the test that was asked for.
  const auto alternative = [](Parts p) -> TestBuilder& {
    p.test.Set(Property::Alternatives, List{"A"});
    return p.file.Test("A");
  };
  // The unknown property 300 stands in two cases. Alone it is a bad object; after a newer Pcode
  // version it is reported as that version, which tells staff more.
  const std::pair<std::function<void(Parts)>, ErrorCode> cases[] = {
      {[](Parts p) { p.test.Set(Property::FormLength, 0); }, BadObject},
      {[](Parts p) { p.test.Set(Property::FormLength, 1); }, Internal::Ensure},
      {[](Parts p) { p.test.Set(Property::PcodeVersion, 38).Set(Property{300}); }, PcodeTooNew},
      {[](Parts p) { p.test.Set(Property{300}); }, BadObject},
      {[](Parts p) { p.test.Set(Property::Title, ""); }, EmptyName},
      {[](Parts p) { p.test.Set(Property::Alternatives, List{"None"}); }, NoTest},
      {[&](Parts p) { alternative(p).Set(Property::Alternatives, List{"A"}); }, NestedAlternatives},
      {[&](Parts p) { alternative(p).Set(Property::TestVersion, 2); }, Internal::Assert},
      {[](Parts p) {
         p.test.Set(Property::PresentationSections, List{0, "X"});
       },
       NoSection},
      {[](Parts p) { p.section.Member("None"); }, NoItem},
      {[](Parts p) { p.section.Member("None", MemberType::Set); }, NoSet},
      {[](Parts p) { p.test.Section("T").Member("None", MemberType::Group); }, NoGroup},
      {[](Parts p) { p.section.Group("AfterItems"); }, BadObject},
      {[](Parts p) { p.section.OneOf("Nothing"); }, BadObject},
      {[](Parts p) { p.test.Section("T").Group("G").Choices("g", 2).Draw(3); }, Internal::Require},
      {[](Parts p) { p.section.Item("Keyless", ItemType::TrueFalse); }, Internal::Ensure},
      {[](Parts p) { p.section.Set(Property::Placement, 3); }, Internal::Ensure},
      {[](Parts p) { p.section.Set(Property::PresentationMembers, List{}); }, Internal::Require},
      {[](Parts p) { p.test.PresentationSection("P").CountIn(1).Member("a1"); }, BadObject},
  };
  for (const auto& fault : cases) {
    TestFile file;
    TestBuilder& test = file.Test();
    // S already holds a1 and a2 when the case makes its change. That is why a group added to S
    // comes after items and is refused, while other cases put their group in a new section T.
    fault.first({file, test, test.Section("S").Choices("a", 2)});
    file.Write("t.res");
    EXPECT_EQ(GenerateTestForm("t.res", "Main", "form").error().value, fault.second.value)
        << "case " << &fault - cases;
  }
  // The form error is the same for a missing file and for an empty one. Only the store's own code,
  // handed back through the last parameter, tells them apart.
  int storeError = 0;
  EXPECT_EQ(GenerateTestForm("none.res", "Main", "form", &storeError).error(), CannotOpenResource);
  EXPECT_EQ(storeError, 1);
  test::WriteFile("empty.res", "");
  EXPECT_EQ(GenerateTestForm("empty.res", "Main", "form", &storeError).error(), CannotOpenResource);
  EXPECT_EQ(storeError, static_cast<int>(StoreError::BadFormat));
}

// Staff must look at the file, not for an object that it holds.
TEST(FormFailures, ACutFileIsDamagedNotMissingAnObject) {
  TestFile file;
  file.Test().Section("S").Choices("a", 3).OneOf("Set").Choices("s", 2);
  file.Write("t.res");
  const std::string sound = test::ReadFile("t.res");
  std::set<int> codes;
  // Cuts the file every 50 bytes, from 100 up to but not including its full length, so the
  // undamaged file is never among the cases.
  for (size_t length = 100; length < sound.size(); length += 50) {
    test::WriteFile("t.res", sound.substr(0, length));
    const Result<TestInstance> form = GenerateTestForm("t.res", "Main", "form");
    codes.insert(form ? 0 : form.error().value);
  }
  // A cut that takes only the set's item that was not drawn does no harm.
  EXPECT_THAT(codes, Each(testing::AnyOf(0, static_cast<int>(FormError::BadObject))));
  // Without this line the test would also pass if every cut file still gave a form.
  EXPECT_THAT(codes, Contains(static_cast<int>(FormError::BadObject)));
}

}  // namespace
}  // namespace krv
