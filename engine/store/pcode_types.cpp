// The layout of the value of every property code.
#include "engine/store/pcode.h"

namespace krv {
namespace {

using Descriptor = std::vector<PcodeType>;

// Turns the rows below, which pair a layout with the codes that share it, into an array indexed by
// code, so that a lookup is a single step. A code in no row keeps the empty Descriptor it starts
// with, and that is how PcodeTypeTable reports it as not valid.
std::array<Descriptor, kPropertyCount> DescriptorsByCode() {
  using enum PcodeType;
  // The types stand in the order in which their parts lie in the stream, since SkipTypes works
  // through them from left to right. Code 153, for one, is a string, a count and that many
  // arguments: a count of 2 means two arguments before the next code.
  const struct {
    Descriptor types;
    std::vector<int> codes;
  } rows[] = {
      {{Word}, {1,   19,  22,  26,  44,  45,  46,  47,  49,  51,  57,  59,  62,  69,  70,  90,
                92,  103, 110, 114, 115, 118, 119, 120, 121, 122, 123, 131, 133, 134, 135, 136,
                147, 180, 205, 206, 214, 216, 217, 221, 222, 223, 224, 226, 238, 241, 244, 246}},
      {{Byte}, {14, 21, 31, 32, 56, 178}},
      {{Switch}, {0,  6,   7,   17,  24,  27,  28,  29,  34,  35,  36,  37,  38,  66,
                  73, 107, 108, 109, 126, 127, 139, 146, 177, 193, 208, 215, 240, 242}},
      {{Nothing}, {3,   4,   5,   10,  12,  13,  67,  81,  105, 128, 145, 151, 158, 159,
                   161, 165, 167, 171, 188, 196, 198, 199, 200, 207, 213, 228, 232, 235}},
      {{String},
       {8,   9,   11,  23,  30,  39,  40,  42,  43,  54,  55,  65,  75,  76,  79,  85,  93,  99,
        117, 143, 144, 150, 157, 170, 185, 190, 194, 195, 197, 204, 220, 225, 227, 230, 239, 245}},
      {{MemberList}, {20, 63}},
      {{StringList}, {2, 25, 33, 77, 78, 97, 181, 211}},
      {{WordPair}, {16, 41, 53, 83, 84, 106, 124, 132}},
      {{Long}, {15, 48, 130, 233}},
      {{OldPassRule}, {18}},
      {{FiveWords}, {50}},
      {{Range}, {52, 61, 202}},
      {{Float}, {58, 60, 71, 72, 74, 94, 95, 96, 111, 113, 125, 179, 209, 210}},
      {{PresentationMemberList}, {64}},
      {{FloatList}, {68}},
      {{ScrollBox}, {80}},
      {{WindowSize}, {82}},
      {{FontTable}, {87}},
      {{ColorTable}, {88}},
      {{FormattedText}, {89}},
      {{SizedName}, {86, 129}},
      {{SoundButton}, {91}},
      {{ApplicationButton}, {98}},
      {{HotShape}, {100, 101}},
      {{HotPolygon}, {102}},
      {{Metafile}, {104}},
      {{WeightedList}, {112}},
      {{PassRule}, {116}},
      {{Button}, {137, 192}},
      {{FloatPairList}, {138}},
      {{Argument}, {154, 173, 175, 191}},
      {{RouteRows}, {243}},
      {{String, String}, {141, 142, 183, 186, 187, 201, 234}},
      {{String, Argument}, {155, 172}},
      {{Argument, String}, {149, 169, 174, 182}},
      {{Argument, Argument}, {152}},
      {{Word, Word, Word}, {229, 231}},
      {{Word, Word, String}, {140}},
      {{Byte, Byte, Byte}, {218, 219}},
      {{String, Word, Word}, {184, 203}},
      {{String, Argument, String}, {156, 168}},
      {{String, Argument, Argument}, {160, 166}},
      {{Argument, Argument, String}, {162}},
      {{BeginGroup, String, EndGroup}, {148}},
      {{String, BeginGroup, Argument, EndGroup}, {153}},
      {{Argument, Argument, String, Argument}, {236}},
      {{Argument, Argument, Argument, String}, {189}},
      {{Argument, Argument, Argument, Argument}, {164, 176}},
      {{Word, Word, Word, Word, Word}, {212}},
      {{String, String, String, Word, Word, BeginGroup, String, EndGroup, String}, {237}},
      {{String, String, BeginGroup, Word, EndGroup, Word, Argument, Argument, Argument, Argument},
       {163}},
  };
  std::array<Descriptor, kPropertyCount> descriptors;
  for (const auto& row : rows) {
    // Each code must be below kPropertyCount, as it indexes the array directly, and stand in one
    // row, as a later row would replace the types of an earlier one.
    for (const int code : row.codes) descriptors[code] = row.types;
  }
  return descriptors;
}

}  // namespace

std::span<const PcodeType> PcodeTypeTable(Property code) {
  // Built at the first call and kept until the program ends, so the spans given out stay valid and
  // callers need not copy them.
  static const auto kDescriptors = DescriptorsByCode();
  const auto index = static_cast<size_t>(code);
  // The code may come straight from a stream, where any 16-bit value can stand, so one beyond the
  // table gives an empty span like any other invalid code.
  if (index >= kDescriptors.size()) return {};
  return kDescriptors[index];
}

}  // namespace krv
