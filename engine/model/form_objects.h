// What form generation reads of tests, sections, groups, sets and items. These readers fail with a
// FormError, or with an Internal code for an object that contradicts its test.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/member_list.h"
#include "engine/model/section_entry.h"
#include "engine/model/test_settings.h"

namespace krv {

// A section takes these from its test, and a group from its section, unless it has its own.
struct FormOrder {
  OrderMode mode = OrderMode::Shuffled;
  int keepDrawnOrder = 0;
};

struct FormTest {
  std::string title;
  int version = 0;
  int formLength = 0;
  FormOrder order;
  MixingMode mixing = MixingMode::Items;
  std::vector<std::string> alternatives;
  std::vector<Member> sections;
  // Items are then drawn by presentation sections, and only counted in sections.
  bool presentation = false;
  std::vector<Member> presentationSections;
};

enum class Placement { Mixed = 0, First = 1, Last = 2 };

// A section or a group.
struct FormList {
  FormOrder order;
  Placement placement = Placement::Mixed;
  SectionKind kind = SectionKind::Ordinary;
  int drawCount = -1;
  std::optional<Property> memberCode;
  std::vector<Member> members;
};

Result<FormTest> ReadFormTest(ObjectStore& store, std::string_view name);
Result<FormList> ReadFormSection(ObjectStore& store, std::string_view name, const FormTest& test);
Result<FormList> ReadFormGroup(ObjectStore& store, std::string_view name, const FormTest& test,
                               FormOrder sectionOrder);
// Draws one of the set's items.
Result<std::string> PickSetMember(ObjectStore& store, std::string_view name);
// The item's options as a slot holds them.
Result<std::vector<std::string>> ReadItemPartNames(ObjectStore& store, std::string_view name);

}  // namespace krv
