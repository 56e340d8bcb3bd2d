// Builds the group table and scores the groups.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/common/alert.h"
#include "engine/model/member_list.h"
#include "engine/model/tdrsc.h"

namespace krv {
namespace {

// Goes back to the start of the object first, so the list is found even when another attribute,
// such as the title, has been read before. On true the handle stands at the value, ready for
// ReadMemberList.
Result<bool> SeekToMemberList(ObjectHandle& object) {
  TRY(object.SeekObject(0));
  return FindAttribute(object, Property::Members);
}

// None for an object without a list.
Result<std::vector<Member>> ReadMembers(ObjectHandle& object) {
  if (!TRY(SeekToMemberList(object))) return std::vector<Member>();
  return ReadMemberList(object, Property::Members);
}

// A slot that is not yet filled belongs to no group.
bool LacksGroup(const ItemEntry& item) {
  return item.group == kNoGroup && !item.flags.Has(ItemFlag::ReferenceSlot);
}

// Build walks the sections in table order and works on one group at a time, which is the last of
// groups_; LastGroup and groups_.back() rely on that. The group indexes are written straight into
// the test's items, after the constructor has cleared those of an earlier table.
class GroupTableBuilder {
 public:
  explicit GroupTableBuilder(TestData& test) : test_(test) {
    for (ItemEntry& item : test.items) {
      item.group = kNoGroup;
      // The keys are views of the items' own names and the values point at the items, so the item
      // table must not move or be renamed while the builder lives.
      if (test.IsSection(item.section)) itemsByName_.emplace(item.name, &item);
    }
  }

  Result<std::vector<GroupEntry>> Build() && {
    for (int section = 0; section < test_.sectionCount(); ++section) TRY(AddGroupsOf(section));
    // Parts wait until every section is done, because a list may name a part itself, and that
    // group goes before the one of its item.
    for (const ItemEntry& item : test_.items) PlaceParts(item);
    return std::move(groups_);
  }

 private:
  int LastGroup() const { return static_cast<int>(groups_.size()) - 1; }

  Status AddGroupsOf(int index) {
    const SectionEntry& section = test_.sections[index];
    ObjectHandle object = TRY(test_.store->OpenObject(td::kSection, section.name));
    // An adaptive section is one group, whatever its member list says.
    if (section.kind == SectionKind::Adaptive) return AddWholeSection(index);
    const std::vector<Member> members = TRY(ReadMembers(object));
    if (members.empty()) {
      // Its items, if any, come from presentation sections.
      const bool hasItems = std::ranges::count(test_.items, index, &ItemEntry::section) > 0;
      return hasItems ? AddWholeSection(index) : Status{};
    }
    // The first member decides for the whole list. After a set or an item, the section is a single
    // group; otherwise each member must be a group, so a list that mixes groups with items fails
    // once it has begun with a group.
    const MemberType first = members.front().type;
    if (first == MemberType::Set || first == MemberType::Item) return AddWholeSection(index);
    for (const Member& member : members) {
      if (member.type != MemberType::Group) return Fail(Message::InternalError);
      // The entry is added before its members are read, since SetItemGroup gives items the index
      // of the last group. A group of which nothing was drawn stays in the table with no items.
      groups_.push_back({.name = member.name, .section = index});
      TRY(ReadGroupMembers(member.name));
    }
    return {};
  }

  Status AddWholeSection(int index) {
    const SectionEntry& section = test_.sections[index];
    groups_.push_back({.name = section.name, .title = section.title, .section = index});
    for (ItemEntry& item : test_.items) {
      // A reference slot keeps kNoGroup. Once it is filled, LacksGroup notices it and UpdateGroups
      // builds the table again.
      if (item.section == index && !item.flags.Has(ItemFlag::ReferenceSlot)) {
        item.group = LastGroup();
      }
    }
    return {};
  }

  Status ReadGroupMembers(const std::string& name) {
    ObjectHandle object = TRY(test_.store->OpenObject(td::kGroup, name));
    if (TRY(FindAttribute(object, Property::Title))) {
      groups_.back().title = TRY(ReadPcodeString(object));
    }
    const std::vector<Member> members = TRY(ReadMembers(object));
    for (const Member& member : members) {
      // Sets do not nest: SetItemGroup refuses members other than items, also inside a set.
      TRY(member.type == MemberType::Set ? ReadSetMembers(member.name) : SetItemGroup(member));
    }
    return {};
  }

  Status ReadSetMembers(const std::string& name) {
    ObjectHandle object = TRY(test_.store->OpenObject(td::kSet, name));
    const std::vector<Member> members = TRY(ReadMembers(object));
    for (const Member& member : members) TRY(SetItemGroup(member));
    return {};
  }

  Status SetItemGroup(const Member& member) {
    if (member.type != MemberType::Item) return Fail(Message::InternalError);
    if (ItemEntry* const item = Find(member.name)) {
      item->group = LastGroup();
      // The group follows the section of its items, which need not be the one whose list named it;
      // the last drawn item decides. UpdateGroups takes the score range from this section.
      groups_.back().section = item->section;
    }
    return {};
  }

  // No list names the parts of an item: they go where it goes.
  void PlaceParts(const ItemEntry& item) {
    for (const std::string& name : item.parts) {
      ItemEntry* const part = Find(name);
      if (part && part->group == kNoGroup) part->group = item.group;
    }
  }

  // Null for an item that was not drawn.
  ItemEntry* Find(std::string_view name) const {
    const auto found = itemsByName_.find(name);
    return found == itemsByName_.end() ? nullptr : found->second;
  }

  TestData& test_;
  std::unordered_map<std::string_view, ItemEntry*> itemsByName_;  // the first of each name
  std::vector<GroupEntry> groups_;
};

// Nearest rounds halves up, so 2.5 gives 3 and -2.5 gives -2. A value outside the three modes
// fails.
Result<double> Rounded(double score, Rounding rounding) {
  switch (rounding) {
    case Rounding::Nearest: return std::floor(score + 0.5);
    case Rounding::Down: return std::floor(score);
    case Rounding::None: return score;
  }
  return Fail(Message::InternalError);
}

Status CountItems(const TestData& test, std::vector<GroupEntry>& groups) {
  for (GroupEntry& group : groups) group.itemCount = group.correctCount = group.incorrectCount = 0;
  for (const ItemEntry& item : test.items) {
    if (item.flags.Has(ItemFlag::ReferenceSlot)) continue;
    // This check comes before the test of whether the item counts, so even an unscored item
    // without a group fails the whole count.
    if (item.group < 0 || item.group >= std::ssize(groups)) return Fail(Message::InternalError);
    const SectionEntry* const section = test.SectionOf(item);
    const bool counts = item.flags.Has(ItemFlag::Scored) && item.flags2.Has(ItemFlag2::OnPath) &&
                        section && section->entered;
    if (!counts) continue;
    GroupEntry& group = groups[item.group];
    ++group.itemCount;
    // A score of zero or less is incorrect, so the two counts add up to itemCount.
    ++(item.score > 0 ? group.correctCount : group.incorrectCount);
  }
  return {};
}

Status UpdateGroups(TestData& test) {
  // An item drawn since the table was built has yet to be placed.
  if (!test.groups || std::ranges::any_of(test.items, LacksGroup)) {
    test.groups = TRY(GroupTableBuilder(test).Build());
  }
  TRY(CountItems(test, *test.groups));
  for (GroupEntry& group : *test.groups) {
    const ScoreRange& range = test.sections[group.section].scoreRange;
    // With a range that starts at 200 and is 600 wide, 3 correct of 4 give 1800 / 4 = 450, and a
    // score of 650. A group in which nothing counts gets the low end, which also avoids a division
    // by zero.
    const double earned = static_cast<double>(range.Width()) * group.correctCount;
    const double score = range.low + (group.itemCount > 0 ? earned / group.itemCount : 0);
    group.score = TRY(Rounded(score, test.settings.rounding));
  }
  return {};
}

}  // namespace

// Leaves an existing table alone, scores included; ComputeGroupScores brings those up to date. The
// first call builds and scores in one go.
Status BuildGroupTable(TestData& test) {
  return test.groups ? Status{} : ComputeGroupScores(test);
}

Status ComputeGroupScores(TestData& test) {
  // A failure drops the table, so that no half-counted groups remain and the next call builds
  // afresh. The caller gets a fatal InternalError, whatever the cause was.
  if (UpdateGroups(test)) return {};
  test.groups.reset();
  return FailFatally(Message::InternalError);
}

}  // namespace krv
