// Reads property streams, the form of every compiled test object: a 16-bit code, a value whose
// layout the code decides, and so on to the end of the object.
//
//   while (const auto code = TRY(ReadPropertyCode(object))) {
//     if (*code == Property::Title) title = TRY(ReadPcodeString(object));
//     else TRY(SkipPcodeValue(object, *code));
//   }
//
// A damaged stream fails with an Internal code, a damaged store with its StoreError. Nothing is
// shown: the caller knows which message fits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/store/object_store.h"
#include "engine/store/property.h"

namespace krv {

// Nothing at the end of the object. The code may be one that is not valid.
Result<std::optional<Property>> ReadPropertyCode(ObjectHandle& object);

// The parts of a value. The end of the object is a failure.
Result<uint8_t> ReadPcodeByte(ObjectHandle& object);
Result<int16_t> ReadPcodeWord(ObjectHandle& object);
Result<uint16_t> ReadPcodeCount(ObjectHandle& object);
Result<int32_t> ReadPcodeLong(ObjectHandle& object);
Result<float> ReadPcodeFloat(ObjectHandle& object);
// All of its bytes, zeros included.
Result<std::string> ReadPcodeString(ObjectHandle& object);
Result<std::vector<std::string>> ReadPcodeStringList(ObjectHandle& object);

// A count, then that many elements. The list grows with what is really there, not by the count.
template <class T>
Result<std::vector<T>> ReadPcodeList(ObjectHandle& object, Result<T> (*read)(ObjectHandle&)) {
  std::vector<T> list;
  for (int left = TRY(ReadPcodeCount(object)); left > 0; --left) list.push_back(TRY(read(object)));
  return list;
}

enum class PcodeType : uint8_t {
  Word = 0,
  Byte = 1,
  Switch = 2,  // a byte
  Nothing = 3,
  String = 4,
  MemberList = 5,
  StringList = 6,
  WordPair = 7,
  Long = 8,  // four bytes: a float, or for some codes an integer
  OldPassRule = 9,
  FiveWords = 10,
  Range = 11,
  Float = 12,
  PresentationMemberList = 13,
  FloatList = 14,
  ScrollBox = 15,
  WindowSize = 16,
  FontTable = 17,
  ColorTable = 18,
  FormattedText = 19,
  SizedName = 21,
  SoundButton = 22,
  ApplicationButton = 23,
  HotShape = 24,
  HotPolygon = 25,
  Metafile = 26,
  WeightedList = 27,
  PassRule = 28,
  Button = 29,
  FloatPairList = 30,
  Argument = 0x20,
  BeginGroup = 0x21,  // a count, and the types up to EndGroup that many times
  EndGroup = 0x22,
  RouteRows = 0x23,
};

// The types that make up a code's value; empty for a code that is not valid.
std::span<const PcodeType> PcodeTypeTable(Property code);

struct WordPair {
  int16_t first = 0;
  int16_t second = 0;
};
// Either form of a pass rule: the kind decides which of the other two the stream holds.
struct TaggedValue {
  int tag = 0;
  std::optional<float> number;
  int count = 0;
};
// A word or a byte is an int; types Long and Float are both a float.
using PcodeValue = std::variant<std::monostate, int, float, std::string, std::vector<std::string>,
                                WordPair, std::array<int16_t, 5>, TaggedValue>;

// For codes of a single, simple type.
Result<PcodeValue> ReadPcodeValue(ObjectHandle& object, Property code);
// Both give the number of bytes passed over.
Result<int32_t> SkipPcodeValue(ObjectHandle& object, Property code);
Result<int32_t> SkipPcodeType(ObjectHandle& object, PcodeType type);

}  // namespace krv
