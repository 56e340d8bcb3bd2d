// Field files, their cipher and its keys.
#include "engine/common/field_file.h"

#include <gmock/gmock.h>

#include "platform/system/path.h"
#include "platform/system/profile.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using enum FieldKind;

const std::string kPath = "fields";

Cipher Keyed(std::string_view key) {
  Cipher cipher;
  EXPECT_TRUE(cipher.SetCipherKey(key));
  return cipher;
}

FieldWriter Writer(FieldWriteMode mode = FieldWriteMode::Create) {
  return *FieldWriter::OpenFieldWriter(kPath, mode);
}

FieldReader ReaderOf(std::string_view contents) {
  test::WriteFile(kPath, contents);
  return *FieldReader::OpenFieldReader(kPath);
}

// Closes before reading, so that buffered text has reached the file. The caller's writer is moved
// from and needs a new value before it writes again.
std::string Close(FieldWriter& writer) {
  EXPECT_TRUE(std::move(writer).CloseFieldWriter());
  return test::ReadFile(kPath);
}

TEST(Cipher, ShiftsPrintableCharactersByTheirPlace) {
  // The key character ! lies one above the blank, so characters move up by one, and ~, the last
  // printable one, wraps round to the blank.
  EXPECT_EQ(Keyed("!").EncryptString("abc~"), "bcd ");
  // The key character ~ shifts by 94 of the 95 printable places, which is the same as one back.
  EXPECT_EQ(Keyed("~").EncryptString("a"), "`");
  // The key shifts by 0, 1 and 2 in turn. The tab and 0xC8 stay as they are but still use up a
  // place each, so the three g are shifted by 2, 0 and 1.
  EXPECT_EQ(Keyed(" !\"").EncryptString("\t\xC8ggg"), "\t\xC8igh");
  // The offset 2 says where in the key to begin, so a piece can be deciphered without what came
  // before it.
  EXPECT_EQ(Keyed(" !\"").DecryptString("igh", 2), "ggg");
  EXPECT_FALSE(Cipher().SetCipherKey("tab\t"));
}

TEST(CipherKeys, TheShippedOnesHaveTheirLengths) {
  const auto shipped = sys::Profile::Load(test::BinFile("krv.ini"));
  EXPECT_EQ(shipped.GetString("Keys", "Instance").size(), 53u);
  EXPECT_EQ(shipped.GetString("Keys", "CandidateData").size(), 55u);
  EXPECT_EQ(shipped.GetString("Keys", "ResponseLog").size(), 55u);
}

TEST(CipherKeys, AMissingOrUnprintableKeyIsAnError) {
  const std::string settings = sys::WindowsDirectory() + "/krv.ini";
  test::WriteFile(settings, "[Keys]\r\nResponseLog=!\r\n");
  EXPECT_EQ(LoadCipherKey(KeyRole::ResponseLog)->EncryptString("a"), "b");
  for (const char* line : {"Other=!", "ResponseLog=", "ResponseLog=caf\xE9"}) {
    test::WriteFile(settings, std::string("[Keys]\r\n") + line);
    EXPECT_EQ(LoadCipherKey(KeyRole::ResponseLog).error(), Message::BadCipherKey) << line;
  }
}

// A damaged krv.ini in the Windows directory gives each key whole, or the key's message.
TEST(CipherKeys, ADamagedSettingsFileGivesAWholeKeyOrItsMessage) {
  const std::string shipped = test::ReadFile(test::BinFile("krv.ini"));
  const std::string settings = sys::WindowsDirectory() + "/krv.ini";
  for (const test::DamagedCopy& copy : test::DamagedCopies(shipped, 300, 31, "[]=;\r\n\"")) {
    test::WriteFile(settings, copy.bytes);
    const sys::Profile profile(copy.bytes);
    for (const auto& [role, name] : {std::pair{KeyRole::Instance, "Instance"},
                                     {KeyRole::CandidateData, "CandidateData"},
                                     {KeyRole::ResponseLog, "ResponseLog"}}) {
      const Result<Cipher> cipher = LoadCipherKey(role);
      if (!cipher) {
        EXPECT_EQ(cipher.error(), Message::BadCipherKey) << copy.what;
        continue;
      }
      const std::string key =
          profile.Find("Keys", name).value_or(sys::Profile(shipped).GetString("Keys", name));
      // A blank becomes the key's own character at its place, so enciphering as many blanks as the
      // key is long reads the whole key back out of the cipher.
      ASSERT_EQ(cipher->EncryptString(std::string(key.size(), ' ')), key) << copy.what;
    }
  }
}

TEST(FieldWriter, EscapesWhatWouldBreakTheStructure) {
  FieldWriter writer = Writer();
  // Fields end in > and the record in CR LF, so the empty second field is written as a bare >.
  // Control characters and bytes from 0x7F up get a named escape or two hex digits.
  writer.WriteFieldRecord({"a<b>c\\d", "", "\x85\x7F\1\a\r\n"});
  writer.SetFieldEscaping(false);
  writer.WriteField("\\");
  // The end marker is a single < without a line end.
  writer.WriteFieldEndMarker();
  EXPECT_EQ(Close(writer), "a\\<b\\>c\\\\d>>\\x85\\x7F\\x01\\a\\r\\n>\r\n\\><");
}

TEST(FieldWriter, WrapsButNeverBeforeABlank) {
  const std::string text = "abcdefghijklmnop  qrstuvw";
  FieldWriter writer = Writer();
  // Lines hold 10 characters including the closing backslash, and continued lines are indented by
  // 2. The reader drops blanks at the start of a continued line, so a blank of the text must not
  // land there: the second line would be full after jklmnop but runs on over both blanks to the q.
  writer.SetFieldWrap(10, 2);
  writer.WriteField(text);
  const std::string written = Close(writer);
  EXPECT_EQ(written, "abcdefghi\\\r\n  jklmnop  \\\r\n  qrstuvw>");
  EXPECT_EQ(ReaderOf(written).ReadField().text, text);
}

TEST(FieldWriter, ReportsAFailedWriteWhenItCloses) {
  for (const auto& [cause, reported] : {std::pair{ENOSPC, ENOSPC}, {EIO, EBADF}}) {
    FieldWriter writer = Writer();
    writer.WriteField("x");
    // Put in place after the field was written, so that the failure has to come out at the close.
    // A full disk keeps its code, while EIO is reported as EBADF.
    const sys::FileFaultInjector fault([error = cause](auto, auto) { return std::errc{error}; });
    EXPECT_EQ(std::move(writer).CloseFieldWriter().error(), std::errc{reported});
  }
}

TEST(FieldReader, ReadsEveryKindOfEscape) {
  // Hex escapes take up to two digits, so \X4a1 is J and then 1. Octal ones stop at a digit that
  // is not octal, and \400, too big for a byte, just loses its backslash, as unknown escapes do. A
  // backslash before a line end joins the lines and swallows the blanks and tabs that follow; a
  // lone CR or LF is ordinary text.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\\x8>", "\b"},        {"\\X4a1>", "J1"},      {"\\xg>", "xg"},
      {"\\101\\7>", "A\a"},   {"\\400>", "400"},      {"\\18>", "\0018"},
      {"\\q\\>\\v>", "q>\v"}, {"a\\\r\n \tb>", "ab"}, {"a\rb\n>", "a\rb\n"},
  };
  for (const auto& [stored, text] : cases) EXPECT_EQ(ReaderOf(stored).ReadField().text, text);
}

TEST(FieldReader, TellsWholeFieldsFromCutOnes) {
  // In turn: a whole record with an empty last field, one cut within tw, a whole one, one cut
  // within d, and one cut by the end marker. A cut field gives no text, only its kind.
  FieldReader reader = ReaderOf("one>22>>\r\none>tw\r\na>b>\r\nc>d\r\nx>cu<left over");
  EXPECT_THAT(reader.ReadFieldRecord(),
              ElementsAre(FieldsAre("one", Text), FieldsAre("22", Digits), FieldsAre("", Text)));
  EXPECT_THAT(reader.ReadFieldRecord(),
              ElementsAre(FieldsAre("one", Text), FieldsAre("", CutByEndOfRecord)));
  EXPECT_TRUE(reader.SkipFieldRecord());
  // Skipping reports a cut record too, here the one ending in d without its >.
  EXPECT_FALSE(reader.SkipFieldRecord());
  EXPECT_EQ(reader.ReadFieldRecord().back().kind, CutByEndOfData);
  // The marker is not consumed: reading again finds it again and never reaches the text behind it.
  EXPECT_EQ(reader.ReadField().kind, EndMarker);
  EXPECT_EQ(reader.ReadField().kind, EndMarker);
  EXPECT_EQ(ReaderOf("").ReadField().kind, EndOfFile);
  EXPECT_EQ(ReaderOf("a\\").ReadField().kind, CutByEndOfData);
}

TEST(FieldFile, AnEncipheredFileCanBeContinuedFromItsEndMarker) {
  const Cipher cipher = Keyed("S3cr~t key");
  std::string everyByte;
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  const auto open = [&cipher] {
    FieldReader reader = *FieldReader::OpenFieldReader(kPath);
    EXPECT_EQ(reader.ReadFieldRecord().at(0).text, "plain header");
    // The header is read before the key is set, since it was written in plain text.
    reader.SetFieldFileKey(cipher);
    return reader;
  };
  FieldWriter writer = Writer();
  writer.WriteFieldRecord({"plain header"});
  Close(writer);
  writer = Writer(FieldWriteMode::Append);
  writer.SetFieldFileKey(cipher);
  writer.WriteFieldRecord({everyByte});
  writer.WriteFieldEndMarker();
  // These letters stand side by side in the record, so they would show if it had been written in
  // plain text.
  EXPECT_THAT(Close(writer), testing::Not(testing::HasSubstr("ABCDEF")));

  int64_t marker = 0;
  // The position is taken after each record that is not empty. The read that meets the end marker
  // ends the loop first, so marker stays at the offset of the < itself.
  for (FieldReader reader = open(); !reader.ReadFieldRecord().empty();) {
    marker = reader.TellFieldFile();
  }
  writer = Writer(FieldWriteMode::Update);
  writer.SetFieldFileKey(cipher);
  writer.SeekFieldFile(marker);
  // Overwrites the end marker, so the new record follows directly on the old one.
  writer.WriteFieldRecord({"added"});
  Close(writer);

  FieldReader reader = open();
  EXPECT_EQ(reader.ReadFieldRecord().at(0).text, everyByte);
  EXPECT_EQ(reader.ReadFieldRecord().at(0).text, "added");
  reader.SeekFieldFile(marker);
  EXPECT_EQ(reader.ReadFieldRecord().at(0).text, "added") << "the key goes by the offset";

  ASSERT_TRUE(sys::RemoveFile(kPath));
  EXPECT_EQ(FieldWriter::OpenFieldWriter(kPath, FieldWriteMode::Update).error(),
            std::errc::no_such_file_or_directory);
}

}  // namespace
}  // namespace krv
