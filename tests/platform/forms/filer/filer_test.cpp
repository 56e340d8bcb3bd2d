#include "platform/forms/filer/filer.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace forms {
namespace {

using namespace std::literals;
using testing::StrEq;
using testing::ThrowsMessage;

TEST(Filer, IntegersTakeTheShortestForm) {
  const std::pair<int32_t, std::string_view> cases[] = {
      {-128, "\x02\x80"},
      {127, "\x02\x7F"},
      {128, "\x03\x80\x00"sv},
      {-32768, "\x03\x00\x80"sv},
      {32768, "\x04\x00\x80\x00\x00"sv},
      {-32769, "\x04\xFF\x7F\xFF\xFF"},
  };
  for (const auto& [value, bytes] : cases) {
    Writer writer;
    writer.WriteInteger(value);
    EXPECT_EQ(writer.data(), bytes) << value;
    EXPECT_EQ(Reader(bytes).ReadInteger(), value);
  }
  EXPECT_EQ(Reader("\x04\x07\x00\x00\x00"sv).ReadInteger(), 7);
}

TEST(Filer, FloatsAreExtendedReals) {
  const std::pair<double, std::string_view> cases[] = {
      {0, "\x05\0\0\0\0\0\0\0\0\0\0"sv},
      {1, "\x05\0\0\0\0\0\0\0\x80\xFF\x3F"sv},
      {-0.5625, "\x05\0\0\0\0\0\0\0\x90\xFE\xBF"sv},
      {0.1, "\x05\0\xD0\xCC\xCC\xCC\xCC\xCC\xCC\xFB\x3F"sv},
      {std::numeric_limits<double>::infinity(), "\x05\0\0\0\0\0\0\0\x80\xFF\x7F"sv},
  };
  for (const auto& [value, bytes] : cases) {
    Writer writer;
    writer.WriteFloat(value);
    EXPECT_EQ(writer.data(), bytes) << value;
    EXPECT_EQ(Reader(bytes).ReadFloat(), value);
  }
  EXPECT_TRUE(std::isnan(Reader("\x05\0\0\0\0\0\0\0\xC0\xFF\x7F"sv).ReadFloat()));
}

TEST(Filer, ALongStringIsCutAndWhatFollowsStaysReadable) {
  Writer writer;
  writer.WriteString(std::string(300, 'x'));
  writer.WriteBoolean(true);
  Reader reader(writer.data());
  EXPECT_EQ(reader.ReadString(), std::string(255, 'x'));
  EXPECT_TRUE(reader.ReadBoolean());
}

TEST(Filer, TellsAWrongTagFromAShortStream) {
  const auto invalid = ThrowsMessage<FilerError>(StrEq("Invalid property value"));
  const auto cutShort = ThrowsMessage<FilerError>(StrEq("Stream read error"));
  EXPECT_THAT([] { Reader("\x06\x01x").ReadInteger(); }, invalid);
  EXPECT_THAT([] { Reader("\x02\x01").ReadString(); }, invalid);
  EXPECT_THAT([] { Reader("\x02\x01").ReadFloat(); }, invalid);
  EXPECT_THAT([] { Reader("\x03\x01").ReadInteger(); }, cutShort);
  EXPECT_THAT([] { Reader("\x06\x05xy").ReadString(); }, cutShort);
  EXPECT_THAT([] { Reader("").ReadBoolean(); }, cutShort);
  EXPECT_FALSE(Reader("\x05").ReadBoolean());
}

}  // namespace
}  // namespace forms
