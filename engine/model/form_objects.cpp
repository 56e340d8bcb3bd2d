/*
 * Reads the objects from which a test form is put together: the test, its sections, groups and
 * sets, and the part names of items. ReadFormObject walks an object's properties and hands each to
 * a reader, which stores it, skips it or ends the walk. The test is read first, because its order
 * settings and its presentation flag decide how sections and groups are read and which kind of
 * member list they must have.
 */
#include "engine/model/form_objects.h"

#include <algorithm>

#include "engine/model/attribute.h"
#include "engine/model/item_entry.h"
#include "engine/model/test_instance.h"
#include "engine/model/tgutil.h"
#include "platform/system/format.h"

namespace krv {
namespace {

// The values are those stored in the test object. Into casts the number without a check, so
// ReadFormTest has to turn away others.
enum class SectionMode { Plain = 0, Presentation = 1 };

bool IsMissing(const ErrorCode& failure) {
  return failure == StoreError::NotFound || failure == StoreError::NoSuchDirectory;
}

// Hands each property to `read` until it answers false or the object ends. An object that the
// store cannot give is missing only when the store says so; otherwise the file is damaged.
template <class Reader>
Status ReadFormObject(ObjectStore& store, std::string_view type, std::string_view name,
                      FormError whenMissing, Reader read) {
  auto object = store.OpenObject(type, name);
  if (!object) return Fail(IsMissing(object.error()) ? whenMissing : FormError::BadObject);
  for (;;) {
    const auto code = ReadPropertyCode(*object);
    if (!code) return Fail(FormError::BadObject);
    // An empty code is the regular end of the object, unlike the failed read above.
    if (!*code) return {};
    const Result<bool> goesOn = read(Attribute(*object, **code));
    // The reader's own cause is dropped: whatever goes wrong inside a property is reported as a
    // damaged object.
    if (!goesOn) return Fail(FormError::BadObject);
    if (!*goesOn) return {};
  }
}

Status ReadMembers(const Attribute& value, std::vector<Member>& members) {
  members = TRY(ReadMemberList(value.object(), value.code()));
  return {};
}

// Gathers the test together with what is needed to judge it afterwards. The mode is optional so
// that a stated one can be told from one that follows from the lists.
struct TestReading {
  Status Read(const Attribute& value) {
    switch (value.code()) {
      case Property::Title: return value.Into(test.title);
      case Property::TestVersion: return value.Into(test.version);
      case Property::PcodeVersion: return value.Into(pcodeVersion);
      case Property::FormLength: return value.Into(test.formLength);
      case Property::OrderMode: return value.Into(test.order.mode);
      case Property::KeepDrawnOrder: return value.Into(test.order.keepDrawnOrder);
      case Property::MixingMode: return value.Into(test.mixing);
      case Property::Alternatives: return value.Into(test.alternatives);
      case Property::SectionMode: return value.Into(mode);
      case Property::Members:
        // A member list sets the mode just when none is known yet. A test with presentation
        // sections and no stated mode thus becomes a presentation test, while a mode stated later
        // still overwrites the guess.
        mode = mode.value_or(SectionMode::Plain);
        return ReadMembers(value, test.sections);
      case Property::PresentationSections:
        mode = mode.value_or(SectionMode::Presentation);
        listsPresentationSections = true;
        return ReadMembers(value, test.presentationSections);
      // The value has to be read past even when nobody wants it, or the next code would be taken
      // from its middle.
      default: return value.Skip();
    }
  }

  FormTest test;
  int pcodeVersion = 0;
  std::optional<SectionMode> mode;
  bool listsPresentationSections = false;
};

Status ReadListAttribute(const Attribute& value, FormList& list) {
  switch (value.code()) {
    case Property::OrderMode: return value.Into(list.order.mode);
    case Property::KeepDrawnOrder: return value.Into(list.order.keepDrawnOrder);
    case Property::Placement: return value.Into(list.placement);
    case Property::SectionKind: return value.Into(list.kind);
    case Property::DrawCount: return value.Into(list.drawCount);
    case Property::Members:
    case Property::PresentationMembers:
      // Records which kind of list was found, which also tells ReadList to stop.
      list.memberCode = value.code();
      return ReadMembers(value, list.members);
    default: return value.Skip();
  }
}

// Reads up to the member list, and that.
Result<FormList> ReadList(ObjectStore& store, std::string_view type, std::string_view name,
                          FormError whenMissing, FormOrder order = {}) {
  // Starts with the order of the enclosing object, so a list that states no order of its own
  // inherits it.
  FormList list{.order = order};
  TRY(ReadFormObject(store, type, name, whenMissing, [&](const Attribute& value) -> Result<bool> {
    TRY(ReadListAttribute(value, list));
    // Properties after the member list are not looked at, so order, placement and draw count take
    // effect just when they are stored before it.
    return !list.memberCode;
  }));
  return list;
}

Property MemberCodeOf(const FormTest& test) {
  return test.presentation ? Property::PresentationMembers : Property::Members;
}

Result<std::string> ReadWeightedOption(ObjectHandle& object) {
  // The name precedes the weight in the stream but follows it in the result, so it is read into a
  // variable first.
  const std::string name = TRY(ReadPcodeString(object));
  std::string weight = sys::Format("%f", TRY(ReadPcodeFloat(object)));
  // Strips the zeros that "%f" adds: 0.5 goes from "0.500000" to "0.5", and 10 from "10.000000" to
  // "10." and then to "10". The point stops the stripping, so zeros of the whole part stay.
  weight.erase(weight.find_last_not_of('0') + 1);
  if (weight.ends_with('.')) weight.pop_back();
  return weight + kWeightMark + name;
}

struct OptionReading {
  // Whether to read on.
  Result<bool> operator()(const Attribute& value) {
    switch (value.code()) {
      case Property::Options: TRY(value.Into(options)); return false;
      case Property::WeightedOptions:
        options = TRY(ReadPcodeList(value.object(), ReadWeightedOption));
        return false;
      case Property::ItemType: keyless = IsKeyless(ItemType{TRY(value.As<int>())}); break;
      // The value is left unread, which does no harm because a keyless item ends the walk here.
      case Property::NoKey:
      case Property::ScoredByCommands: keyless = true; break;
      default: TRY(value.Skip());
    }
    return !keyless;
  }

  std::vector<std::string> options;
  bool keyless = false;
};

}  // namespace

Result<FormTest> ReadFormTest(ObjectStore& store, std::string_view name) {
  TestReading reading;
  const auto read = [&reading](const Attribute& value) -> Result<bool> {
    TRY(reading.Read(value));
    // A newer compiler may go on with codes that cannot even be skipped.
    return reading.pcodeVersion <= kNewestPcodeVersion;
  };
  TRY(ReadFormObject(store, td::kTest, name, FormError::NoTest, read));
  // A walk stopped by the version ends as a success, so the reason has to be checked again here.
  if (reading.pcodeVersion > kNewestPcodeVersion) return Fail(FormError::PcodeTooNew);

  const SectionMode mode = reading.mode.value_or(SectionMode::Plain);
  reading.test.presentation = mode == SectionMode::Presentation;
  if (!reading.test.presentation) {
    // Catches a stored mode that is neither of the two known values.
    if (mode != SectionMode::Plain) return Fail(FormError::BadObject);
    if (reading.listsPresentationSections) return Fail(Internal::Require);
  }
  // A member of a local is not moved by itself on return, so the move is spelled out to avoid a
  // copy.
  return std::move(reading.test);
}

Result<FormList> ReadFormSection(ObjectStore& store, std::string_view name, const FormTest& test) {
  const std::string_view type = test.presentation ? td::kPSection : td::kSection;
  FormList section = TRY(ReadList(store, type, name, FormError::NoSection, test.order));
  // A section may have no member list at all, but one that it has must be of the kind the test
  // calls for.
  if (section.memberCode && section.memberCode != MemberCodeOf(test)) {
    return Fail(Internal::Require);
  }
  return section;
}

Result<FormList> ReadFormGroup(ObjectStore& store, std::string_view name, const FormTest& test,
                               FormOrder sectionOrder) {
  FormList group = TRY(ReadList(store, td::kGroup, name, FormError::NoGroup, sectionOrder));
  // Unlike a section, a group must list members.
  if (!group.memberCode || group.drawCount < 0) return Fail(FormError::BadObject);
  if (group.memberCode != MemberCodeOf(test)) return Fail(Internal::Assert);
  return group;
}

Result<std::string> PickSetMember(ObjectStore& store, std::string_view name) {
  const FormList set = TRY(ReadList(store, td::kSet, name, FormError::NoSet));
  const auto isItem = [](const Member& member) { return member.type == MemberType::Item; };
  // The empty list is refused before the draw, which needs at least one member to choose from.
  // Since the result is used as an item name, a single member of another type spoils the whole
  // set.
  if (set.memberCode != Property::Members || set.members.empty() ||
      !std::ranges::all_of(set.members, isItem)) {
    return Fail(FormError::BadObject);
  }
  return set.members[DrawBelow(set.members.size())].name;
}

Result<std::vector<std::string>> ReadItemPartNames(ObjectStore& store, std::string_view name) {
  OptionReading reading;
  // The reader is taken by value, so without std::ref a copy would be filled and the options lost.
  TRY(ReadFormObject(store, td::kItem, name, FormError::NoItem, std::ref(reading)));
  // No options are acceptable just for an item without a key. The walk ends at the options, so the
  // sign of a keyless item has to come before them to count.
  if (reading.options.empty() && !reading.keyless) return Fail(Internal::Ensure);
  return std::move(reading.options);
}

}  // namespace krv
