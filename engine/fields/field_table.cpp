/*
 * Answers a request for a named field by searching one table of names and running the getter in
 * the row that matches. ReadNamedField packs the run, its test and the subscript into a Query,
 * which is what the getters work on. Factories such as OfItem and OfSection wrap a row's small
 * lambda in the range check and lookup it needs, so the row itself says just what to yield. A
 * subscript out of range comes back as an ordinary value, while a failed load or computation
 * travels back as the error inside FieldValue. Getters that need group scores or the
 * section-scores table compute or load them at the time of the call.
 */
#include "engine/fields/field_table.h"

#include <algorithm>
#include <functional>

#include "engine/common/file_names.h"
#include "engine/common/format_number.h"
#include "engine/fields/item_texts.h"
#include "engine/fields/section_scores.h"
#include "engine/model/item_lookup.h"
#include "engine/run/run_clock.h"
#include "engine/scoring/raw_range.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

// An ordinary value and not an error, so a text that uses the field still gets something to print.
constexpr char kOutOfRange[] = "?";

// Holds references alone, so it must not outlive the call that it is made for. ReadNamedField
// fills it by position, which ties it to the order of the three fields.
struct Query {
  // A subscript counts from 1.
  int index() const { return subscript.index - 1; }
  // With a count of 3, subscripts 1 to 3 give indexes 0 to 2 and pass, and 4 gives index 3 and
  // fails. Subscript 0 gives -1, which the first test stops.
  bool IsAmong(size_t count) const { return index() >= 0 && index() < static_cast<int>(count); }
  // Without a key the number itself serves as the name, so subscript 7 looks for something named
  // "7".
  std::string Name() const { return subscript.key.value_or(std::to_string(subscript.index)); }
  // Rounds by the test's own setting. Several section fields below format with the section's
  // decimals instead, so the two can differ in one report.
  std::string Score(double score) const { return FormatNumber(score, test.settings.decimals); }

  Run& run;
  TestData& test;
  const FieldSubscript& subscript;
};
using Q = const Query&;
using Getter = std::function<FieldValue(Q)>;

// Widens a text result to a field value. TRY hands an error on to the caller unchanged, so a
// failed read does not turn into an empty text.
FieldValue AsValue(const Result<std::string>& text) {
  return TRY(text);
}

// Each of the next few makes a field from what it yields for the thing that the subscript selects.

Getter OfCurrentItem(std::function<int(const ItemEntry&)> get) {
  // The subscript plays no part here. Between items there may be no current one, and then the
  // answer is the out-of-range mark.
  return [get](Q q) -> FieldValue {
    const ItemEntry* item = q.run.CurrentItem();
    if (!item) return kOutOfRange;
    return get(*item);
  };
}

// The subscript is an item number and not a position in the items, so it is first checked against
// the highest number given out and then translated to an index. A number that passes the check but
// cannot be translated is an error, not "?".
Getter OfItem(std::function<FieldValue(Q, const ItemEntry&)> get) {
  return [get](Q q) -> FieldValue {
    if (!q.IsAmong(q.test.itemNumberCounter)) return kOutOfRange;
    return get(q, q.test.items[TRY(ItemIndexFromNumber(q.test, q.subscript.index))]);
  };
}

// Looks up by name, so the subscript may be a key or a number read as a name. A name that no item
// has gives "?", like a number out of range.
Getter OfNamedItem(std::function<FieldValue(const ItemEntry&)> get) {
  return [get](Q q) {
    const ItemEntry* item = FindItemByName(q.test, q.Name());
    return item ? get(*item) : kOutOfRange;
  };
}

Getter OfGroup(std::function<FieldValue(Q, const GroupEntry&)> get) {
  return [get](Q q) -> FieldValue {
    // Has to succeed before groups is dereferenced, both for the range check and for the access.
    // Its failure becomes the field's failure.
    TRY(ComputeGroupScores(q.test));
    return q.IsAmong(q.test.groups->size()) ? get(q, (*q.test.groups)[q.index()]) : kOutOfRange;
  };
}

using SectionGetter = std::function<FieldValue(Q, const SectionEntry&)>;

// IsSection is asked with the index that counts from 0, the same one that then selects the
// section.
Getter OfSection(SectionGetter get) {
  return [get](Q q) {
    return q.test.IsSection(q.index()) ? get(q, q.test.sections[q.index()]) : kOutOfRange;
  };
}

Getter OfTableSection(std::function<FieldValue(const SectionScoresTable::Section&)> get) {
  return [get](Q q) -> FieldValue {
    // Loaded anew at each read, so the row follows the test score of the moment. The price is that
    // a report with several such fields reads the object several times.
    const SectionScoresTable table = TRY(LoadSectionScoresTable(q.test));
    return q.IsAmong(table.sections.size()) ? get(table.sections[q.index()]) : kOutOfRange;
  };
}

// The fields that take more than a line.

FieldValue Unavailable(Q) {
  // For names that are known but have no value to give. The caller gets an error, where an unknown
  // name would give it nothing at all.
  return Fail(Message::InternalError);
}

// Stands in for a section field when the test reports by a section-scores table, which holds just
// names and scores.
FieldValue NotInTable(Q) {
  return kOutOfRange;
}

// Counts in a test with a section-scores table are 0 and not "?", so expressions can still
// calculate with them.
FieldValue Zero(Q) {
  return 0;
}

FieldValue MaxTime(Q q) {
  const TestSettings& settings = q.test.settings;
  // A session limit goes before the test's own limit. With a session limit of 0 and a time limit
  // of 60 the field gives 60.
  return settings.sessionTimeLimit != 0 ? settings.sessionTimeLimit : settings.timeLimit;
}

FieldValue MinutesLeft(Q q, SectionLimit limit) {
  const int32_t seconds = GetRemainingTime(q.run, IntervalSeconds(q.run), limit).seconds;
  // Whole minutes, rounded down: 119 seconds give 1. Time that has run over is negative and is
  // raised to 0 first, so a report shows no negative minutes.
  return std::max(seconds, 0) / kSecondsPerMinute;
}

FieldValue TimeUsed(Q q) {
  // The choice follows MaxTime: without a session limit it is the time counted for the test, with
  // one it is the clock time since the start, pauses included.
  if (q.test.settings.sessionTimeLimit == 0) return q.run.clock.testTimeUsed;
  return static_cast<int32_t>(sys::Now() - q.run.clock.testStartTime);
}

// Takes a plain function pointer, to which a lambda without captures converts. It goes through the
// items of the whole test, whether or not they have been delivered.
Getter CountItems(bool (*counts)(const ItemEntry&)) {
  return [counts](Q q) { return static_cast<int>(std::ranges::count_if(q.test.items, counts)); };
}

bool IsScored(const ItemEntry& item) {
  return item.flags.Has(ItemFlag::Scored);
}

FieldValue GroupCount(Q q) {
  TRY(ComputeGroupScores(q.test));
  return static_cast<int>(q.test.groups->size());
}

FieldValue SectionGroupCount(Q q, const SectionEntry&) {
  // Counting needs just the section of each group, so the table is built here without asking for
  // scores. It must be there before groups is dereferenced.
  TRY(BuildGroupTable(q.test));
  return static_cast<int>(std::ranges::count(*q.test.groups, q.index(), &GroupEntry::section));
}

// Gives the position among the groups of the whole test, from 1. If the groups belong to sections
// 0, 0 and 1, subscript 2 means section index 1, found at position 2, and the field gives 3. A
// section without groups is an error, not "?".
FieldValue SectionFirstGroup(Q q, const SectionEntry&) {
  TRY(BuildGroupTable(q.test));
  const std::vector<GroupEntry>& groups = *q.test.groups;
  const auto first = std::ranges::find(groups, q.index(), &GroupEntry::section);
  if (first == groups.end()) return Fail(Message::OutOfMemory);  // the code of a field without text
  return static_cast<int>(first - groups.begin()) + 1;
}

FieldValue SectionMaxScore(Q q, const SectionEntry& section) {
  return FormatNumber(TRY(MaxRawScore(q.test, q.index())).highest, section.decimals);
}

// The member pointer selects the bound, so one function serves both the high and the low field.
SectionGetter SectionRawBound(double RawRange::*bound) {
  return [bound](Q q, const SectionEntry& section) -> FieldValue {
    RawRange range{section.scale.rawMinimum, section.scale.rawMaximum};
    // The range is computed just when the section does not state one, so a section with a stated
    // range cannot fail here.
    if (!section.flags.Has(SectionFlag::RawRangeGiven)) range = TRY(MaxRawScore(q.test, q.index()));
    return FormatNumber(range.*bound, section.decimals);
  };
}

// In a test with a section-scores table the number of sections is that of the table, which need
// not equal the test's own.
FieldValue TableSectionCount(Q q) {
  return static_cast<int>(TRY(LoadSectionScoresTable(q.test)).sections.size());
}

// A row without withTable reads the same way in both kinds of test, as the section times and
// mastery level do.
struct Field {
  std::string_view name;
  Getter get;
  Getter withTable = nullptr;  // takes its place in a test with a section-scores table
};

using Item = const ItemEntry&;
using Group = const GroupEntry&;
using Section = const SectionEntry&;
using Row = const SectionScoresTable::Section&;

// The getters are std::function objects, so the table is built at program start, and a static
// initializer elsewhere must not read fields. The first row whose name matches wins. NUnanswered
// goes by item type and counts those that take no answer; questions left open are NSkipped.
// SectionIncorrect is what remains: 10 delivered, 6 correct and 1 unanswered give 3.
const Field FieldNameTable[] = {
    // The test's settings.
    {"TestName", [](Q q) { return q.test.settings.name; }},
    {"TestTitle", [](Q q) { return q.test.settings.title; }},
    {"SubVersion", [](Q q) { return q.test.settings.version; }},
    {"MasteryLevel", [](Q q) { return q.Score(q.test.settings.passRule.passScore); }},
    {"PassSections", [](Q q) { return q.test.settings.passRule.count; }},
    {"TestRangeHigh", [](Q q) { return q.test.settings.testRange.high; }},
    {"TestRangeLow", [](Q q) { return q.test.settings.testRange.low; }},
    {"SectionRangeHigh", [](Q q) { return q.test.settings.sectionRange.high; }, NotInTable},
    {"SectionRangeLow", [](Q q) { return q.test.settings.sectionRange.low; }, NotInTable},
    {"ObjectiveText", [](Q q) { return AsValue(GetObjectiveText(q.test, q.Name())); }},

    // The run and its times.
    {"CurItem", OfCurrentItem([](Item item) { return item.number; })},
    {"CurSection", OfCurrentItem([](Item item) { return item.section + 1; })},
    {"InCommentPeriod", [](Q q) { return q.run.inCommentPeriod; }},
    {"ReviewingItem", [](Q q) { return q.run.reviewingItem; }},
    {"NRestarts", [](Q q) { return q.run.clock.restartCount; }},
    {"ValidationCode", [](Q) { return MakeRandomName(); }},
    {"CommentMaxTime", [](Q q) { return q.test.settings.commentPeriod; }},
    {"MaxTime", MaxTime},
    {"StartTime", [](Q q) { return static_cast<int32_t>(q.run.clock.testStartTime); }},
    {"FinishTime", Unavailable},
    {"TimeLeft", [](Q q) { return MinutesLeft(q, SectionLimit::Ignore); }},
    {"TimeUsed", TimeUsed},
    {"TotalTime", [](Q q) { return q.run.clock.elapsedTime; }},

    // Counts.
    {"MaxItems", [](Q q) { return q.test.totalPoolCount; }},
    {"MinItems", [](Q q) { return q.test.totalDeliverCount; }},
    {"NItems", [](Q q) { return q.test.itemNumberCounter; }},
    {"NTotalItems", [](Q q) { return q.test.itemCount(); }},
    {"NQuestions", Unavailable},
    {"NScored", CountItems(IsScored)},
    {"NUnscored", CountItems([](Item item) { return !IsScored(item); })},
    {"NUnanswered", CountItems([](Item item) { return TakesNoAnswer(item.type); })},
    {"NGroups", GroupCount},
    {"NSections", [](Q q) { return q.test.sectionCount(); }, TableSectionCount},

    // The result.
    {"Score", [](Q q) { return q.Score(q.test.results.score); }},
    {"RawScore", [](Q q) { return q.Score(q.test.results.rawScore); }},
    {"PassFail", [](Q q) { return q.test.results.grade == ResultGrade::Pass; }},
    {"Incomplete", [](Q q) { return q.test.results.grade == ResultGrade::Incomplete; }},
    {"NCorrect", [](Q q) { return q.test.results.correctItems; }},
    {"NIncorrect", [](Q q) { return q.test.results.countedItems - q.test.results.correctItems; }},
    {"NSkipped", [](Q q) { return q.test.results.unansweredItems; }},
    {"SkippedItems", [](Q q) { return q.test.results.unansweredItems; }},

    // Items.
    {"ItemNumber", OfNamedItem([](Item item) { return item.number; })},
    {"ItemResponse", OfNamedItem([](Item item) { return item.response.value_or(""); })},
    {"ItemName", OfItem([](Q, Item item) { return item.name; })},
    {"ItemSection", OfItem([](Q, Item item) { return item.section + 1; })},
    {"ItemActive", OfItem([](Q, Item item) { return item.flags2.Has(ItemFlag2::OnPath); })},
    {"ItemScored", OfItem([](Q, Item item) { return IsScored(item); })},
    {"ItemScore", OfItem([](Q q, Item item) { return q.Score(item.score); })},
    {"ItemCorrect", OfItem([](Q, Item item) { return item.score > 0; })},
    {"ItemResource", OfItem([](Q q, Item i) { return AsValue(JoinItemListAttribute(q.test, i)); })},
    {"ItemObjectiveName",
     OfItem([](Q q, Item i) { return AsValue(GetItemTextAttribute(q.test, i)); })},
    {"ItemObjectiveText",
     OfItem([](Q q, Item i) { return AsValue(GetItemObjectiveText(q.test, i)); })},

    // Groups.
    {"GroupName", OfGroup([](Q, Group group) { return group.name; })},
    {"GroupTitle", OfGroup([](Q, Group group) { return group.title; })},
    {"GroupNItems", OfGroup([](Q, Group group) { return group.itemCount; })},
    {"GroupCorrect", OfGroup([](Q, Group group) { return group.correctCount; })},
    {"GroupIncorrect", OfGroup([](Q, Group group) { return group.incorrectCount; })},
    {"GroupScore", OfGroup([](Q q, Group group) { return q.Score(group.score); })},

    // Sections.
    {"SectionName", OfSection([](Q, Section s) { return s.name; }), NotInTable},
    {"SectionTitle", OfSection([](Q, Section s) { return s.title; }),
     OfTableSection([](Row row) { return row.name; })},
    {"SectionMasteryLevel", OfSection([](Q q, Section s) { return q.Score(s.passScore); })},
    {"SectionMaxTime", OfSection([](Q, Section s) { return s.timeLimit; })},
    {"SectionTimeLeft",
     OfSection([](Q q, Section) { return MinutesLeft(q, SectionLimit::Check); })},
    {"SectionTimeUsed", OfSection([](Q, Section s) { return s.timeUsed; })},
    {"SectionFirstGroup", OfSection(SectionFirstGroup), Zero},
    {"SectionNGroups", OfSection(SectionGroupCount), Zero},
    {"SectionNItems", OfSection([](Q, Section s) { return s.delivered; }), Zero},
    {"SectionCorrect", OfSection([](Q, Section s) { return s.correctCount; }), NotInTable},
    {"SectionIncorrect",
     OfSection([](Q, Section s) { return s.delivered - s.correctCount - s.unansweredCount; }),
     NotInTable},
    {"SectionPassFail", OfSection([](Q, Section s) { return s.grade == ResultGrade::Pass; }),
     NotInTable},
    {"SectionMaxScore", OfSection(SectionMaxScore), NotInTable},
    {"SectionRawRangeHigh", OfSection(SectionRawBound(&RawRange::highest)), NotInTable},
    {"SectionRawRangeLow", OfSection(SectionRawBound(&RawRange::lowest)), NotInTable},
    {"SectionRawScore",
     OfSection([](Q, Section s) { return FormatNumber(s.rawScore, s.decimals); }), NotInTable},
    {"SectionScore", OfSection([](Q, Section s) { return FormatNumber(s.score, s.decimals); }),
     OfTableSection([](Row row) { return row.score; })},
    {"SectionScored", OfSection([](Q, Section s) { return s.entered; }),
     OfTableSection([](Row) { return true; })},
    {"SectionShowScore",
     OfSection([](Q, Section s) { return s.flags.Has(SectionFlag::ShowScore); }),
     OfTableSection([](Row) { return true; })},
};
// Makes a lost or doubled row a compile error. Whoever adds or removes a field has to change the
// number too.
static_assert(std::extent_v<decltype(FieldNameTable)> == 77);

}  // namespace

// The result has two layers: an empty optional means that no field has the name, and an error
// inside means that the field exists but could not be read.
std::optional<FieldValue> ReadNamedField(Run& run, std::string_view name,
                                         const FieldSubscript& subscript) {
  for (const Field& field : FieldNameTable) {
    if (!sys::EqualsNoCase(field.name, name)) continue;
    // Tests the row first, so the question about the table matters just for rows that have a
    // second getter.
    const bool fromTable = field.withTable && HasSectionScoresTable(run.test);
    return (fromTable ? field.withTable : field.get)({run, run.test, subscript});
  }
  return std::nullopt;
}

}  // namespace krv
