// Reading and skipping the values of property streams.
#include "engine/store/pcode.h"

#include <gmock/gmock.h>

#include "samples/builder/require.h"
#include "samples/builder/stream.h"

namespace krv {
namespace {

using samples::List;
using samples::Require;
using samples::Stream;

class Pcode : public testing::Test {
 protected:
  // The name is a new number each time, because adding an existing name is refused. Writing leaves
  // the position at the end, so it is set back before the object is returned.
  ObjectHandle ObjectOf(std::string_view bytes) {
    ObjectHandle object = Require(store_->AddObject("d", std::to_string(++objects_)));
    Require(object.WriteObject(bytes));
    Require(object.SeekObject(0));
    return object;
  }

  template <class T>
  T Read(const Stream& stream) {
    ObjectHandle object = ObjectOf(stream.data());
    // Require unwraps the result and the star the optional, which would be empty at the end of the
    // stream.
    const PcodeValue value = Require(ReadPcodeValue(object, *Require(ReadPropertyCode(object))));
    // Finding the end here proves that the value was read to its last byte and no further.
    EXPECT_EQ(Require(ReadPropertyCode(object)), std::nullopt);
    // Throws if the value was read as another type than the one expected.
    return std::get<T>(value);
  }

 private:
  std::unique_ptr<ObjectStore> store_ =
      Require(ObjectStore::OpenObjectStore("store", sys::OpenMode::Create, sys::Share::DenyAll));
  int objects_ = 0;
};

TEST_F(Pcode, EveryCodeUpTo246AndNoOtherCanBeSkipped) {
  // Zeros serve as any value: counts are 0 and strings are empty, so 64 bytes are enough for every
  // code.
  ObjectHandle zeros = ObjectOf(std::string(64, '\0'));
  // Runs one past the last valid code to cover the first one that must be refused.
  for (uint16_t code = 0; code <= kPropertyCount; ++code) {
    Require(zeros.SeekObject(0));
    EXPECT_EQ(SkipPcodeValue(zeros, Property{code}).ok(), code < kPropertyCount) << code;
  }
}

TEST_F(Pcode, SkipsExactlyOneValueAndRefusesEveryCutOfIt) {
  using enum Property;
  const auto of = [](Property code, const auto&... values) {
    return Stream().Set(code, values...);
  };
  // The number is the length of the value without the two bytes of its code. Members with 3, "ab",
  // 1, "" takes 2 for the count, 2 + 3 for the first pair and 2 + 1 for the second, 10 together.
  // In the pass rules the first byte decides what follows: OldPassRule 1 ends there, while 2 has
  // two words after it, 5 bytes in all.
  const std::pair<Stream, int> cases[] = {
      {of(EndDisplay), 0},
      {of(Members, List{3, "ab", 1, ""}), 10},
      {of(PresentationMembers, List{3, 1, "ab"}), 9},
      {of(OldPassRule, 1), 1},
      {of(OldPassRule, 2, 60, 3), 5},
      {of(PassRule, 0, 60), 5},
      {of(PassRule, 2, 60, 3), 7},
      {of(Categories, List{0.5, 0.5}), 10},
      {of(ScrollBox, "abc", 1, 2), 9},
      {of(WindowSize, 1), 1},
      {of(WindowSize, 0, 1, 2), 5},
      {of(FontTable, List{1, "Arial"}), 11},
      {of(ColorTable, List{1, 2, 3}), 5},
      {of(Bitmap, 1, 2, "abc"), 9},
      {of(SoundButton, 1, "a", "bc"), 8},
      {of(HotPolygon, 'A', List{1, 2, 3, 4}), 12},
      {of(Metafile, 1, 2, 3, "a"), 9},
      {of(WeightedOptions, List{"A", 1.5}), 9},
      {of(ExhibitButton, "a", "bc", 1, 2), 11},
      {of(ScoreConversion, List{0, 200, 5, 300}), 18},
      {of(RouteRows, List{50, 0, "S2", 0, 1}), 18},
      {of(TimedAlert, 60, 0, "abc"), 9},
      {of(CMD_PARAMETERS, List{}), 2},
      {of(CMD_PARAMETERS, List{"abc", "defgh"}), 14},
      {of(CMD_CALL, "c", List{"t", 1, 0.5, samples::Variable{"v"}, 70000}), 26},
      {of(ApplicationButton, "a", "b", "c", 1, 2, List{"f"}), 18},
      {of(ApplicationButtonInDirectory, "a", "b", "c", 1, 2, List{"f"}, "d"), 21},
  };
  for (const auto& [stream, length] : cases) {
    // The extra text shows where the skipping stopped: one byte too few or too many would change
    // what ReadRest returns.
    ObjectHandle object = ObjectOf(stream.data() + "more");
    const Property code = *Require(ReadPropertyCode(object));
    SCOPED_TRACE(static_cast<int>(code));
    EXPECT_EQ(Require(SkipPcodeValue(object, code)), length);
    EXPECT_EQ(Require(object.ReadRest()), "more");
    for (int cut = 0; cut < length; ++cut) {
      // Leaves out the code and keeps the first bytes of the value. A value cut anywhere must
      // fail, or a damaged stream would be taken for a complete one.
      ObjectHandle shortened = ObjectOf(stream.data().substr(2, cut));
      EXPECT_FALSE(SkipPcodeValue(shortened, code)) << cut;
    }
  }
}

TEST_F(Pcode, ReadsSimpleValues) {
  // The length is passed because the literal contains a zero byte. The code comes low byte first,
  // and the word after it is signed.
  EXPECT_EQ(Read<int>(Stream().Bytes({"\x73\0\xFF\xFF", 4})), -1);
  EXPECT_EQ(Read<int>(Stream().Set(Property::ChoiceCount, 200)), 200);
  // The float is stored low byte first: 0x40200000 is 2.5.
  EXPECT_EQ(Read<float>(Stream().Bytes({"\x7D\0\0\0\x20\x40", 6})), 2.5f);
  EXPECT_EQ(Read<std::string>(Stream().Set(Property::Title, "")), "");
  EXPECT_THAT(Read<std::vector<std::string>>(Stream().Set(Property::Options, List{"a", "bc"})),
              testing::ElementsAre("a", "bc"));
  EXPECT_THAT(Read<WordPair>(Stream().Set(Property::TestRange, -5, 9)), testing::FieldsAre(-5, 9));
  // With 1 as its first byte the rule has no score and no count, so the score is absent and not 0.
  EXPECT_THAT(Read<TaggedValue>(Stream().Set(Property::OldPassRule, 1)),
              testing::FieldsAre(1, std::nullopt, 0));
  EXPECT_THAT(Read<TaggedValue>(Stream().Set(Property::PassRule, 2, 62.5, 3)),
              testing::FieldsAre(2, 62.5f, 3));
}

TEST_F(Pcode, RefusesWhatItCannotRead) {
  ObjectHandle object = ObjectOf("\5abcd");
  // A timed alert can be skipped, as shown above, but not read as a value.
  EXPECT_EQ(ReadPcodeValue(object, Property::TimedAlert).error(), Internal::Require);
  EXPECT_EQ(ReadPcodeValue(object, Property::Members).error(), Internal::AssertData);
  EXPECT_EQ(SkipPcodeValue(object, Property::CMD_MESSAGE).error(), Internal::Require);
  // The bytes contain no zero to end a string.
  EXPECT_EQ(ReadPcodeString(object).error(), Internal::AssertData);

  object = ObjectOf("abc");
  // The first two bytes form a code, which leaves a single byte for the next call.
  EXPECT_TRUE(ReadPropertyCode(object));
  EXPECT_FALSE(ReadPropertyCode(object)) << "a single byte is not the end";
}

}  // namespace
}  // namespace krv
