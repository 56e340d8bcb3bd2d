/*
 * Decodes the values of property streams, or passes over them, moving the position of the caller's
 * ObjectHandle as it goes. The functions for the parts of a value end in ReadExactly, which turns
 * a short read into a failure. The skipping ones take a code's types from PcodeTypeTable and seek
 * past what they can, reading the counts and tags that decide how far to go. A value must be
 * consumed whole before ReadPropertyCode is called again, since nothing in the stream marks where
 * the next code starts.
 */
#include "engine/store/pcode.h"

#include <algorithm>

#include "platform/system/bytes.h"

namespace krv {
namespace {

// The tags of a pass rule that have something behind them.
constexpr int kTagScore = 0;
constexpr int kTagScoreAndCount = 2;

Result<std::string> ReadExactly(ObjectHandle& object, size_t count) {
  std::string bytes = TRY(object.ReadObject(count));
  if (bytes.size() < count) return Fail(Internal::AssertData);
  return bytes;
}

// The decoder fixes T and so the number of bytes: F32 makes it a float and takes 4, U8 takes 1.
template <class T>
Result<T> ReadNumber(ObjectHandle& object, T (sys::ByteReader::*decode)()) {
  const std::string bytes = TRY(ReadExactly(object, sizeof(T)));
  sys::ByteReader reader(bytes);
  return (reader.*decode)();
}

Result<TaggedValue> ReadPassRule(ObjectHandle& object, PcodeType type) {
  TaggedValue value{.tag = static_cast<int8_t>(TRY(ReadPcodeByte(object)))};
  // Other tags end the value here, with number left empty. Tag 2 takes 1 + 4 + 2 = 7 bytes in the
  // PassRule form and 1 + 2 + 2 = 5 in the old one.
  if (value.tag != kTagScore && value.tag != kTagScoreAndCount) return value;
  if (type == PcodeType::OldPassRule) {
    value.number = TRY(ReadPcodeWord(object));
  } else {
    value.number = TRY(ReadPcodeFloat(object));
  }
  if (value.tag == kTagScoreAndCount) value.count = TRY(ReadPcodeWord(object));
  return value;
}

template <size_t kCount>
Result<std::array<int16_t, kCount>> ReadWords(ObjectHandle& object) {
  std::array<int16_t, kCount> words;
  for (int16_t& word : words) word = TRY(ReadPcodeWord(object));
  return words;
}

// So many bytes, then so many strings, then so many bytes.
struct Run {
  int before = 0;
  int strings = 0;
  int after = 0;
};

// A run and, for a list, a count and that many times another run.
struct Layout {
  Run head;
  std::optional<Run> element;
};

// Nothing for a type whose layout depends on a tag.
std::optional<Layout> LayoutOf(PcodeType type) {
  using enum PcodeType;
  switch (type) {
    // An empty layout passes over no bytes; std::nullopt would send the type to SkipTagged, which
    // refuses it.
    case Nothing: return Layout{};
    case Byte:
    case Switch: return Layout{{1}};
    case Word: return Layout{{2}};
    case WordPair:
    case Long:
    case Range:
    case Float: return Layout{{4}};
    case FiveWords:
    case HotShape: return Layout{{10}};
    case String:
    case FormattedText: return Layout{{0, 1}};
    case ScrollBox: return Layout{{0, 1, 4}};
    case SizedName: return Layout{{4, 1}};
    case Metafile: return Layout{{6, 1}};
    case SoundButton: return Layout{{1, 2}};
    case Button: return Layout{{0, 2, 4}};
    case ApplicationButton: return Layout{{0, 3, 4}, Run{0, 1}};
    case HotPolygon: return Layout{{2}, Run{4}};
    case StringList: return Layout{{}, Run{0, 1}};
    case MemberList: return Layout{{}, Run{1, 1}};
    case FontTable: return Layout{{}, Run{2, 1}};
    case PresentationMemberList: return Layout{{}, Run{3, 1}};
    case WeightedList: return Layout{{}, Run{0, 1, 4}};
    case ColorTable: return Layout{{}, Run{3}};
    case FloatList: return Layout{{}, Run{4}};
    case FloatPairList: return Layout{{}, Run{8}};
    default: return std::nullopt;
  }
}

Status SkipRun(ObjectHandle& object, Run run) {
  TRY(object.SeekObject(run.before, SeekFrom::Current));
  for (int i = 0; i < run.strings; ++i) {
    // The count is read first, so the seek starts at the string's first byte. A run of {0, 1, 4}
    // with a string of 5 bytes moves on by 2 + 5 + 4 = 11.
    TRY(object.SeekObject(TRY(ReadPcodeCount(object)), SeekFrom::Current));
  }
  TRY(object.SeekObject(run.after, SeekFrom::Current));
  return {};
}

// HotPolygon, with a head of 2 bytes and elements of 4, takes 2 + 2 + 3 * 4 = 16 bytes for a count
// of 3.
Status SkipLayout(ObjectHandle& object, const Layout& layout) {
  TRY(SkipRun(object, layout.head));
  if (!layout.element) return {};
  for (int left = TRY(ReadPcodeCount(object)); left > 0; --left) {
    TRY(SkipRun(object, *layout.element));
  }
  return {};
}

// The first byte gives the kind; a Word argument is thus 1 + 2 = 3 bytes. A kind without a case
// has no known length, so the skip fails instead of guessing.
Status SkipArgument(ObjectHandle& object) {
  switch (ArgumentKind{TRY(ReadPcodeByte(object))}) {
    case ArgumentKind::Word: return SkipRun(object, {2});
    case ArgumentKind::Float:
    case ArgumentKind::Long: return SkipRun(object, {4});
    case ArgumentKind::Text:
    case ArgumentKind::Variable: return SkipRun(object, {0, 1});
  }
  return Fail(Internal::Require);
}

Status SkipRouteRows(ObjectHandle& object) {
  for (int left = TRY(ReadPcodeCount(object)); left > 0; --left) {
    TRY(ReadPcodeFloat(object));
    // A row is a float and a word, 6 bytes, and has a string behind it only when the word is 0.
    const bool namesSection = TRY(ReadPcodeWord(object)) == 0;
    if (namesSection) TRY(SkipRun(object, {0, 1}));
  }
  return {};
}

Status SkipTagged(ObjectHandle& object, PcodeType type) {
  switch (type) {
    case PcodeType::OldPassRule:
    case PcodeType::PassRule: TRY(ReadPassRule(object, type)); return {};
    case PcodeType::WindowSize: {
      const bool fullScreen = TRY(ReadPcodeByte(object)) != 0;
      // Only a zero byte is followed by 4 more bytes.
      return SkipRun(object, {fullScreen ? 0 : 4});
    }
    case PcodeType::Argument: return SkipArgument(object);
    case PcodeType::RouteRows: return SkipRouteRows(object);
    default: return Fail(Internal::AssertData);
  }
}

Status SkipTypes(ObjectHandle& object, std::span<const PcodeType> types) {
  for (auto type = types.begin(); type != types.end(); ++type) {
    if (*type != PcodeType::BeginGroup) {
      TRY(SkipPcodeType(object, *type));
      continue;
    }
    // The first EndGroup ends the group, so groups cannot nest, and every BeginGroup in the table
    // needs one: without it the step past groupEnd would leave the span.
    const auto groupEnd = std::find(type, types.end(), PcodeType::EndGroup);
    for (int left = TRY(ReadPcodeCount(object)); left > 0; --left) {
      TRY(SkipTypes(object, {type + 1, groupEnd}));
    }
    type = groupEnd;
  }
  return {};
}

}  // namespace

Result<std::optional<Property>> ReadPropertyCode(ObjectHandle& object) {
  const std::string bytes = TRY(object.ReadObject(sizeof(Property)));
  if (bytes.empty()) return std::nullopt;
  // No bytes at all is the regular end of the stream; a single byte is a code cut short.
  if (bytes.size() < sizeof(Property)) return Fail(Internal::AssertData);
  return Property{sys::ByteReader(bytes).U16()};
}

Result<uint8_t> ReadPcodeByte(ObjectHandle& object) {
  return ReadNumber(object, &sys::ByteReader::U8);
}

Result<int16_t> ReadPcodeWord(ObjectHandle& object) {
  return ReadNumber(object, &sys::ByteReader::I16);
}

Result<uint16_t> ReadPcodeCount(ObjectHandle& object) {
  return ReadNumber(object, &sys::ByteReader::U16);
}

Result<int32_t> ReadPcodeLong(ObjectHandle& object) {
  return ReadNumber(object, &sys::ByteReader::I32);
}

Result<float> ReadPcodeFloat(ObjectHandle& object) {
  return ReadNumber(object, &sys::ByteReader::F32);
}

Result<std::string> ReadPcodeString(ObjectHandle& object) {
  return ReadExactly(object, TRY(ReadPcodeCount(object)));
}

Result<std::vector<std::string>> ReadPcodeStringList(ObjectHandle& object) {
  return ReadPcodeList(object, ReadPcodeString);
}

Result<PcodeValue> ReadPcodeValue(ObjectHandle& object, Property code) {
  const auto types = PcodeTypeTable(code);
  // Refuses invalid codes, which have no types, along with those of several types.
  if (types.size() != 1) return Fail(Internal::Require);
  switch (types[0]) {
    case PcodeType::Nothing: return std::monostate{};
    case PcodeType::Byte:
    case PcodeType::Switch: return int{TRY(ReadPcodeByte(object))};
    case PcodeType::Word: return int{TRY(ReadPcodeWord(object))};
    // A Long comes back as a float here; where a code's Long is an integer, the caller must use
    // ReadPcodeLong.
    case PcodeType::Long:
    case PcodeType::Float: return TRY(ReadPcodeFloat(object));
    case PcodeType::String:
    case PcodeType::FormattedText: return TRY(ReadPcodeString(object));
    case PcodeType::StringList: return TRY(ReadPcodeStringList(object));
    case PcodeType::WordPair:
    case PcodeType::Range: {
      const auto words = TRY(ReadWords<2>(object));
      return WordPair{words[0], words[1]};
    }
    case PcodeType::FiveWords: return TRY(ReadWords<5>(object));
    case PcodeType::OldPassRule:
    case PcodeType::PassRule: return TRY(ReadPassRule(object, types[0]));
    default: return Fail(Internal::AssertData);
  }
}

Result<int32_t> SkipPcodeValue(ObjectHandle& object, Property code) {
  const auto types = PcodeTypeTable(code);
  if (types.empty()) return Fail(Internal::Require);
  const int32_t start = object.position();
  TRY(SkipTypes(object, types));
  // The skip leaves the object just past the value, so the difference in position is its length.
  return object.position() - start;
}

Result<int32_t> SkipPcodeType(ObjectHandle& object, PcodeType type) {
  const int32_t start = object.position();
  const auto layout = LayoutOf(type);
  TRY(layout ? SkipLayout(object, *layout) : SkipTagged(object, type));
  return object.position() - start;
}

}  // namespace krv
