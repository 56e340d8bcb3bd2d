/*
 * Turns the sections of the drawn form into entries of test.sections. Each entry starts with
 * defaults from the test's settings, and SectionReader then lets the attributes of the section
 * object replace them. BuildSectionTable runs both steps for each section and gathers totals and
 * flags for the whole test from the finished entries. The settings and the form instance must
 * therefore be filled in beforehand; the instance's section list is emptied at the end.
 */
#include "engine/model/section_table.h"

#include <algorithm>
#include <cmath>

#include "engine/model/attribute.h"

namespace krv {
namespace {

// Maps the test's pass score from the test range onto the section range and rounds down. With
// ranges 0 to 100 and 200 to 800, a pass score of 70 becomes 200 + 70 * 600 / 100 = 620.
float DefaultPassScore(const TestSettings& test) {
  const ScoreRange& from = test.testRange;
  const ScoreRange& to = test.sectionRange;
  const double score = test.passRule.passScore;
  // The score is passed on unrounded here. The check for a width of zero keeps the division below
  // from failing.
  if (from == to || from.Width() == 0) return test.passRule.passScore;
  // Dividing last keeps a whole result from falling just short of itself.
  return static_cast<float>(std::floor(to.low + (score - from.low) * to.Width() / from.Width()));
}

SectionEntry DefaultSection(const TestSettings& test, const FormSection& form) {
  SectionEntry section;
  section.name = form.name;
  // The file may replace the deliver and pool counts through ItemCounts, but slotCount stays what
  // the form drew.
  section.slotCount = section.deliverCount = section.poolCount = form.itemCount;
  section.passScore = DefaultPassScore(test);
  section.rounding = test.rounding;
  section.decimals = test.decimals;
  section.scoreRange = test.scoreRange;
  section.scale = test.scale;
  section.noResponseScore = test.noResponseScore;
  section.minItemScore = test.minItemScore.value_or(0);
  section.maxItemScore = test.maxItemScore.value_or(0);
  // Zero is a valid limit, so the flag, and not the value, tells whether there is one.
  section.flags.Set(SectionFlag::HasMinItemScore, test.minItemScore.has_value());
  section.flags.Set(SectionFlag::HasMaxItemScore, test.maxItemScore.has_value());
  section.flags.Set(SectionFlag::Graded, test.graded);
  section.flags.Set(SectionFlag::AllowSkipping, test.allowSkipping);
  section.flags.Set(SectionFlag::AllowReview, test.allowReview);
  section.flags.Set(SectionFlag::AllowChanges, test.allowChanges);
  section.flags.Set(SectionFlag::Option, test.sectionOption);
  // No test setting lies behind this one: scores are shown unless the section's ShowResults says
  // otherwise.
  section.flags.Set(SectionFlag::ShowScore);
  return section;
}

// Reads until EndRules, as the list carries no count. An If at level 0 puts the rules inside it at
// level 1, while its ElseIf, Else and EndIf are stored at 0 again; after EndIf the next rule is
// also at 0.
Status ReadSectionRules(ObjectHandle& object, std::vector<SectionRule>& rules) {
  // A second Rules attribute replaces the first instead of adding to it.
  rules.clear();
  int level = 0;
  do {
    SectionRule rule{Property{TRY(ReadPcodeCount(object))}, level};
    switch (rule.code) {
      case Property::If: ++level; break;
      case Property::ElseIf:
      case Property::Else: --rule.level; break;
      case Property::EndIf: rule.level = --level; break;
      case Property::RuleItem:
      case Property::RuleSection:
      case Property::RuleNextSection:
      case Property::RuleEndTest:
      case Property::EndRules: break;
      default: return Fail(Message::InternalError);
    }
    // Comes after the switch, so the type table is asked only about codes that a rule can have.
    const bool hasText = PcodeTypeTable(rule.code).front() == PcodeType::String;
    if (hasText) rule.text = TRY(ReadPcodeString(object));
    rules.push_back(std::move(rule));
  } while (rules.back().code != Property::EndRules);
  return {};
}

Result<ContentCategory> ReadCategory(ObjectHandle& object) {
  return ContentCategory{.targetProportion = TRY(ReadPcodeFloat(object))};
}

// Applies the attributes in the order of the file, so a later one wins over an earlier one. What
// depends on several attributes together waits until Read has seen them all.
class SectionReader {
 public:
  SectionReader(TestData& test, SectionEntry& section) : test_(test), section_(section) {}

  Status Read() {
    ObjectHandle object = TRY(test_.store->OpenObject(td::kSection, section_.name));
    while (const auto code = TRY(ReadPropertyCode(object))) TRY(ReadAttribute({object, *code}));
    // These counts go into the test's totals and its item capacity, so a negative one must stop
    // here.
    if (section_.deliverCount < 0 || section_.poolCount < 0) return Fail(Internal::AssertData);
    // An item that is drawn by the answers before it can be neither skipped nor changed.
    if (section_.kind == SectionKind::Adaptive || order_ == OrderMode::DrawnInDelivery) {
      section_.flags.Clear({SectionFlag::AllowSkipping, SectionFlag::AllowChanges});
    }
    return {};
  }

 private:
  // Each case has to consume its value completely, as the loop in Read takes what follows for the
  // next property code. That is why unknown attributes are skipped and not just ignored.
  Status ReadAttribute(const Attribute& value) {
    switch (value.code()) {
      case Property::Title: return value.Into(section_.title);
      case Property::SectionKind: return value.Into(section_.kind);
      case Property::OrderMode: return value.Into(order_);
      case Property::ItemCounts: return value.Into(section_.deliverCount, section_.poolCount);
      case Property::Rules: return ReadSectionRules(value.object(), section_.rules);
      case Property::IntroPages: return value.Into(section_.intro);
      case Property::ReviewQuestion: return value.Into(section_.reviewQuestion);
      // The attribute's presence marks the test as having timed sections, even with a limit of 0.
      case Property::TimeLimit: test_.sectionsTimed = true; return value.Into(section_.timeLimit);
      case Property::TimedAlert: return ReadTimedAlert(value.object(), section_.alerts);

      case Property::AllowSkipping: return ReadFlag(value, SectionFlag::AllowSkipping);
      case Property::AllowReview: return ReadFlag(value, SectionFlag::AllowReview);
      case Property::AllowChanges: return ReadFlag(value, SectionFlag::AllowChanges);
      case Property::SectionOption: return ReadFlag(value, SectionFlag::Option);
      case Property::ShowResults: return ReadFlag(value, SectionFlag::ShowScore);
      case Property::Graded: return ReadFlag(value, SectionFlag::Graded);

      case Property::Scored: return value.Into(section_.entered);
      case Property::PassRule:
      case Property::OldPassRule: return ReadPassRule(value);
      case Property::PassExpression: return value.Into(section_.passExpression);
      case Property::Rounding: return value.Into(section_.rounding);
      case Property::Decimals: return value.Into(section_.decimals);
      case Property::ScoreRange: return value.Into(section_.scoreRange);
      case Property::RawCut: return ReadFlagged(value, SectionFlag::Scaled, section_.scale.rawCut);
      case Property::RawMaximum: return value.Into(section_.scale.rawMaximum);
      case Property::RawMinimum:
        return ReadFlagged(value, SectionFlag::RawRangeGiven, section_.scale.rawMinimum);
      case Property::ScoreConversion:
        return ReadScoreConversion(value.object(), section_.conversion);
      case Property::NoResponseScore: return value.Into(section_.noResponseScore);
      case Property::MinScore:
        return ReadFlagged(value, SectionFlag::HasMinItemScore, section_.minItemScore);
      case Property::MaxScore:
        return ReadFlagged(value, SectionFlag::HasMaxItemScore, section_.maxItemScore);

      case Property::InfoTable: return value.Into(section_.infoTable);
      case Property::PreferredColumns: return value.Into(section_.preferredColumns);
      case Property::AcceptProbability: return value.Into(section_.acceptProbability);
      case Property::StandardErrorTarget: return value.Into(section_.standardErrorTarget);
      case Property::Confidence: return value.Into(section_.confidence);
      case Property::Mean:  // also the estimate until there is an answer to go by
        TRY(value.Into(section_.priorMean));
        section_.ability = section_.priorMean;
        return {};
      case Property::StandardDeviation: return value.Into(section_.priorDeviation);
      case Property::LastResponses: return value.Into(section_.lastResponses);
      case Property::Categories:
        section_.categoryTable = TRY(ReadPcodeList(value.object(), ReadCategory));
        return {};

      default: return value.Skip();
    }
  }

  // Sets or clears, so a section can also switch off what the test allows.
  Status ReadFlag(const Attribute& value, SectionFlag flag) {
    section_.flags.Set(flag, TRY(value.As<int>()) != 0);
    return {};
  }

  // For attributes whose mere presence means something: the flag is set even when the value is 0.
  Status ReadFlagged(const Attribute& value, SectionFlag given, float& field) {
    section_.flags.Set(given);
    return value.Into(field);
  }

  Status ReadPassRule(const Attribute& value) {
    // Starts from the inherited pass score, so that this remains if reading the rule does not set
    // one. Kind and count have no such fallback and start from PassRule's own defaults.
    PassRule rule{.passScore = section_.passScore};
    TRY(value.Into(rule));
    section_.passRule = rule.kind;
    section_.passScore = rule.passScore;
    section_.passCount = rule.count;
    return {};
  }

  TestData& test_;
  SectionEntry& section_;
  OrderMode order_ = OrderMode::Shuffled;
};

}  // namespace

Status BuildSectionTable(TestData& test) {
  for (const FormSection& form : test.instance.sections) {
    // The reference is used only within this round, because adding the next entry may move the
    // table.
    SectionEntry& section = test.sections.emplace_back(DefaultSection(test.settings, form));
    if (const Status read = SectionReader(test, section).Read(); !read) {
      return FailReading(read.error(), *test.store, test.resourcePath);
    }
    // One section that is not graded makes the whole test not graded.
    test.settings.graded &= section.flags.Has(SectionFlag::Graded);
    test.hasAdaptiveSection |= section.kind == SectionKind::Adaptive;
    test.hasRuleSection |= section.kind == SectionKind::RuleDriven;
    test.totalDeliverCount += section.deliverCount;
    test.totalPoolCount += section.poolCount;
  }
  // Leaves room for whichever is larger: with pools of 40 items in total and 35 slots, the
  // capacity is 40.
  test.itemCapacity = std::max(test.totalPoolCount, static_cast<int>(test.instance.slots.size()));
  // Must wait until the loop is over: DefaultSection copies these settings, and clearing them
  // earlier would also take skipping and changes from ordinary sections that follow an adaptive
  // one.
  if (test.hasAdaptiveSection) test.settings.allowChanges = test.settings.allowSkipping = false;
  test.instance.sections.clear();
  return {};
}

}  // namespace krv
