/*
 * Decodes member lists entry by entry, with the property code choosing the entry's layout; unknown
 * member types pass through for the callers to judge.
 */
#include "engine/model/member_list.h"

namespace krv {
namespace {

Result<Member> ReadMember(ObjectHandle& object) {
  const MemberType type{TRY(ReadPcodeByte(object))};
  return Member{type, std::nullopt, TRY(ReadPcodeString(object))};
}

// Here a word with the section stands between type and name, so the reads must keep this order.
Result<Member> ReadPresentationMember(ObjectHandle& object) {
  const MemberType type{TRY(ReadPcodeByte(object))};
  const int section = TRY(ReadPcodeWord(object));
  return Member{type, section, TRY(ReadPcodeString(object))};
}

}  // namespace

Result<std::vector<Member>> ReadMemberList(ObjectHandle& object, Property code) {
  return ReadPcodeList(object,
                       code == Property::PresentationMembers ? ReadPresentationMember : ReadMember);
}

}  // namespace krv
