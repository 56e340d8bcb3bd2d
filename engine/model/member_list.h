// The lists in which tests, sections, groups and sets name what they are made of.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/pcode.h"

namespace krv {

enum class MemberType : uint8_t { Section = 0, Group = 1, Set = 2, Item = 3 };

struct Member {
  MemberType type = MemberType::Item;  // as the file has it: unchecked
  std::optional<int> section;          // only in Property::PresentationMembers; unchecked
  std::string name;
};

// The value of Members, PresentationSections or PresentationMembers. Fails as pcode.h does.
Result<std::vector<Member>> ReadMemberList(ObjectHandle& object, Property code);

}  // namespace krv
