/*
 * Gathers tests, lists and items in memory and then writes them to an object store. A list builder
 * notes a member's name and has the TestFile create the object of that name, so the two stay
 * linked by name alone. Build puts an object together only when Write asks for it, which is why
 * defaults that depend on counts can wait until all members are known. A stream set through Object
 * takes the place of a built object with the same type and name. ReadObjects and WriteObjects work
 * apart from the builders and carry objects over as raw bytes.
 */
#include "samples/builder/test_file.h"

#include "engine/model/section_entry.h"
#include "engine/store/object_store.h"
#include "platform/system/file.h"
#include "samples/builder/require.h"

namespace samples {
namespace {

using krv::ItemType;
using krv::MemberType;
using krv::Property;
using krv::SectionKind;

constexpr int kNoMixing = 3;
constexpr int kPresentationMode = 1;

List SectionNames(const std::vector<const ListBuilder*>& sections) {
  List names;
  for (const ListBuilder* section : sections) {
    // Each section adds two values to the flat list, its type and then its name.
    names.insert(names.end(), {MemberType::Section, section->name()});
  }
  return names;
}

int TotalSlots(const std::vector<const ListBuilder*>& lists) {
  int total = 0;
  // SlotCount calls this function for its groups in turn, so nested groups are summed to any
  // depth.
  for (const ListBuilder* list : lists) total += list->SlotCount();
  return total;
}

}  // namespace

ItemBuilder& ItemBuilder::Display(Stream display) {
  display_ = std::move(display);
  return *this;
}

ItemBuilder& ItemBuilder::Feedback(Property kind, const Stream& display) {
  // Feedback of several kinds adds up in call order, whereas a second call of Display replaces the
  // first.
  feedback_.Set(kind).Append(display);
  return *this;
}

Stream ItemBuilder::Build() const {
  // Working on a copy leaves the builder unchanged, so Build can be called again. The properties
  // must come before EndSharedPart, and the display and feedback after it.
  Stream stream = properties_;
  stream.Set(Property::EndSharedPart).Append(display_).Append(feedback_);
  return stream.Set(Property::EndObject);
}

ItemBuilder& ListBuilder::Item(std::string_view name, ItemType type) {
  // The name is entered in this list, but the builder returned belongs to the file: calls chained
  // after it change the item, not the list.
  Member(name);
  return file_.Item(name, type);
}

ItemBuilder& ListBuilder::Choice(std::string_view name, std::string_view question,
                                 const Texts& choices, std::string_view key) {
  std::string text = sys::Format("%s\n\n", question);
  char letter = 'A';
  // Letters follow the order of the choices, so the second one becomes "^^^^B. " and its text. The
  // key refers to these letters.
  for (const std::string& choice : choices) text += sys::Format("^^^^%c. %s\n", letter++, choice);
  // The length of the key decides the type: "A" makes a single choice, "AC" a multiple choice. The
  // key is passed on as one string either way.
  return Item(name, key.size() > 1 ? ItemType::MultipleChoice : ItemType::SingleChoice)
      .Set(Property::ChoiceCount, choices.size())
      .Keys({std::string(key)})
      .Display(TextDisplay(text));
}

ItemBuilder& ListBuilder::Typed(std::string_view name, std::string_view question,
                                const Texts& answers) {
  return Item(name, ItemType::TypedText)
      .Set(Property::AnswerOptions, krv::AnswerOption::IgnoreCase)
      .Keys(answers)
      .Display(TextDisplay(sys::Format("%s\n\n^^^^^\n", question)));
}

ItemBuilder& ListBuilder::Information(std::string_view name, std::string_view text) {
  return Item(name, ItemType::Information).Display(TextDisplay(text));
}

ListBuilder& ListBuilder::Choices(std::string_view prefix, int count) {
  // Choices("Q", 2) adds Q1 and Q2, both with the key A.
  for (int number = 1; number <= count; ++number) {
    const std::string name = sys::Format("%s%d", prefix, number);
    Choice(name, "Question " + name, {"First", "Second", "Third", "Fourth"}, "A");
  }
  return *this;
}

ListBuilder& ListBuilder::Group(std::string_view name) {
  Member(name, MemberType::Group);
  // The group takes over presentation_ because its own members must be written in the same form as
  // those of its parent.
  ListBuilder& group = file_.NewList(krv::td::kGroup, name, presentation_);
  // The pointer is read again in SlotCount, so lists_ must not move its elements when it grows.
  groups_.push_back(&group);
  return group;
}

ListBuilder& ListBuilder::OneOf(std::string_view name) {
  Member(name, MemberType::Set);
  // The set is not put in groups_: it adds one to memberCount_ however many members it gets.
  return file_.NewList(krv::td::kSet, name);
}

ListBuilder& ListBuilder::Member(std::string_view name, MemberType type) {
  members_.emplace_back(type);
  // A presentation member has three values, with the section number in the middle. It takes the
  // number in force now, so CountIn affects just the members added after it.
  if (presentation_) members_.emplace_back(countIn_);
  members_.emplace_back(name);
  ++memberCount_;
  return *this;
}

ListBuilder& ListBuilder::CountIn(int section) {
  countIn_ = section;
  return *this;
}

int ListBuilder::SlotCount() const {
  // The kind is looked at first, so an adaptive list counts as one slot and an empty one as none,
  // whatever members or DrawCount they have.
  const SectionKind kind{NumberOr(Property::SectionKind, 0)};
  if (kind == SectionKind::Adaptive) return 1;
  if (kind == SectionKind::Empty) return 0;
  // With groups, the list's own DrawCount and its direct members are left out and the groups are
  // summed. A group of ten that draws 4 and a group of five with no DrawCount give 4 + 5 = 9.
  return groups_.empty() ? NumberOr(Property::DrawCount, memberCount_) : TotalSlots(groups_);
}

Stream ListBuilder::Build() const {
  Stream stream;
  // A set gets neither a title nor a draw count by default.
  if (type_ != krv::td::kSet) {
    SetDefault(stream, Property::Title, name_);
    SetDefault(stream, Property::DrawCount, SlotCount());
  }
  stream.Append(properties_);
  // The member list goes last, after the properties, and its code must agree with the number of
  // values that Member stored for each entry.
  return stream.Set(presentation_ ? Property::PresentationMembers : Property::Members, members_);
}

ListBuilder& TestBuilder::Section(std::string_view name) {
  ListBuilder& section = file_.NewList(krv::td::kSection, name);
  sections_.push_back(&section);
  return section;
}

ListBuilder& TestBuilder::PresentationSection(std::string_view name) {
  ListBuilder& section = file_.NewList(krv::td::kPSection, name, true);
  presentationSections_.push_back(&section);
  return section;
}

Stream TestBuilder::Build() const {
  const bool presentation = !presentationSections_.empty();
  Stream stream;
  SetDefault(stream, Property::Title, title_);
  SetDefault(stream, Property::PcodeVersion, krv::kNewestPcodeVersion);
  SetDefault(stream, Property::OrderMode, krv::OrderMode::AsListed);
  SetDefault(stream, Property::KeepDrawnOrder, 1);
  SetDefault(stream, Property::MixingMode, kNoMixing);
  // Once there is a presentation section, the length is counted over those sections alone, though
  // ordinary sections are still listed as members below.
  SetDefault(stream, Property::FormLength,
             TotalSlots(presentation ? presentationSections_ : sections_));
  stream.Append(properties_);
  if (presentation) {
    stream.Set(Property::SectionMode, kPresentationMode);
    stream.Set(Property::PresentationSections, SectionNames(presentationSections_));
  }
  if (!sections_.empty()) stream.Set(Property::Members, SectionNames(sections_));
  return stream;
}

TestBuilder& TestFile::Test(std::string_view name, std::string_view title) {
  return tests_.emplace_back(*this, name, title);
}

ItemBuilder& TestFile::Item(std::string_view name, ItemType type) {
  return items_.emplace_back(name).Set(Property::ItemType, type);
}

ListBuilder& TestFile::NewList(std::string_view type, std::string_view name, bool presentation) {
  return lists_.emplace_back(*this, type, name, presentation);
}

Stream& TestFile::Object(std::string_view type, std::string_view name) {
  // The first call for a key creates an empty stream and later calls return the same one. Even if
  // it stays empty, it keeps a built object of that key from being written.
  return objects_[{std::string(type), std::string(name)}];
}

void TestFile::Write(std::string_view path, int version, krv::StoreFormat format) const {
  const auto store = Require(
      krv::ObjectStore::OpenObjectStore(path, sys::OpenMode::Create, sys::Share::DenyAll, format),
      path);
  // Each object is added, written and closed before the next. A failure throws with the type and
  // name in its message and ends the whole write.
  const auto add = [&store](std::string_view type, const std::string& name, const Stream& stream) {
    const std::string what = sys::Format("writing %s:%s", type, name);
    krv::ObjectHandle object = Require(store->AddObject(type, name), what);
    Require(object.WriteObject(stream.data()), what);
    Require(object.CloseObject(), what);
  };
  const auto addBuilt = [&](std::string_view type, const auto& builder) {
    // Skipping here keeps the key from being added twice, as the last loop below writes everything
    // in objects_.
    if (objects_.contains({std::string(type), builder.name()})) return;
    add(type, builder.name(), builder.Build());
  };
  for (const TestBuilder& test : tests_) addBuilt(krv::td::kTest, test);
  for (const ListBuilder& list : lists_) addBuilt(list.type(), list);
  for (const ItemBuilder& item : items_) addBuilt(krv::td::kItem, item);
  for (const auto& [key, stream] : objects_) add(key.first, key.second, stream);

  // Closing a changed store raises its version by one.
  Require(store->SetStoreVersion(version - 1), path);
  // For version 5 the store holds 4 until this call, so the file has the requested version only
  // after a successful close.
  Require(store->CloseObjectStore(), path);
}

std::vector<StoredObject> ReadObjects(std::string_view path) {
  const auto store = Require(krv::ObjectStore::OpenObjectStore(path), path);
  std::vector<StoredObject> objects;
  // The two patterns match every directory and every object name.
  for (const krv::ObjectStat& stat : Require(store->StatObject("*", "*"), path)) {
    const std::string what = sys::Format("reading %s:%s", stat.directoryName, stat.objectName);
    krv::ObjectHandle object =
        Require(store->OpenObject(stat.directoryName, stat.objectName), what);
    // Nothing has been read from the new handle yet, so the rest is the whole object.
    objects.push_back({stat.directoryName, stat.objectName, Require(object.ReadRest(), what)});
  }
  return objects;
}

void WriteObjects(std::string_view path, const std::vector<StoredObject>& objects) {
  (void)sys::RemoveFile(path);
  const auto store = Require(
      krv::ObjectStore::OpenObjectStore(path, sys::OpenMode::Create, sys::Share::DenyAll), path);
  // Objects go in unchanged and in the order given, so a caller can read a file, alter some bytes
  // and write it back.
  for (const StoredObject& object : objects) {
    const std::string what = sys::Format("writing %s:%s", object.directory, object.name);
    // The handle is a temporary that lasts to the end of this statement, so it is gone before the
    // next object is added.
    Require(
        Require(store->AddObject(object.directory, object.name), what).WriteObject(object.bytes),
        what);
  }
  Require(store->CloseObjectStore(), path);
}

}  // namespace samples
