/*
 * Asks BuildAnswer for properties of console trees in memory and compares the resulting text
 * character by character. A key line joins a node's path, a question mark and a property, and
 * gives them a label; Lines puts such lines into key.ini for BuildAnswer to read, and Ask does so
 * for a single key. The Expect helpers change a field of the sample server first, so the answer
 * shows which field was read. Later tests cover line breaks, damaged keys, the search for the key
 * file and the number formats.
 */
#include "platform/system/path.h"
#include "simulation/console/model/answer_builder.h"
#include "simulation/console/model/numbers.h"
#include "simulation/console/model/sim_file.h"
#include "tests/simulation/console/model/model_test.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace halvorn {
namespace {

using testing::ElementsAre;

const std::string kComputer = R"(Console Root\Telvarin\*Local Computer*)";
const std::string kWeb = kComputer + R"(\Default Web Site)";
const std::string kFtp = kComputer + R"(\Default FTP Site)";

class Answers : public ModelTest {
 protected:
  // Replaces key.ini on each call and leaves it there, so a direct BuildAnswer call later in the
  // same test still sees the last key asked.
  StringList Lines(const std::string& section) {
    test::WriteFile("key.ini", "[Task]\n" + section);
    return BuildAnswer(&root_, {"./key.ini", "Task"});
  }
  // at(0) throws if there is no line at all; an unknown section still gives one empty line. An
  // answer that runs on to a second line has to be checked through Lines.
  std::string Ask(const std::string& key) { return Lines(key + "=L").at(0); }

  // The property answers with this field, and with no other that starts out alike.
  void ExpectFlag(const std::string& key, bool& flag) {
    // Other flags stand still meanwhile, so a property wired to the wrong one would answer the
    // same both times and fail once.
    for (const bool value : {true, false}) {
      flag = value;
      EXPECT_EQ(Ask(key), value ? "L@1@@" : "L@0@@") << key;
    }
  }
  void ExpectNumber(const std::string& key, int32_t& number) {
    number = --unique_;
    EXPECT_EQ(Ask(key), "L@" + std::to_string(number) + "@@") << key;
  }
  void ExpectText(const std::string& key, std::string& text) {
    text = "t" + std::to_string(--unique_);
    EXPECT_EQ(Ask(key), "L@" + text + "@@") << key;
  }

  // Shared by ExpectNumber and ExpectText and lowered before use, so the first value is -100001
  // and no two fields get the same one within a test. GoogleTest builds a new fixture for each
  // test, which restarts the count.
  int32_t unique_ = -100000;
};

TEST_F(Answers, AnotherWritersKeyOverItsScenario) {
  const std::string bytes = OpenSimFile(test::DataFile("server.sim"));
  SimReader reader(bytes);
  // The temporary that owns the tree lives until the end of this full expression, so the raw
  // pointer stays valid during the call.
  EXPECT_THAT(BuildAnswer(ReadSimFile<TConsoleRootNode>(reader).get(),
                          {test::DataFile("answers.ini"), "Task1"}),
              ElementsAre("P@8080@@D1@a.htm@@D2@b.htm@@G1@2@10.0.0.0(255.0.0.0)@@T@0.5@@X@Bye@@"));
}

TEST_F(Answers, DirectoryAndSecurityPages) {
  // Four page names lead to the same field, and "FILE" and "read access" show that case does not
  // matter.
  for (const auto* page : {"Directory", "FILE", "Home Directory", "Virtual Directory"}) {
    ExpectFlag(kWeb + '?' + page + ".read access", web_.ReadAccess);
  }
  const std::string page = kWeb + "?Directory.";
  ExpectText(page + "Application Name", web_.ApplicationName);
  ExpectFlag(page + "Application Set", web_.ApplicationSet);
  ExpectNumber(page + "Connection Type", web_.ConnectionType);
  ExpectText(page + "Connection Username", web_.ConnectionUsername);
  ExpectText(page + "Connection Password", web_.ConnectionPassword);
  ExpectNumber(page + "Directory Style", web_.Permissions);
  ExpectText(page + "Network Directory", web_.NetworkShare);
  ExpectFlag(page + "URL Directory below", web_.URLDirectoryBelow);

  ExpectNumber(kWeb + "?File Security.Access Default", web_.AccessDefault);
  const std::string methods = kWeb + "?Directory Security.Password Authentication.";
  ExpectFlag(methods + "Password Syncronization", web_.PasswordSync);
  ExpectFlag(methods + "Windows NT", web_.WindowsNTChallenge);
  ExpectText(methods + "Anonymous Password", web_.AnonymousPassword);
}

TEST_F(Answers, SiteAndComputerPages) {
  ExpectNumber(kWeb + "?Site.Connection Type", web_.SiteConnectionType);
  ExpectText(kWeb + "?Site.Host Header", web_.HostHeader);
  ExpectNumber(kWeb + "?Site.Log.General Properties.File Size", web_.LogFileSize);
  ExpectText(kFtp + "?Site.Log.ODBC Logging Properties.Password", ftp_.OdbcPassword);
  const std::string extended = kWeb + "?Site.Log.Extended Properties.";
  // The spelling belongs to the key's vocabulary: "URI Stem" is answered with N/A, as a test below
  // checks.
  ExpectFlag(extended + "URI Sterm", web_.ExtendedLogFields[kLogUriStem]);
  ExpectFlag(extended + "Prolocal Version", web_.ExtendedLogFields[kLogProtocolVersion]);
  ExpectFlag(extended + "Referer", web_.ExtendedLogFields[kLogReferer]);
  ExpectFlag(kFtp + "?Performance.Enable BandWidth Throttling", ftp_.LimitNetworkUse);
  ExpectFlag(kFtp + "?Security Accounts.Anonymous Connections", ftp_.AllowAnonymous);
  ExpectText(kFtp + "?State.whatever", ftp_.State);
  ExpectNumber(kComputer + "?Telvarin.Max Network Use", computer_.MaxNetworkUse);
}

TEST_F(Answers, RecordForms) {
  web_.MimeExtensions = {".a", ".b"};
  // The kind is written as a number, 1 for a single computer and 3 for a domain name; the third
  // member of a single computer stays out of the answer.
  web_.DenyList = {{kSingleComputer, "10.0.0.1", "unused"}, {kDomainName, "x.example"}};
  web_.ContentAfterAmount = 30;
  web_.ContentAfterUnit = 2;
  web_.ContentOn = 1.0 / 3;
  // Empty lists differ in form: a filter list gives number 0 and an empty value, while an access
  // list has one more @ for its second part. An index that is no number, such as 7x, still gets an
  // entry, unlike 27 and -1 in the next test.
  const std::pair<std::string, std::string> cases[] = {
      {"Console Root?Caption", "L@Console Root@@"},
      {kWeb + R"(\default.htm?context)", "L@" + kWeb + R"(\Default.htm@@)"},
      {kWeb + "?HTTP Headers.MIME Map", "L1@.a@@L2@.b@@L0@@@"},
      {kWeb + "?HTTP Headers.Content After", "L@30@@L@2@@"},
      {kWeb + "?HTTP Headers.Content On", "L@0.333333333333333@@"},
      {kWeb + "?ISAPI Filters", "L0@@@L0@@@"},
      {kWeb + "?Directory Security.Grant Access List", "L0@@@@"},
      {kWeb + "?Directory Security.Deny Access List", "L1@1@10.0.0.1@@L2@3@x.example@@"},
      {kWeb + "?Custom Errors.18", R"(L@404@Default@"Not Found"@@)"},
      {kWeb + "?Custom Errors.7x", R"(L@400@Default@"Bad Request"@@)"},
      {kWeb + "?Documents.Unknown", ""},
      {kWeb + "?Site.Log.Unknown", ""},
  };
  for (const auto& [key, answer] : cases) EXPECT_EQ(Ask(key), answer) << key;
}

TEST_F(Answers, WhatANodeDoesNotHaveIsNotAvailable) {
  const std::pair<std::string, std::string> cases[] = {
      {kComputer + R"(\Nowhere)", "?Caption"},
      {kWeb, ""},
      {kWeb, "?Site"},
      {kWeb, "?Site.Log.General Properties.Unknown"},
      {kWeb, "?Site.Log.Extended Properties.URI Stem"},
      {kWeb, "?Messages.Exit"},
      {kWeb, "?Security Accounts.Operators"},
      {kWeb, "?Telvarin.MIME Map"},
      {kFtp, "?Site.Host Header"},
      {kFtp, "?ISAPI Filters"},
      {kWeb + R"(\News)", "?Site.Description"},
      {kComputer, "?State"},
      {kWeb, "?Custom Errors.27"},
      {kWeb, "?Custom Errors.-1"},
      {R"(Console Root\Telvarin)", "?Telvarin.MIME Map"},
  };
  for (const auto& [path, rest] : cases)
    EXPECT_EQ(Ask(path + rest), "L@" + path + " N/A@@") << rest;
  // key.ini still holds the last case of the loop, which is why the missing tree is reported under
  // that path.
  EXPECT_THAT(BuildAnswer(nullptr, {"./key.ini", "Task"}),
              ElementsAre(R"(L@Console Root\Telvarin N/A@@)"));
  EXPECT_THAT(BuildAnswer(&root_, {"./key.ini", "Other"}), ElementsAre(""));
}

TEST_F(Answers, LabelsComeFromTheFirstOfEqualKeys) {
  const std::string key = kWeb + "?State";
  // The third line carries label B but is answered with A, because its key equals the first one.
  // An empty label becomes No_Label.
  EXPECT_THAT(Lines(key + "=A\n" + kFtp + "?State=\n" + key + "=B"),
              ElementsAre("A@Running@@No_Label@Running@@A@Running@@"));
}

TEST_F(Answers, LinesBreakBetweenPiecesAndLoseNothing) {
  const std::string key = kWeb + "?Documents.";
  // A line holds at most 255 characters. "L@" and 253 make exactly 255, so the closing "@@" moves
  // on; with "LL@" the sum is 256, so the break comes before the text, which then fills 255 with
  // its "@@".
  web_.DocumentFooter = std::string(253, 'x');
  EXPECT_THAT(Lines(key + "Document Footer=L"), ElementsAre("L@" + web_.DocumentFooter, "@@"));
  EXPECT_THAT(Lines(key + "Document Footer=LL"), ElementsAre("LL@", web_.DocumentFooter + "@@"));
  web_.Documents = {std::string(252, 'x')};
  EXPECT_THAT(Lines(key + "Documents=L"), ElementsAre("L1@" + web_.Documents[0], "@@"));
}

// A damaged key asks for other properties, or for none; each line of the answer still fits.
TEST_F(Answers, ADamagedKeyStillGivesLinesThatFit) {
  const std::string key = test::ReadFile(test::DataFile("answers.ini")) + "[Task2]\r\n" + kWeb +
                          "?Custom Errors.0=E\r\n" + kWeb + "?Site.Host Header=H\r\n";
  const std::string bytes = OpenSimFile(test::DataFile("server.sim"));
  SimReader reader(bytes);
  const auto root = ReadSimFile<TConsoleRootNode>(reader);
  TConsoleNode* const trees[] = {root.get(), &root_};
  for (const test::DamagedCopy& copy : test::DamagedCopies(key, 400, 42, "[]=?.\\\r\n@")) {
    test::WriteFile("key.ini", copy.bytes);
    for (const char* section : {"Task1", "Task2"}) {
      for (TConsoleNode* tree : trees) {
        for (const std::string& line : BuildAnswer(tree, {"./key.ini", section})) {
          EXPECT_LE(line.size(), 255u) << copy.what;
        }
      }
    }
  }
}

TEST_F(Answers, AKeyFileIsLookedForAboveTheCandidatesDirectory) {
  const std::string tests = sys::CurrentDirectory() + '/';
  test::WriteFile("USER0001.DIR/KEY.INI", "");
  ASSERT_TRUE(sys::SetCurrentDirectory("USER0001.DIR"));
  const auto locate = [](std::string_view fields) {
    const AnswerKey key = LocateAnswerKey(fields);
    return key.AnswerFile + '|' + key.AnswerSection;
  };
  // The split is at the first comma, so the section keeps the second one; blanks before either
  // part are dropped.
  EXPECT_EQ(locate(" KEY.INI,  ITEM3,a"), tests + "KEY.INI|ITEM3,a");
  EXPECT_EQ(locate(R"(.\KEY.INI,A)"), R"(.\KEY.INI|A)");
  EXPECT_EQ(locate(R"(KEYS\KEY.INI,A)"), tests + R"(KEYS\KEY.INI|A)");
  EXPECT_EQ(locate("ITEM3"), tests + "|ITEM3");
}

TEST(Numbers, ReadWholeAndWrittenShort) {
  EXPECT_EQ(IntegerOr(" +100000", 0), 100000);
  // The text must be a number to its last character. 4294967296 is 2 to the power 32, which would
  // become 0 if it were cut to 32 bits.
  for (const auto* text : {"", "1,000", "8 ", "+-1", "4294967296"}) {
    EXPECT_EQ(IntegerOr(text, -7), -7) << text;
  }
  EXPECT_EQ(FormatFloat(36526), "36526");
  EXPECT_EQ(FormatFloat(1.5e20), "1.5E20");
  EXPECT_EQ(FormatFloat(-2e-7), "-2E-7");
}

}  // namespace
}  // namespace halvorn
