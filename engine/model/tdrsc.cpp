// Reads a test's settings, and single attributes of any object.
#include "engine/model/tdrsc.h"

#include <optional>

#include "engine/common/alert.h"
#include "engine/model/attribute.h"
#include "engine/model/member_list.h"

namespace krv {
namespace {

// An empty answer to StatObject for this name is how ReadOptions learns that the file holds no
// options, so it stands for both of them.
constexpr std::string_view kPlatformOption = "Platform";
constexpr std::string_view kCharsetOption = "Charset";
// DeriveSettings turns the mode on for this value alone; another value leaves it off, as does an
// absent attribute, because sectionMode starts at 0.
constexpr int kPerSectionMode = 1;

// The settings, and what can be applied to them only at the end of the stream.
struct Definition {
  // Most attributes go straight in here, over the defaults that TestSettings sets for itself.
  TestSettings settings;
  int pcodeVersion = 0;
  int sectionMode = 0;
  MixingMode mixing = MixingMode::Items;
  // The optionals tell an absent attribute from one that was given with a zero value, which
  // DeriveSettings needs in order to choose a fallback.
  std::optional<PassRule> oldPassRule;
  std::optional<ScoreRange> sectionRange;
  std::optional<ScoreRange> scoreRange;
  // Its presence decides whether the scale read from the stream is kept at all; see
  // DeriveSettings.
  std::optional<float> rawMaximum;
  // The name of another test, whose object is opened only after this one has been read to its end.
  std::optional<std::string> standardScoreTest;
};

// An option is an object of its own whose whole value here is one word, with no property code in
// front of it, so it is read without ReadPropertyCode.
Result<int> ReadOption(ObjectStore& store, std::string_view name) {
  ObjectHandle object = TRY(store.OpenObject(td::kOption, name));
  return TRY(ReadPcodeWord(object));
}

// Without a Platform object both settings keep their defaults and the result is a success. With
// one, Charset is required too: if it cannot be opened or read, the test does not open.
Status ReadOptions(ObjectStore& store, TestSettings& settings) {
  if (TRY(store.StatObject(td::kOption, kPlatformOption)).empty()) return {};
  settings.platform = TRY(ReadOption(store, kPlatformOption));
  settings.charset = CharsetId{TRY(ReadOption(store, kCharsetOption))};
  return {};
}

// Codes nested inside a compound value are taken as plain counts here, while those at the top
// level go through ReadPropertyCode.
Result<Property> ReadSubCode(ObjectHandle& object) {
  return Property{TRY(ReadPcodeCount(object))};
}

Result<SectionRouteRow> ReadRouteRow(ObjectHandle& object) {
  SectionRouteRow row;
  row.threshold = TRY(ReadPcodeFloat(object));
  row.kind = TRY(ReadPcodeWord(object));
  // The section name is in the stream only for this kind. Reading it for another kind would
  // swallow the start of the next row and shift everything after it.
  if (row.kind == SectionRouteRow::kGoToSection) row.section = TRY(ReadPcodeString(object));
  return row;
}

// Reads a count and then that many entries, each made of a RouteGroup code, the group, a RouteRows
// code and the rows. The entries get their section names later, from ReadSectionList.
Status ReadSectionRoutes(ObjectHandle& object, SectionRouteTable& table) {
  const int count = TRY(ReadPcodeWord(object));
  // A route table without entries is treated as a damaged definition, not as a test without
  // routes.
  if (count <= 0) return Fail(Message::InternalError);
  while (std::ssize(table.entries) < count) {
    const Property code = TRY(ReadSubCode(object));
    // This flag may stand only before the first entry. It adds no entry, so the loop still reads
    // the full count after it; once an entry exists, the same code fails below.
    if (code == Property::RouteByTestScore && table.entries.empty()) {
      table.byTestScore = TRY(ReadPcodeByte(object)) != 0;
      continue;
    }
    if (code != Property::RouteGroup) return Fail(Message::InternalError);
    SectionRoute route;
    route.group = TRY(ReadPcodeWord(object));
    if (TRY(ReadSubCode(object)) != Property::RouteRows) return Fail(Message::InternalError);
    route.rows = TRY(ReadPcodeList(object, ReadRouteRow));
    // Counts the places where the group changes, so the entries of a group are expected side by
    // side: groups 1, 1, 2 give a groupCount of 2. The comparison has to come before push_back, or
    // the entry would be compared with itself.
    if (table.entries.empty() || route.group != table.entries.back().group) ++table.groupCount;
    table.entries.push_back(std::move(route));
  }
  return {};
}

// Completes the table that ReadSectionRoutes has filled: member i names the section to which entry
// i belongs. The match is by position alone, so a different length or a member that is not a
// section fails.
Status ReadSectionList(ObjectHandle& object, SectionRouteTable& table) {
  const std::vector<Member> members = TRY(ReadMemberList(object, Property::Members));
  if (members.size() != table.entries.size()) return Fail(Message::InternalError);
  for (size_t i = 0; i < members.size(); ++i) {
    if (members[i].type != MemberType::Section) return Fail(Message::InternalError);
    table.entries[i].section = members[i].name;
  }
  return {};
}

// Each reader below takes the attributes of one concern and leaves the others to the next.
using Read = std::optional<Status>;

Read ReadDeliveryAttribute(const Attribute& value, Definition& definition) {
  TestSettings& test = definition.settings;
  switch (value.code()) {
    case Property::Title: return value.Into(test.title);
    case Property::TestVersion: return value.Into(test.version);
    case Property::PcodeVersion: return value.Into(definition.pcodeVersion);

    case Property::RecordResults: return value.Into(test.recordResults);
    case Property::ShowFeedback: return value.Into(test.showFeedback);
    case Property::AllowMarking: return value.Into(test.allowMarking);
    case Property::AllowChanges: return value.Into(test.allowChanges);
    case Property::AllowRestart: return value.Into(test.allowRestart);
    case Property::AllowReview: return value.Into(test.allowReview);
    case Property::AllowSkipping: return value.Into(test.allowSkipping);
    case Property::AllowComments: return value.Into(test.allowComments);
    case Property::AnswerKeyMode: return value.Into(test.answerKeyMode);
    case Property::ShowScore: return value.Into(test.showScore);
    case Property::ShowResults: return value.Into(test.showResults);
    case Property::ShowSectionScores: return value.Into(test.showSectionScores);
    case Property::ClockPopup: return value.Into(test.clockPopup);
    case Property::SectionOption: return value.Into(test.sectionOption);
    case Property::ReviewMode: return value.Into(test.reviewMode);
    case Property::NextCaption: return value.Into(test.nextCaption);

    // Stored as a long, so it is read explicitly instead of by the type of the setting.
    case Property::MinimumColors:
      test.minimumColors = TRY(ReadPcodeLong(value.object()));
      return Status();
    // One attribute with two values in a row, the width before the height.
    case Property::MinimumScreen:
      return value.Into(test.minimumScreenWidth, test.minimumScreenHeight);
    default: return std::nullopt;
  }
}

Read ReadSectionsAndTimeAttribute(const Attribute& value, Definition& definition) {
  TestSettings& test = definition.settings;
  ObjectHandle& object = value.object();
  switch (value.code()) {
    case Property::MixingMode: return value.Into(definition.mixing);
    case Property::PerSectionMode: return value.Into(definition.sectionMode);
    // The emplace starts from an empty table, and its presence is what makes a later Members
    // attribute be read as the section list.
    case Property::SectionRoutes: return ReadSectionRoutes(object, test.routes.emplace());
    case Property::Members:
      // Without routes the member list is of no use here, but its value must still be passed over
      // so that the next property code is found. The routes must therefore come before the members
      // in the stream.
      return test.routes ? ReadSectionList(object, *test.routes) : value.Skip();

    case Property::TimeLimit: return value.Into(test.timeLimit);
    case Property::SessionTimeLimit: return value.Into(test.sessionTimeLimit);
    case Property::CommentPeriod: return value.Into(test.commentPeriod);
    case Property::CommentPeriodMessage: return value.Into(test.commentPeriodMessage);
    case Property::ShowAnswersInCommentPeriod: return value.Into(test.showAnswersInCommentPeriod);
    case Property::TimedAlert: return ReadTimedAlert(object, test.alerts);
    default: return std::nullopt;
  }
}

Read ReadDisplayAttribute(const Attribute& value, Definition& definition) {
  TestSettings& test = definition.settings;
  ObjectHandle& object = value.object();
  switch (value.code()) {
    case Property::TitleDisplay: return value.Into(test.titleDisplay);
    case Property::IntroPages: return value.Into(test.introPages);
    case Property::PassDisplay: return value.Into(test.passDisplay);
    case Property::FailDisplay: return value.Into(test.failDisplay);
    case Property::SummaryDisplay: return value.Into(test.summaryDisplay);
    case Property::SummaryPages: return value.Into(test.summaryPages);
    case Property::SectionScoresDisplay: return value.Into(test.sectionScoresDisplay);
    case Property::SectionScoresTable: return value.Into(test.sectionScoresTable);
    case Property::PrintScript: return value.Into(test.printScript);
    case Property::PrintDisplay: return value.Into(test.printDisplay);
    case Property::EntryCommand: return value.Into(test.startCommand);
    case Property::ExitCommand: return value.Into(test.finishCommand);
    case Property::HelpFile: return value.Into(test.helpFile);

    case Property::ReviewQuestion: return value.Into(test.reviewQuestion);
    case Property::EndTestExpression:
      // Both strings belong to this one attribute and must be taken in this order, even if the
      // text is empty.
      test.endTestExpression = TRY(ReadPcodeString(object));
      test.endTestText = TRY(ReadPcodeString(object));
      return Status();
    default: return std::nullopt;
  }
}

Read ReadScoringAttribute(const Attribute& value, Definition& definition) {
  TestSettings& test = definition.settings;
  switch (value.code()) {
    case Property::Graded: return value.Into(test.graded);
    case Property::ScoringMethod: return value.Into(test.scoringMethod);
    case Property::PassRule: return value.Into(test.passRule);
    case Property::OldPassRule: return value.Into(definition.oldPassRule);
    case Property::PassExpression: return value.Into(test.passExpression);
    case Property::Rounding: return value.Into(test.rounding);
    case Property::Decimals: return value.Into(test.decimals);
    case Property::TestRange: return value.Into(test.testRange);
    case Property::SectionRange: return value.Into(definition.sectionRange);
    case Property::ScoreRange: return value.Into(definition.scoreRange);
    // The presence of a raw cut is what marks the test as scaled. The value itself lasts only if a
    // raw maximum is given as well, since DeriveSettings otherwise replaces the whole scale.
    case Property::RawCut: test.scaled = true; return value.Into(test.scale.rawCut);
    case Property::RawMaximum: return value.Into(definition.rawMaximum);
    case Property::RawMinimum: return value.Into(test.scale.rawMinimum);
    // This reader and the others that take value.object() must consume exactly the attribute's
    // value, as the next read expects a property code.
    case Property::ScoreConversion: return ReadScoreConversion(value.object(), test.conversion);
    case Property::Mean: return value.Into(test.distribution.mean);
    case Property::StandardDeviation: return value.Into(test.distribution.standardDeviation);
    case Property::StandardScoreTest: return value.Into(definition.standardScoreTest);
    case Property::NoResponseScore: return value.Into(test.noResponseScore);
    case Property::MinScore: return value.Into(test.minItemScore);
    case Property::MaxScore: return value.Into(test.maxItemScore);
    default: return std::nullopt;
  }
}

Read ReadAdaptiveAttribute(const Attribute& value, Definition& definition) {
  TestSettings& test = definition.settings;
  switch (value.code()) {
    case Property::InfoTable: return value.Into(test.infoTable);
    case Property::PreferredColumns: return value.Into(test.preferredColumns);
    case Property::AcceptProbability: return value.Into(test.acceptProbability);
    case Property::StandardErrorTarget: return value.Into(test.standardErrorTarget);
    case Property::Confidence: return value.Into(test.confidence);
    case Property::DecisionMinimum: return value.Into(test.decisionMinimum);
    case Property::AbilityBound: return value.Into(test.abilityBound);
    default: return std::nullopt;
  }
}

// Offers the attribute to the readers in turn until one takes it. A code that none of them knows
// is skipped, so an unfamiliar attribute does not stop the test from being read. A new reader must
// have the same signature and be added to this list.
Status ReadTestAttribute(const Attribute& value, Definition& definition) {
  for (const auto reader : {ReadDeliveryAttribute, ReadSectionsAndTimeAttribute,
                            ReadDisplayAttribute, ReadScoringAttribute, ReadAdaptiveAttribute}) {
    // The condition asks whether the reader took the attribute, not whether it succeeded; a failed
    // Status is returned from here too.
    if (Read read = reader(value, definition)) return std::move(*read);
  }
  return value.Skip();
}

// Runs until ReadPropertyCode gives no further code. The first failure ends it and leaves the
// definition partly filled, which is harmless to the caller because ReadTestDefinition then
// returns only the error.
Status ReadTestAttributes(ObjectHandle object, Definition& definition) {
  while (const auto code = TRY(ReadPropertyCode(object))) {
    TRY(ReadTestAttribute({object, *code}, definition));
  }
  return {};
}

// Settles the settings that depend on several attributes. It runs after the whole stream because
// those attributes are not tied to an order, and a fallback may be needed only once it is clear
// that nothing was given.
void DeriveSettings(Definition& definition) {
  TestSettings& test = definition.settings;
  // The old rule wins if both are present. This comes first because the scale below takes its pass
  // score from the rule that is finally in force.
  test.passRule = definition.oldPassRule.value_or(test.passRule);
  // Once the fallback is applied, a given range equal to the test's range could not be told from
  // an absent one, so the fact is kept separately.
  test.sectionRangeGiven = definition.sectionRange.has_value();
  test.sectionRange = definition.sectionRange.value_or(test.testRange);
  test.scoreRange = definition.scoreRange.value_or(test.testRange);
  if (definition.rawMaximum) {
    test.scale.rawMaximum = *definition.rawMaximum;
  } else {
    // Without a raw maximum the scale is the test's own range, whatever raw cut or minimum was
    // read. A pass score of 70 and a test range of 0 to 100 give 70, 100 and 0.
    test.scale = {test.passRule.passScore, static_cast<float>(test.testRange.high),
                  static_cast<float>(test.testRange.low)};
  }
  test.perSectionMode = definition.sectionMode == kPerSectionMode;
  test.sectionDelivery = definition.mixing == MixingMode::SectionsInOrder ||
                         definition.mixing == MixingMode::WholeSections;
}

Result<float> ReadRequiredFloat(ObjectHandle& object, Property code) {
  // Each search starts at the beginning of the object, so the order in which the properties are
  // stored, or asked for, does not matter.
  TRY(object.SeekObject(0));
  // An absent property is a failure here, although FindAttribute reports it as an ordinary false.
  if (!TRY(FindAttribute(object, code))) return Fail(Message::NotFound);
  return ReadPcodeFloat(object);
}

Result<Distribution> ReadDistribution(ObjectStore& store, std::string_view testName) {
  ObjectHandle object = TRY(store.OpenObject(td::kTest, testName));
  return Distribution{TRY(ReadRequiredFloat(object, Property::Mean)),
                      TRY(ReadRequiredFloat(object, Property::StandardDeviation))};
}

}  // namespace

// Reads the options, then the attributes, then derives the rest. Nothing is returned until all
// steps have succeeded, and each failure has been reported under the message that fits its step.
Result<TestSettings> ReadTestDefinition(ObjectStore& store, std::string_view testName) {
  Definition definition;
  definition.settings.name = testName;
  if (!ReadOptions(store, definition.settings)) return FailFatally(Message::CannotOpenTest);
  auto object = store.OpenObject(td::kTest, testName);
  if (!object) return FailFatally(Message::CannotOpenTest);
  if (const Status read = ReadTestAttributes(*std::move(object), definition); !read) {
    return FailReading(read.error(), store, testName);
  }
  // The version is itself an attribute, so it is known only after the stream has been read. A test
  // without one counts as version 0.
  if (definition.pcodeVersion > kNewestPcodeVersion) {
    return FailFatally(Message::PcodeTooNew, testName);
  }
  DeriveSettings(definition);
  if (const auto& other = definition.standardScoreTest) {
    // Both values must come from the other test. The mean and deviation that this test gives for
    // itself stay in settings.distribution, apart from standardScores.
    const auto distribution = ReadDistribution(store, *other);
    if (!distribution) return FailFatally(Message::CannotReadItem, *other);
    definition.settings.standardScores = *distribution;
  }
  // A member of a local variable is not moved on return by itself; without the move the settings
  // would be copied.
  return std::move(definition.settings);
}

// Searches from the current position and does not rewind, so a caller that wants the first match
// must be at the start of the object. After true the value is still unread and has to be read or
// skipped next.
Result<bool> FindAttribute(ObjectHandle& object, Property code) {
  for (;;) {
    const auto next = ReadPropertyCode(object);
    if (!next) return Fail(Message::CannotReadItem);
    // An empty code is the end of the object, which is a normal result; the test above has already
    // dealt with a failed read.
    if (!*next) return false;
    if (**next == code) return true;
    if (!SkipPcodeValue(object, **next)) return Fail(Message::CannotReadItem);
  }
}

Result<std::optional<PcodeValue>> ReadObjectAttribute(ObjectStore& store, std::string_view type,
                                                      std::string_view name, Property code) {
  auto object = store.OpenObject(type, name);
  if (!object) return FailFatally(Message::CannotReadObject, type, name);
  const auto found = FindAttribute(*object, code);
  if (!found) return FailFatally(Message::CannotReadItem, name);
  // An object without the attribute gives an empty optional inside a successful result, and no
  // alert. Callers must check both levels.
  if (!*found) return std::nullopt;
  auto value = ReadPcodeValue(*object, code);
  if (!value) return FailFatally(Message::CannotReadItem, name);
  return *std::move(value);
}

}  // namespace krv
