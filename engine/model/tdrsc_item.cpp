// Reads an item's definition.
#include <algorithm>

#include "engine/model/attribute.h"
#include "engine/model/tdrsc.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

constexpr int kByteMask = 0xFF;
constexpr int kBitsPerByte = 8;

// The low byte holds the columns and the high byte the lines. 0x0028 gives {40, 40, 1}, a single
// line limited to its 40 columns; 0x0328 gives {kLongestResponse, 40, 3}, where the length is no
// longer tied to the columns.
AnswerWidth AnswerWidthOf(uint16_t value) {
  const int columns = value & kByteMask;
  const int lines = value >> kBitsPerByte;
  return lines == 0 ? AnswerWidth{columns, columns, 1}
                    : AnswerWidth{kLongestResponse, columns, lines};
}

// Only sets flags: a bit that is not given leaves the item's flag as it was. AnswerGroups and
// OwnAnswerLocations also steer ItemReader, which from then on reads past the end of the shared
// part.
void ApplyAnswerFlags(ItemEntry& item, sys::Flags<AnswerFlag> given) {
  if (given.Has(AnswerFlag::AnswerGroups)) item.flags.Set(ItemFlag::AnswerGroups);
  if (given.Has(AnswerFlag::WeightedComponents)) item.flags.Set(ItemFlag::WeightedComponents);
  if (given.Has(AnswerFlag::AnsweredByDde)) item.flags.Set(ItemFlag::AnsweredByDde);
  if (given.Has(AnswerFlag::Hidden)) item.flags.Set(ItemFlag::Hidden);
  if (given.Has(AnswerFlag::FreeForm)) item.flags3.Set(ItemFlag3::FreeForm);
  if (given.Has(AnswerFlag::OwnAnswerLocations)) item.flags3.Set(ItemFlag3::OwnAnswerLocations);
}

Result<bool> ReadLowestBit(ObjectHandle& object) {
  // The other bits of the byte are ignored: 3 reads as true and 2 as false.
  return (TRY(ReadPcodeByte(object)) & 1) != 0;
}

// Lays one item's stored attributes over the defaults that are already in the entry. The
// attributes are applied in stream order, and the flags, counts and options read so far decide how
// later ones are understood. It keeps references to the test and the item, so both must outlive
// it.
class ItemReader {
 public:
  ItemReader(const TestData& test, ItemEntry& item, ItemOptions options)
      : test_(test), item_(item), takeOptions_(options == ItemOptions::Take) {}

  Status Read(std::string_view name) {
    ObjectHandle object = TRY(test_.store->OpenObject(td::kItem, name));
    // Set before the loop because only a NoKey attribute takes it away again.
    item_.flags.Set(ItemFlag::Scorable);
    while (const auto code = TRY(ReadPropertyCode(object))) {
      if (EndsDefinition(*code)) break;
      TRY(ReadAttribute({object, *code}));
    }
    // Catches a stream that ends before all the declared groups have come; ReadGroup refuses the
    // ones beyond the count.
    if (HasGroups() && item_.groupCount() != declaredGroups_) return Fail(Message::InternalError);
    // Done last, so that an item without a key or of a keyless type ends up unscored even if a
    // Scored attribute said otherwise.
    if (!item_.flags.Has(ItemFlag::Scorable) || IsKeyless(item_.type)) {
      item_.flags.Clear(ItemFlag::Scored);
    }
    return {};
  }

 private:
  bool HasGroups() const { return item_.flags.Has(ItemFlag::AnswerGroups); }
  // Looks at the options as they are now. With KeepExisting, an item without options takes the
  // first list in the stream, and a later list is then skipped.
  bool WantsOptions() const { return takeOptions_ || item_.options.empty(); }

  // Most items have only their displays behind the shared part.
  bool EndsDefinition(Property code) const {
    // The groups and the item's own answer locations are stored behind the shared part, so for
    // these items only EndObject, or the end of the codes, stops the reading.
    const bool goesOn = HasGroups() || item_.flags3.Has(ItemFlag3::OwnAnswerLocations);
    return code == Property::EndObject || (code == Property::EndSharedPart && !goesOn);
  }

  Status ReadAttribute(const Attribute& value) {
    ObjectHandle& object = value.object();
    switch (value.code()) {
      case Property::ItemType: return value.Into(item_.type);
      case Property::Title: return value.Into(item_.title);
      case Property::Exhibit: item_.exhibits = {TRY(ReadPcodeString(object))}; return {};
      case Property::Exhibits: return value.Into(item_.exhibits);
      case Property::Parts: return value.Into(item_.parts);
      case Property::EntryCommand: return value.Into(item_.entryCommand);
      case Property::ExitCommand: return value.Into(item_.exitCommand);

      case Property::ChoiceCount: return value.Into(item_.choiceCount);
      // Only the low byte counts, here and for the maximum: 0x0103 gives 3.
      case Property::MinAnswers: item_.minAnswers = TRY(value.As<int>()) & kByteMask; return {};
      case Property::MaxAnswers: item_.maxAnswers = TRY(value.As<int>()) & kByteMask; return {};
      case Property::AnswerWidth:
        item_.answerWidth = AnswerWidthOf(TRY(ReadPcodeCount(object)));
        return {};
      case Property::AnswerFlags:
        ApplyAnswerFlags(item_, AnswerFlag{TRY(ReadPcodeCount(object))});
        return {};
      case Property::AllowSkipping:
        // A test that does not allow skipping overrules the item's attribute. The flag then stays
        // as SetItemDefaults left it, which in per-section mode may still be the section's
        // permission.
        if (!test_.settings.allowSkipping) return value.Skip();
        item_.flags2.Set(ItemFlag2::MaySkip, TRY(ReadLowestBit(object)));
        return {};
      case Property::AnswerGroupCount: return ReadGroupCount(value);
      case Property::AnswerGroup: return ReadGroup(value);

      case Property::Options:
        if (!WantsOptions()) return value.Skip();
        // Weights left from before would make SplitPartWeights return at once and leave the new
        // options unsplit.
        item_.weights.clear();
        return value.Into(item_.options);
      case Property::WeightedOptions:
        // Set even if the options are kept, because options that came with the form still hold
        // their weights in the text and ReadItemDefinition splits them only under this flag.
        item_.flags.Set(ItemFlag::WeightedComponents);
        return WantsOptions() ? ReadWeightedOptions(object) : value.Skip();
      case Property::AnswerOptions:  // the second word is reserved
        item_.answerOptions = static_cast<AnswerOption>(TRY(ReadPcodeLong(object)));
        return {};
      case Property::RewriteRule: return ReadRewriteRule(object);

      case Property::Scored:
        item_.flags.Set(ItemFlag::Scored, TRY(ReadLowestBit(object)));
        return {};
      case Property::NoKey: item_.flags.Clear(ItemFlag::Scorable); return {};
      case Property::ScoredByCommands: item_.flags2.Set(ItemFlag2::ScoredByCommands); return {};
      case Property::Weight: return value.Into(item_.weight);
      case Property::CombinationMode: return value.Into(item_.combinationMode);
      case Property::NoMatchScore: return value.Into(item_.noMatchScore);
      case Property::NoResponseScore:
        // Once the item has groups, the score belongs to the group read last, and it fails if
        // there is none yet. The item's own value must therefore come before the flag that
        // announces the groups.
        return value.Into(HasGroups() ? TRY(LastGroup())->unansweredScore : item_.noResponseScore);
      case Property::MinScore:
        item_.flags2.Set(ItemFlag2::HasMinScore);
        return value.Into(item_.minScore);
      case Property::MaxScore:
        item_.flags2.Set(ItemFlag2::HasMaxScore);
        return value.Into(item_.maxScore);
      case Property::SectionRefs:
        return ReadSectionRefs(object,
                               HasGroups() ? TRY(LastGroup())->sectionRefs : item_.sectionRefs);

      default: return value.Skip();
    }
  }

  // Fills both lists in step, so weight i belongs to option i. As the weights are then present,
  // SplitPartWeights leaves these options alone.
  Status ReadWeightedOptions(ObjectHandle& object) {
    item_.options.clear();
    item_.weights.clear();
    for (int left = TRY(ReadPcodeCount(object)); left > 0; --left) {
      item_.options.push_back(TRY(ReadPcodeString(object)));
      item_.weights.push_back(TRY(ReadPcodeFloat(object)));
    }
    return {};
  }

  Status ReadRewriteRule(ObjectHandle& object) {
    std::string pattern = TRY(ReadPcodeString(object));
    std::string replacement = TRY(ReadPcodeString(object));
    // Each attribute adds one pair, so the rules keep the order of the stream.
    item_.pairs.push_back({std::move(pattern), std::move(replacement)});
    return {};
  }

  Status ReadGroupCount(const Attribute& value) {
    // The flag must have been read first, since it also decides whether the groups are reached at
    // all.
    if (!HasGroups()) return Fail(Message::InternalError);
    item_.groups.clear();
    return value.Into(declaredGroups_);
  }

  Status ReadGroup(const Attribute& value) {
    AnswerGroup group;
    if (!item_.groups.empty()) {
      const AnswerGroup& previous = item_.groups.back();
      // A group stores only its sizes; it starts where the previous one ends. Groups of 3 and 2
      // choices start at choices 0 and 3.
      group.firstChoice = previous.firstChoice + previous.choiceCount;
      group.firstOption = previous.firstOption + previous.optionCount;
    }
    // The choice count and the group count must already be known. With 5 choices, a group after
    // those of 3 and 2 would start at 5 and is refused.
    if (item_.groupCount() >= declaredGroups_ || group.firstChoice >= item_.choiceCount) {
      return Fail(Message::InternalError);
    }
    TRY(value.Into(group.choiceCount, group.optionCount));
    if (group.choiceCount < 0 || group.optionCount < 0) return Fail(Message::InternalError);
    // The item's score for no response is shared out evenly: 1 point over 4 declared groups
    // without options is 0.25 each. The divisor is not zero, as the check above needs at least one
    // declared group and optionCount is used only if there are options.
    const int shares = item_.options.empty() ? declaredGroups_ : item_.optionCount();
    group.unansweredScore = item_.noResponseScore / static_cast<float>(shares);
    item_.groups.push_back(std::move(group));
    return {};
  }

  // The pointer is good only until the next group is added, because the vector may then move its
  // elements.
  Result<AnswerGroup*> LastGroup() {
    if (item_.groups.empty()) return Fail(Message::InternalError);
    return &item_.groups.back();
  }

  Status ReadSectionRefs(ObjectHandle& object, std::vector<int>& indexes) const {
    const std::vector<std::string> names = TRY(ReadPcodeStringList(object));
    indexes.clear();
    for (const std::string& name : names) {
      // Names become indexes into the section table, so that table must be complete before items
      // are read. An unknown name fails the item.
      const auto section = std::ranges::find(test_.sections, name, &SectionEntry::name);
      if (section == test_.sections.end()) return Fail(Message::InternalError);
      indexes.push_back(static_cast<int>(section - test_.sections.begin()));
    }
    return {};
  }

  const TestData& test_;
  ItemEntry& item_;
  bool takeOptions_;
  // Stays 0 until the count has been read, so a group that comes before it is refused.
  int declaredGroups_ = 0;
};

}  // namespace

// Must run before ReadItemDefinition, which changes only what the item's object mentions. With no
// section the item has the plain defaults and the test's skipping rule.
void SetItemDefaults(const TestSettings& settings, ItemEntry& item, const SectionEntry* section) {
  item.type = ItemType::Unread;
  item.answerOptions = AnswerOption::AsStored;
  item.answerWidth = {};
  item.combinationMode = CombinationMode::Sum;
  item.weight = 1;
  item.score = item.noMatchScore = item.noResponseScore = 0;
  item.flags.Set(ItemFlag::Scored);
  item.flags2.Set(ItemFlag2::MaySkip, settings.allowSkipping);
  if (!section) return;

  item.noResponseScore = section->noResponseScore;
  // In per-section mode the section alone decides. Otherwise it can only withdraw what the test
  // allows: if the test forbids skipping, the section's flag is not consulted.
  if (settings.perSectionMode || settings.allowSkipping) {
    item.flags2.Set(ItemFlag2::MaySkip, section->flags.Has(SectionFlag::AllowSkipping));
  }
  if (section->flags.Has(SectionFlag::HasMinItemScore)) {
    item.flags2.Set(ItemFlag2::HasMinScore);
    item.minScore = section->minItemScore;
  }
  if (section->flags.Has(SectionFlag::HasMaxItemScore)) {
    item.flags2.Set(ItemFlag2::HasMaxScore);
    item.maxScore = section->maxItemScore;
  }
}

Status ReadItemDefinition(const TestData& test, std::string_view name, ItemEntry& item,
                          ItemOptions options) {
  if (const Status read = ItemReader(test, item, options).Read(name); !read) {
    return FailReading(read.error(), *test.store, name);
  }
  // Splitting waits for the end of the reading, as the flag may come from either of two attributes
  // or already be in the entry.
  return item.flags.Has(ItemFlag::WeightedComponents) ? SplitPartWeights(test, item) : Status{};
}

Status SplitPartWeights(const TestData& test, ItemEntry& item) {
  // Weights that are present mean that the options are bare names already, so a second call
  // changes nothing.
  if (!item.weights.empty()) return {};
  for (std::string& option : item.options) {
    // Only the first mark separates the weight, so the name may contain the mark itself: "2.5*a*b"
    // gives 2.5 and "a*b".
    const size_t mark = option.find(kWeightMark);
    if (mark == std::string::npos) {
      return FailReading(Internal::AssertData, *test.store, test.settings.name);
    }
    // The number has to be read before the erase below removes it together with the mark.
    item.weights.push_back(static_cast<float>(sys::LeadingReal(option)));
    option.erase(0, mark + 1);
  }
  return {};
}

}  // namespace krv
