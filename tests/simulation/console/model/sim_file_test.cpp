/*
 * Checks that simulation files are read and written without loss and that bad ones are refused
 * with a known message. A file holds the console tree followed by the desktop tree, and both have
 * to be read from one SimReader in that order. Read does this and writes the trees out again, so a
 * test can compare bytes, count what was left unread, or look at the failure. The sample file is
 * taken through cuts and random damage, and small byte strings built by hand aim at particular
 * messages.
 */
#include "simulation/console/model/sim_file.h"

#include <regex>

#include "platform/system/file.h"
#include "simulation/console/model/file_system.h"
#include "tests/simulation/console/model/model_test.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace halvorn {
namespace {

using namespace std::literals;
using testing::ElementsAre;

class SimFile : public ModelTest {
 protected:
  static std::string Bytes(const TConsoleNode& root) {
    forms::Writer writer;
    WriteSimFile(writer, root);
    return writer.data();
  }

  struct Reading {
    std::string written;  // both trees, as they are written again
    size_t unread = 0;    // of the bytes after them
    std::string failure;  // or the message that refused the file
  };

  // After a failure the written text stays empty and unread stays 0, so failure has to be looked
  // at first.
  static Reading Read(std::string_view bytes) {
    SimReader reader(bytes);
    try {
      const auto console = ReadSimFile<TConsoleRootNode>(reader);
      const auto desktop = ReadSimFile<TDesktop>(reader);
      return {.written = Bytes(*console) + Bytes(*desktop), .unread = reader.remaining()};
    } catch (const std::runtime_error& failure) {
      return {.failure = failure.what()};
    }
  }

  static std::string FailureOf(std::string_view bytes) { return Read(bytes).failure; }

  // One of the reader's messages, each of which says what is wrong with a file.
  static bool NamesAFault(const std::string& failure) {
    // regex_match compares the whole message, so text added before or after a known message is not
    // accepted. The pattern is static because it is needed for hundreds of copies.
    static const std::regex named(R"(Error:100[123]  Invalide Sim File!)"
                                  R"(|Error:1004  Con only load Ver:1 or less\.  File Ver\.-?\d+)"
                                  R"(|Error:1010  Invalid Node Type-?\d+)"
                                  R"(|Invalid property value|Stream read error)");
    return std::regex_match(failure, named);
  }

  const std::string foreign_ = test::ReadFile(test::DataFile("server.sim"));
};

TEST_F(SimFile, AnotherWritersFileComesBackByteForByte) {
  SimReader reader(foreign_);
  const auto console = ReadSimFile<TConsoleRootNode>(reader);
  const auto desktop = ReadSimFile<TDesktop>(reader);
  SaveSimFile("copy.sim", *console, *desktop);

  std::string expected = foreign_;
  // The leading byte is the length: 16 characters for the stored name and 5 for the one written in
  // its place. It is the one difference allowed between the two files.
  const std::string stored = "\x10*Local Computer*";
  expected.replace(expected.find(stored), stored.size(), "\x05*NT5*");
  EXPECT_EQ(test::ReadFile("copy.sim"), expected);

  EXPECT_THAT(console->HostAddresses, ElementsAre("10.0.0.5"));
  auto& shop = dynamic_cast<TWWWNode&>(console->GetChild(0).GetChild(0).GetChild(0));
  EXPECT_EQ(shop.ConnectionLimit, 1000);
  EXPECT_EQ(shop.ConnectionTimeout, 900);
  EXPECT_EQ(shop.LogFileDirectory, R"(C:\Logs)");
  EXPECT_TRUE(Is<TFileNode>(FindNodeByPath(R"(Desktop\My Computer\C:\Web\Default.htm)", *desktop)));
}

TEST_F(SimFile, TheIdentityListsKeepTheirOddOrder) {
  // The digits follow the order in the file, which puts the host headers between the SSL ports and
  // the SSL addresses. Sorting the lists into pairs would change the format.
  web_.IdentityAddresses = {"1"};
  web_.IdentityPorts = {"2"};
  web_.SSLIdentityPorts = {"3"};
  web_.IdentityHostHeaders = {"4"};
  web_.SSLIdentityAddresses = {"5"};
  std::string tail;
  // The s suffix keeps the zero byte; a plain literal would end there when turned into a string.
  for (const char digit : "12345"sv) tail += "\x02\x00\x06\x01"s + digit;
  EXPECT_TRUE(Bytes(web_).ends_with(tail));
}

TEST_F(SimFile, EveryTypeOfNodeIsReadAsItWasWritten) {
  TConsoleRootNode root;
  // Both ends are included. Type 14, just past the first range, is refused in a test below.
  for (const auto& [first, last] : {std::pair(0, 13), std::pair(500, 509)}) {
    for (int id = first; id <= last; ++id) {
      EXPECT_EQ(root.AddChild(CreateNode(NodeTypeId(id))).TypeId(), NodeTypeId(id));
    }
  }
  const std::string bytes = Bytes(root);
  SimReader reader(bytes);
  EXPECT_EQ(Bytes(*ReadSimFile<TConsoleRootNode>(reader)), bytes);
}

TEST_F(SimFile, EnglishTextsAreLocalisedAndLargeNumbersKept) {
  web_.SetName("TELVARIN");
  web_.State = "paused";
  web_.IPAddress = "*all unassigned*";
  // Known English words are matched in any case and replaced by the resource's spelling; "mine" is
  // unknown and stays. Error texts are recognised with their quotation marks, so the bare "not
  // found" stays as well.
  web_.ErrorKinds = {"url", "mine"};
  web_.ErrorContents = {R"("not found")", "not found"};
  // Too large for 16 bits, so a narrower number format would lose part of it.
  web_.ConnectionLimit = 100000;
  const std::string bytes = Bytes(web_);
  SimReader reader(bytes);
  const auto site = ReadSimFile<TWWWNode>(reader);
  EXPECT_EQ(site->Name(), "Telvarin");
  EXPECT_EQ(site->State, "Paused");
  EXPECT_EQ(site->IPAddress, "*All Unassigned*");
  EXPECT_THAT(site->ErrorKinds, ElementsAre("URL", "mine"));
  EXPECT_THAT(site->ErrorContents, ElementsAre(R"("Not Found")", "not found"));
  EXPECT_EQ(site->ConnectionLimit, 100000);
}

TEST_F(SimFile, DamageIsNamed) {
  const std::string magic = "\x04\xF3\x39\x01\x00"s;
  const std::string rootNamed = magic + "\x02\x01\x02\x02\x06\x00"s;
  std::string endless = magic + "\x02\x01";
  // The same six bytes 100000 times over. The expected message is the one for an invalid value and
  // not the one for the end of the data, so reading must stop before it has used them up.
  for (int i = 0; i < 100000; ++i) endless += "\x02\x01\x06\x00\x02\x00"s;
  // A 02 stands before a number of one byte, read with its sign: 02 FF is version -1, which passes
  // as "1 or less", and the 02 0E after it is node type 14. Two consoles in a row fail at the
  // second, where the desktop is due.
  const std::pair<std::string, std::string_view> cases[] = {
      {"", "Error:1001  Invalide Sim File!"},
      {"\x02\x01", "Error:1002  Invalide Sim File!"},
      {magic + "\x06", "Error:1003  Invalide Sim File!"},
      {magic + "\x02\x02", "Error:1004  Con only load Ver:1 or less.  File Ver.2"},
      {magic + "\x02\xFF\x02\x0E", "Error:1010  Invalid Node Type14"},
      {Bytes(*EmptyDesktop()), "Error:1010  Invalid Node Type500"},
      {Bytes(root_) + Bytes(root_), "Error:1010  Invalid Node Type2"},
      {rootNamed + "\x02\xFF\x04\xFF\xFF\xFF\x7F", "Stream read error"},
      {rootNamed + "\x02\xF0", "Invalid property value"},
      {endless, "Invalid property value"},
  };
  for (const auto& [bytes, message] : cases) EXPECT_EQ(FailureOf(bytes), message);
}

TEST_F(SimFile, AFileCutAnywhereIsRefused) {
  // Without this check the loop would also pass if the whole file were refused.
  ASSERT_EQ(FailureOf(foreign_), "");
  for (size_t size = 0; size < foreign_.size(); ++size) {
    EXPECT_NE(FailureOf(foreign_.substr(0, size)), "") << size;
  }
}

// Each damaged copy is judged on its own. It is refused with a message that names what is wrong, or
// it is read whole: up to its end, or to the end of the good file that it begins with, as bytes
// added after a whole file are none of it; and into trees that are written and read again as they
// are. A copy read only in part has been taken as good, and the rest of its damage with it.
TEST_F(SimFile, AnyDamageIsNamedOrLoadsWhole) {
  for (const test::DamagedCopy& copy :
       test::DamagedCopies(foreign_, 500, 41, "\x02\x03\x04\x06\xFF")) {
    const Reading reading = Read(copy.bytes);
    if (!reading.failure.empty()) {
      EXPECT_TRUE(NamesAFault(reading.failure)) << copy.what << ": " << reading.failure;
      continue;
    }
    const size_t read = copy.bytes.size() - reading.unread;
    // If 3 bytes were added to a good file, 3 may stay unread, as the part read is then exactly
    // the good file. In other copies a remainder counts as an error.
    const bool onlyAddedLeft = copy.bytes.starts_with(foreign_) && read == foreign_.size();
    EXPECT_TRUE(reading.unread == 0 || onlyAddedLeft)
        << copy.what << ": loaded with " << reading.unread << " bytes not read";
    // Compared with its own second reading, not with the damaged copy, since loading may replace
    // texts, as it does with the computer's name.
    EXPECT_EQ(Read(reading.written).written, reading.written)
        << copy.what << ": what it loaded is not read again as it is";
  }
}

TEST_F(SimFile, AFailedSaveLeavesTheEarlierFile) {
  test::WriteFile("a.sim", foreign_);
  // Created after a.sim is in place, because the injector makes writes fail. Other operations get
  // an empty errc, meaning no fault, so the file can still be read afterwards.
  const sys::FileFaultInjector full([](sys::FileOperation operation, const std::string&) {
    return operation == sys::FileOperation::Write ? std::errc::no_space_on_device : std::errc{};
  });
  EXPECT_THROW(scenario_.Save("a.sim"), SimError);
  EXPECT_EQ(test::ReadFile("a.sim"), foreign_);
}

}  // namespace
}  // namespace halvorn
