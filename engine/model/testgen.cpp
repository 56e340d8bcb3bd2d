/*
 * Draws one candidate's form from a resource file and writes it to the instance file.
 * GenerateTestForm takes the test or one of its alternatives and hands it to a FormBuilder, which
 * fills a SectionDraw for each section and sorts its slots into front, mixed and back. These lists
 * are joined into the form only after the last section is drawn. The draws share one generator
 * that is seeded once, so their order shapes the form. A failure while drawing returns before the
 * instance file is written.
 */
#include "engine/model/testgen.h"

#include <algorithm>
#include <iterator>

#include "engine/model/form_objects.h"
#include "engine/model/item_entry.h"
#include "engine/model/tgutil.h"
#include "platform/system/clock.h"

namespace krv {
namespace {

using Slots = std::vector<FormSlot>;

void MoveToEnd(Slots& to, Slots from) {
  std::ranges::move(from, std::back_inserter(to));
}

// The slots of one section, as they are drawn.
struct SectionDraw {
  int index = 0;
  Slots slots;
  bool fixedOrder = false;
};

// Good for one form: BuildFormSections appends to the form it was given and moves its own lists
// out. Store, test and form are held by reference and must outlive the builder.
class FormBuilder {
 public:
  FormBuilder(ObjectStore& store, const FormTest& test, TestInstance& form)
      : store_(store), test_(test), form_(form) {}

  Status BuildFormSections() {
    // A presentation decides what is drawn and in which order, but items are still counted under
    // the test's own sections, so form_.sections is filled from those.
    const auto& drawing = test_.presentation ? test_.presentationSections : test_.sections;
    if (test_.formLength < 1 || test_.sections.empty()) return Fail(FormError::BadObject);
    for (const Member& section : test_.sections) form_.sections.push_back({section.name});
    for (int i = 0; i < std::ssize(drawing); ++i) TRY(BuildFormSection(drawing[i].name, i));
    if (slotCount_ == 0) return Fail(FormError::BadObject);
    ReorderFormSlots();
    return {};
  }

 private:
  Status BuildFormSection(const std::string& name, int index) {
    FormList section = TRY(ReadFormSection(store_, name, test_));
    SectionDraw draw{index};
    if (section.kind == SectionKind::Adaptive) {
      // AddSlot counts the adaptive slot under this index, and a presentation may list more
      // sections than the test has.
      if (index >= std::ssize(form_.sections)) return Fail(FormError::BadObject);
      TRY(AddSlot(draw, std::string(kAdaptiveSlotName), index));
    } else if (section.kind != SectionKind::Empty) {
      TRY(DrawSection(name, section, draw));
    }
    return Place(std::move(draw), section.placement);
  }

  Status DrawSection(const std::string& name, FormList& section, SectionDraw& draw) {
    if (!section.memberCode) return Fail(FormError::BadObject);
    // The first member decides how the list is read. DrawFromGroups then refuses a list that is
    // not all groups, and IsDrawable refuses a group among items drawn now.
    if (!section.members.empty() && section.members.front().type == MemberType::Group) {
      TRY(DrawFromGroups(section, draw));
    } else {
      const auto prefix = test_.presentation ? kPSectionReference : kSectionReference;
      TRY(AddGroupItems(section, std::string(prefix) + name, draw));
    }
    // After DrawFromGroups the mode is the one the last group left, so |= keeps what ExpandGroup
    // noted for the earlier groups.
    draw.fixedOrder |= section.order.mode == OrderMode::AsListed || section.order.keepDrawnOrder;
    if (draw.slots.size() > 1 && !draw.fixedOrder) {
      Slots shuffled;
      // Asking for as many indexes as there are slots gives a permutation, so each slot is moved
      // exactly once.
      for (const size_t index : PickDistinctIndices(draw.slots.size(), draw.slots.size())) {
        shuffled.push_back(std::move(draw.slots[index]));
      }
      draw.slots = std::move(shuffled);
    }
    for (FormSlot& slot : draw.slots) {
      // A reference stands for an item that is not chosen until delivery, so there are no parts to
      // read yet.
      if (slot.name.starts_with(kReferenceMark)) continue;
      slot.options = TRY(ReadItemPartNames(store_, slot.name));
    }
    return {};
  }

  Status DrawFromGroups(FormList& section, SectionDraw& draw) {
    const auto isGroup = [](const Member& member) { return member.type == MemberType::Group; };
    if (!std::ranges::all_of(section.members, isGroup)) return Fail(FormError::BadObject);
    // Only the value 1 keeps the groups as listed, whereas DrawSection lets any nonzero value fix
    // the order of the slots.
    if (section.order.keepDrawnOrder != 1) Shuffle(std::span(section.members));
    for (const Member& group : section.members) TRY(ExpandGroup(group.name, section.order, draw));
    return {};
  }

  // The order that a group states becomes its section's, and so the next group's default.
  Status ExpandGroup(const std::string& name, FormOrder& sectionOrder, SectionDraw& draw) {
    const FormList group = TRY(ReadFormGroup(store_, name, test_, sectionOrder));
    sectionOrder.mode = group.order.mode;
    draw.fixedOrder |= group.order.mode == OrderMode::AsListed;
    return AddGroupItems(group, std::string(kGroupReference) + name, draw);
  }

  // Draws from a group, or from a section that lists its items itself.
  Status AddGroupItems(const FormList& list, const std::string& reference, SectionDraw& draw) {
    if (list.drawCount < 0) return Fail(Internal::Ensure);
    // PickDistinctIndices would never end if asked for more indexes than there are members.
    if (list.drawCount > std::ssize(list.members)) return Fail(Internal::Require);
    // Nothing is drawn now: a drawCount of 3 adds the same reference three times. With a
    // presentation the section is known only with the item, so these slots are counted under none.
    if (list.order.mode == OrderMode::DrawnInDelivery) {
      for (int i = 0; i < list.drawCount; ++i) {
        TRY(AddSlot(draw, reference, test_.presentation ? kNoSection : draw.index));
      }
      return {};
    }
    const auto isDrawable = [this](const Member& member) { return IsDrawable(member); };
    if (!std::ranges::all_of(list.members, isDrawable)) return Fail(FormError::BadObject);

    std::vector<size_t> picks = PickDistinctIndices(list.drawCount, list.members.size());
    // Picks 4, 0, 2 become 0, 2, 4, which is the listed order; it stands here unless the mode is
    // Shuffled.
    std::ranges::sort(picks);
    for (const size_t pick : picks) {
      const Member& member = list.members[pick];
      std::string name = member.name;
      if (member.type == MemberType::Set) name = TRY(PickSetMember(store_, member.name));
      TRY(AddSlot(draw, std::move(name), member.section.value_or(draw.index)));
    }
    // The slots of earlier groups come first in the draw and must stay put: with 3 of those and 2
    // picks, only slots 3 and 4 are shuffled.
    if (list.order.mode == OrderMode::Shuffled) Shuffle(std::span(draw.slots).last(picks.size()));
    return {};
  }

  bool IsDrawable(const Member& member) const {
    // A stated section has to lie within the form's list, because AddSlot indexes it without a
    // check.
    const int section = member.section.value_or(0);
    return (member.type == MemberType::Item || member.type == MemberType::Set) && section >= 0 &&
           section < std::ssize(form_.sections);
  }

  Status AddSlot(SectionDraw& draw, std::string name, int section) {
    // The count runs over the whole form. With a formLength of 40 the 41st slot fails, while a
    // shorter form is accepted as long as it has a slot.
    if (++slotCount_ > test_.formLength) return Fail(Internal::Ensure);
    if (section != kNoSection) ++form_.sections[section].itemCount;
    draw.slots.push_back({std::move(name), {}, section});
    return {};
  }

  Status Place(SectionDraw draw, Placement placement) {
    switch (placement) {
      case Placement::First: MoveToEnd(front_, std::move(draw.slots)); return {};
      case Placement::Last: MoveToEnd(back_, std::move(draw.slots)); return {};
      case Placement::Mixed:
        // Single slots can be scattered among those of other sections. A section in fixed order
        // goes in as one unit even when items are mixed, or its order would be lost.
        if (test_.mixing == MixingMode::Items && !draw.fixedOrder) {
          for (FormSlot& slot : draw.slots) units_.emplace_back().push_back(std::move(slot));
        } else if (!draw.slots.empty()) {
          units_.push_back(std::move(draw.slots));
        }
        return {};
    }
    return Fail(Internal::Ensure);
  }

  void ReorderFormSlots() {
    const bool mixes =
        test_.mixing == MixingMode::Items || test_.mixing == MixingMode::WholeSections;
    // Pointers are drawn and erased in place of the units themselves, so units_ must not grow or
    // shrink until the loop ends.
    std::vector<Slots*> remaining;
    for (Slots& unit : units_) remaining.push_back(&unit);

    form_.slots = std::move(front_);
    while (!remaining.empty()) {
      // Without mixing the first remaining unit is taken, which keeps the order of the sections.
      const auto next = remaining.begin() + (mixes ? DrawBelow(remaining.size()) : 0);
      MoveToEnd(form_.slots, std::move(**next));
      remaining.erase(next);
    }
    MoveToEnd(form_.slots, std::move(back_));
  }

  ObjectStore& store_;
  const FormTest& test_;
  TestInstance& form_;
  int slotCount_ = 0;
  Slots front_;
  std::vector<Slots> units_;  // the slots of a unit stay together when the units are mixed
  Slots back_;
};

// The test itself, or one of its alternatives, whose name then goes into the form.
Result<FormTest> DrawTest(ObjectStore& store, TestInstance& form) {
  FormTest test = TRY(ReadFormTest(store, form.testName));
  if (test.alternatives.empty()) return test;
  form.alternativeName = test.alternatives[DrawBelow(test.alternatives.size())];
  FormTest alternative = TRY(ReadFormTest(store, form.alternativeName));
  // Alternatives go one level deep. The chosen one must also have the version of the test that
  // names it.
  if (!alternative.alternatives.empty()) return Fail(FormError::NestedAlternatives);
  if (alternative.version != test.version) return Fail(Internal::Assert);
  return alternative;
}

}  // namespace

Result<TestInstance> GenerateTestForm(std::string_view resourcePath, std::string_view testName,
                                      std::string_view instancePath, int* storeError) {
  if (resourcePath.empty() || testName.empty() || instancePath.empty()) {
    return Fail(Internal::Require);
  }
  // Read before the new form overwrites the file, and early enough that a failure here costs no
  // drawing.
  const int counter = TRY(ReadInstanceCounter(instancePath));
  const auto opened = ObjectStore::OpenObjectStore(resourcePath);
  if (!opened) {
    if (storeError) *storeError = StoreCodeOf(opened.error());
    return Fail(FormError::CannotOpenResource);
  }
  ObjectStore& store = **opened;
  sys::SeedRandom(sys::FreshSeed());  // once: every draw of the form goes on from the one before

  // testName stays the requested name even when an alternative is drawn, while the title written
  // below is that of the test actually used.
  TestInstance form{.resourcePath = std::string(resourcePath),
                    .testName = std::string(testName),
                    .resourceVersion = store.GetStoreVersion()};
  const FormTest test = TRY(DrawTest(store, form));
  TRY(FormBuilder(store, test, form).BuildFormSections());
  TRY(WriteInstanceFile(instancePath, form, test.title, counter));
  return form;
}

}  // namespace krv
