// The launcher's files: catalogue, results, candidate data, people's directories and collection.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/common/field_file.h"
#include "launcher/model/centre.h"
#include "launcher/model/collection.h"
#include "launcher/model/results.h"
#include "launcher/model/users.h"
#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "resources/launcher/launcher_resources.h"
#include "tests/support/alerts.h"
#include "tests/support/damage.h"
#include "tests/support/sandbox.h"

namespace brelvak {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using testing::ElementsAre;
using testing::HasSubstr;

// Checks how the launcher's model reads and writes its files: test definitions, settings, user and
// candidate directories, results and copies on a floppy. The tests write small files into the
// current directory, call the model's functions and compare what comes back with literal text. The
// fixture's constructor installs the string resources and creates a.res, the file that valid
// definitions name. Alerts gather in one recorder until Told() takes them, so the order of loading
// and asking matters. Collecting adds a drive and result directories to the same fixture. Several
// tests repeat a check over many damaged copies of one text.
class Model : public testing::Test {
 protected:
  Model() {
    sys::SetResources(sys::ResourceModule(LauncherResources()));
    WriteFile("a.res", "");
  }

  // Text given in more lands after the title, still inside [TestInfo], so it can add a key or give
  // one a second time. Definition("Lost", "filename=gone.res") holds two filename lines, and the
  // later one takes effect.
  static std::string Definition(const std::string& title, const std::string& more = {}) {
    return "[TestInfo]\r\ntestname=Main\r\nfilename=a.res\r\ntitle=" + title + "\r\n" + more +
           "\r\n[description]\r\nAbout " + title + "\r\n";
  }
  // Loads the catalogue afresh on each call, so a call also raises that load's alerts again. A
  // failed load gives an empty list, the same as a catalogue without entries; Told() tells the two
  // apart.
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    // value_or returns a table by value, which the loop keeps alive until its end. Looping over
    // the value inside the temporary optional would leave a dangling reference.
    for (const TestEntry& entry : LoadTestDefinitions(home).value_or(TestTable())) {
      // The level becomes that many '>' signs, so a member at level 1 reads ">Two" and a test at
      // level 0 reads "Last".
      titles.push_back(std::string(entry.level, '>') + entry.title);
    }
    return titles;
  }
  // Taking the texts also empties the recorder, so each check sees just the alerts raised since
  // the previous call. A test that skips a call finds the older alerts in its next one.
  std::vector<std::string> Told() { return std::exchange(alerts.texts, {}); }
  // Each record of the candidate data file after its header, as "name=value ".
  static std::string CandidateRecords() {
    // A file that cannot be opened or has another header comes back as a readable word instead of
    // an exception, so the failing comparison shows which it was. The key has to be set before the
    // first record is read.
    auto file = krv::FieldReader::OpenFieldReader("userinfo.tmp");
    if (!file) return "(not written)";
    file->SetFieldFileKey(*krv::LoadCipherKey(krv::KeyRole::CandidateData));
    if (file->ReadFieldRecord().at(0).text != "DemographicData") return "(no header)";
    std::string records;
    // An empty record marks the end. Field 0 holds the name and field 3 the value; each pair is
    // followed by a blank, which is why the expected texts end in one.
    for (krv::FieldRecord record; !(record = file->ReadFieldRecord()).empty();) {
      records += record.at(0).text + '=' + record.at(3).text + ' ';
    }
    return records;
  }

  const std::string home = sys::CurrentDirectory();
  test::RecordedAlerts alerts;
};

// Sequence numbers order the top level (2, 5, 9) and, separately, the members below their list (1,
// 2, 2). One and Three share a 2 and keep their order from testlist. Members come from a section
// of the same file, matched without regard to case as in [THREE], or from a file of their own such
// as two.def. Blanks around the names in testlist do not count.
TEST_F(Model, TestsAndTheMembersOfAListStandInSequence) {
  WriteFile("a.tst", Definition("Last", "sequence=9"));
  WriteFile("b.tst",
            "[testinfo]\r\ntitle=List\r\nsequence=5\r\ntestlist= one , two.def,three\r\n"
            "[description]\r\nAll\r\n[one]\r\n" +
                Definition("One", "sequence=2") + "[THREE]\r\n" +
                Definition("Three", "sequence=2"));
  WriteFile("two.def", Definition("Two", "sequence=1"));
  // A description may be empty, also at the end of the file.
  WriteFile("c.tst",
            "[testinfo]\r\ntestname=Main\r\nfilename=a.res\r\ntitle=First\r\nsequence=2\r\n"
            "[description]\r\n");
  EXPECT_THAT(Titles(), ElementsAre("First", "List", ">Two", ">One", ">Three", "Last"));
  EXPECT_THAT(Told(), ElementsAre());
  EXPECT_EQ(LoadTestDefinitions(home)->front().description, "");
}

TEST_F(Model, ABrokenCatalogueIsReported) {
  // No definition file exists yet, so this covers the empty directory. It has to come before a.tst
  // is written.
  EXPECT_THAT(Titles(), ElementsAre());
  EXPECT_THAT(Told(), ElementsAre(HasSubstr("no tests defined")));

  // This valid test stays beside every b.tst below. A case that lists 1 therefore lost b.tst
  // alone, and one that lists 0 lost the whole catalogue.
  WriteFile("a.tst", Definition("Good", "results=same"));
  const struct {
    std::string text;
    const char* message;
    // How much is kept depends on the fault. A badly formatted or unreadable file drops out, while
    // a duplicate results name or a lost resource file is reported but stays listed. A list whose
    // member cannot be opened leaves no table at all. In the third case [description] has no line
    // end and is refused, though the same heading followed by a line end and no text is accepted.
    size_t listed;
  } cases[] = {
      {"[testinfo]\r\ntitle=No name\r\n[description]\r\nx", "b.tst is not correctly formatted", 1},
      {"[testinfo]\r\ntestlist=x\r\n", "b.tst is not correctly formatted", 1},
      {"[testinfo]\r\ntestname=T\r\nfilename=a.res\r\ntitle=T\r\n[description]",
       "b.tst is not correctly formatted", 1},
      {Definition("Twin", "results=SAME"), "is duplicated", 2},
      {Definition("Lost", "filename=gone.res"), "'gone.res' cannot be found", 2},
      {Definition("List", "testlist=gone"), "gone cannot be opened", 0},
      {std::string(32768, ' '), "b.tst cannot be read", 1},
  };
  for (const auto& [text, message, listed] : cases) {
    WriteFile("b.tst", text);
    // Titles() does the loading, so it has to run before Told() is asked. One load per case also
    // means exactly one alert.
    EXPECT_EQ(Titles().size(), listed) << message;
    EXPECT_THAT(Told(), ElementsAre(HasSubstr(message)));
  }
}

// Each damaged copy of the catalogue gives a table or tells the user why there is none.
TEST_F(Model, ADamagedCatalogueGivesATableOrTellsWhy) {
  const std::string list =
      "[testinfo]\r\ntitle=List\r\nsequence=5\r\ntestlist= one , two.def\r\nhideScore=TRUE\r\n"
      "[description]\r\nAll\r\nof them\r\n[one]\r\n" +
      Definition("One", "sequence=2\r\nresults=r1\r\nlanguage=enu\r\nhidePassFail=1") +
      "[two]\r\n" + Definition("Two", "series=S\r\nsubscriber='a b'");
  WriteFile("two.def", Definition("Three", "sequence=1"));
  WriteFile("b.tst", list);
  // The undamaged text must give the list and its two members first. Otherwise the loop below
  // would be damaging a catalogue that never loaded.
  ASSERT_EQ(Titles().size(), 3u);
  for (const test::DamagedCopy& copy : test::DamagedCopies(list, 400, 21, "[]=,\r\n'\"")) {
    WriteFile("b.tst", copy.bytes);
    const std::optional<TestTable> table = LoadTestDefinitions(home);
    const std::optional<TestEntry> single = LoadSingleTest(home, "b.tst");
    const std::vector<std::string> told = Told();
    // The alerts of both loads are taken together, and one is enough when either load fails. The
    // reverse is not demanded: a table may come with an alert, as it does for a duplicate results
    // name.
    if (!table || !single) {
      EXPECT_FALSE(told.empty()) << copy.what;
    }
  }
}

// The settings and the user's file read whatever they hold, and the candidate data file is written
// from them.
TEST_F(Model, DamagedSettingsAndUsersAreReadAsTheyAre) {
  // One text holds the sections of both files, because each damaged copy is written as the
  // centre's settings and as a user's file.
  const std::string settings =
      "[ProgramInfo]\r\nLocation=Hall\r\nappendResults=2\r\nChangeFeedback=true\r\n"
      "Mode=Assessment\r\nDriverName=krv\r\nWindowTitle=\"Centre\"\r\nMultiUser=0\r\n"
      "[UserInfo]\r\nfirstnam=Ada\r\nlastname=Byron\r\nattempt=1\r\ncustom=room,,seat\r\n"
      "room=a>b\r\nseat=4\r\nPassword=sesame\r\nType=Administrator\r\n";
  const TestEntry entry{.filename = "a.res", .results = "r", .testname = "T", .series = "S"};
  for (const test::DamagedCopy& copy : test::DamagedCopies(settings, 300, 22, "[]=,\r\n\"")) {
    WriteFile("brelvak.ini", copy.bytes);
    WriteFile("u/userinfo.ini", copy.bytes);
    Centre centre(home);
    centre.ReadUserChoices();
    // Whatever the settings hold, the catalogue's values stay whole, after the program and before
    // the options of the user's choices.
    std::vector<std::string> line = DriverCommandLine(centre, entry);
    while (line.back() == "-s" || line.back() == "-b0" || line.back() == "-b1") line.pop_back();
    // At least one word for the program has to precede the three values. Stopping here on a
    // shorter line also keeps line.end() - 3 inside the vector.
    ASSERT_GE(line.size(), 4u) << copy.what;
    EXPECT_THAT(std::vector(line.end() - 3, line.end()),
                ElementsAre("-fa.res", "-tT", "-duserinfo.tmp"))
        << copy.what;
    EXPECT_TRUE(WriteCandidateDataFile(centre, entry)) << copy.what;
    if (const std::optional<UserEntry> user = ReadUserInfo("u")) {
      EXPECT_FALSE(user->name.last.empty());
      // A carriage return kept from the line's end would make "sesame\r" the stored password, and
      // the user's own typing would no longer match it.
      EXPECT_FALSE(MatchesStoredPassword(user->password, "sesame\r"));
    }
  }
  // A candidate's directory whose identity file no longer names the candidate is someone else's.
  const std::string identity =
      "[UserInfo]\r\nfirstnam=Ann\r\ninitial=\r\nlastname=Lee\r\nssn=1a\r\n";
  for (const test::DamagedCopy& copy : test::DamagedCopies(identity, 100, 24, "[]=\r\n")) {
    WriteFile("00000036.RSD/userinfo.dat", copy.bytes);
    const std::optional<std::string> directory =
        OpenCandidateDirectory(home, {"Ann", "", "Lee"}, "1a");
    // Opening a candidate's directory makes it the current one. Without the way back, the next
    // round's relative path would write its copy inside that directory.
    ASSERT_TRUE(sys::SetCurrentDirectory(home));
    ASSERT_TRUE(directory) << copy.what;
    const sys::Profile found(ReadFile(*directory + "/userinfo.dat"));
    // Whichever directory was chosen, its identity file must name this candidate. Last name, first
    // name and number are joined in lower case, so Lee, Ann and 1a give "leeann1a", and a
    // difference in case alone is let through.
    EXPECT_EQ(
        sys::AsciiLower(found.GetString(kUserInfo, "lastname") +
                        found.GetString(kUserInfo, "firstnam") + found.GetString(kUserInfo, "ssn")),
        "leeann1a")
        << copy.what;
    std::error_code ignored;
    // A copy that no longer names Ann sends her on to 00000037.RSD. Removing it gives the next
    // round the same start; if it was left, a later copy could be matched by the directory from an
    // earlier round.
    fs::remove_all(home + "/00000037.RSD", ignored);
  }
  EXPECT_THAT(Told(), ElementsAre());
}

// The score list and the history show what they can read of a damaged results file.
TEST_F(Model, DamagedResultsAreListedAsFarAsTheyGo) {
  const std::string results =
      "[TestResults]\r\nEndTime=3/7/96 10:00:00\r\nScore=85/100\r\nGrade=PASS\r\nCorrect=2\r\n"
      "[ItemData]\r\nScore1=0\r\n[TestResults]\r\nEndTime=12/24/101 9:00:00\r\nGrade=Fail\r\n<";
  const TestEntry entry{.results = "r"};
  // A results file that does not exist reads as no records, not as an error. The path is built
  // from the entry's results name, here r.rsl.
  ASSERT_EQ(ReadResults(BuildResultsPath(home, entry)).size(), 0u);
  WriteFile("r.rsl", results);
  ASSERT_EQ(ReadResults(BuildResultsPath(home, entry)).size(), 2u);
  for (const test::DamagedCopy& copy : test::DamagedCopies(results, 300, 23, "[]=/\r\n<")) {
    WriteFile("r.rsl", copy.bytes);
    for (const ResultsRecord& record : ReadResults(BuildResultsPath(home, entry))) {
      // An ordinary date such as "07.03.1996 at 96" takes 16 characters. The bound leaves 11 more
      // for odd numbers and fails if a damaged field could stretch the text without limit.
      EXPECT_LE(FormatShortDate("dd.MM.yyyy 'at' yy", record).size(), 27u) << copy.what;
      EXPECT_THAT(ScoreText(record), testing::MatchesRegex("--|-?[0-9]+")) << copy.what;
    }
  }
  EXPECT_THAT(Told(), ElementsAre());
}

// The key may stand after blanks, in any case and with further letters, as TITLEs does. Blanks and
// equal signs before the value are skipped, but a blank at its end is kept. Quotes end the value
// at the closing one, or at the line's end if there is none. The equal sign itself is optional,
// while "titl=e" does not begin with the key and gives nothing.
TEST_F(Model, KeyLinesMatchByPrefixAndMayBeQuoted) {
  for (const auto& [line, value] : {std::pair{"  TITLEs = = a b ", "a b "},
                                    {"title 'a=b' c", "a=b"},
                                    {"title=\"open", "open"},
                                    {"title=", ""},
                                    {"title", ""},
                                    {"titl=e", ""}}) {
    EXPECT_EQ(GetKeyValue(line, "title"), value) << line;
  }
}

TEST_F(Model, ResultsAreReadFromTheirOwnSectionOnly) {
  WriteFile(
      "r.rsl",
      "[TestResults]\r\nEndTime=3/7/96 10:00:00\r\nScore=85/100\r\nGrade=PASS\r\nCorrect=2\r\n"
      "[ItemData]\r\nScore1=0\r\n"
      "[TestResults]\r\nEndTime=12/24/101 9:00:00\r\nGrade=Passable\r\n<");
  const auto records = ReadResults(BuildResultsPath(home, {.results = "r"}));
  ASSERT_EQ(records.size(), 2u);
  // Score1=0 in [ItemData] also begins with Score, so reading past the section's end would turn
  // the 85 into 0. Of "85/100" the part before the slash counts.
  EXPECT_EQ(records[0].score, 85);
  EXPECT_EQ(LoadGradeText(records[0].grade), "Pass");
  // "Passable" begins with a known grade but is not one, so grades are compared whole, unlike
  // keys.
  EXPECT_EQ(LoadGradeText(records[1].grade), "--");
  // EndTime is month, day, year: 3/7/96 is 7 March. In a format both M and m stand for the month,
  // and quoted text is copied as it is.
  EXPECT_EQ(FormatShortDate("d.M.yy", records[0]), "7.3.96");
  EXPECT_EQ(FormatShortDate("yyyy-mm-dd' day'", records[0]), "1996-03-07 day");
  // The year counts from 1900, so 101 is 2001. Its short form is the last two digits with a
  // leading zero, "01" and not "101".
  EXPECT_EQ(FormatShortDate("yy yyyy", records[1]), "01 2001");
}

// Of the grades that the driver writes, three are grades here; a record with any grade is read.
TEST_F(Model, TheDriversGradesReadAsTheThreeOrNone) {
  for (const auto& [word, shown] : {std::pair{"Pass", "Pass"},
                                    {"FAIL", "Fail"},
                                    {"incomplete", "Incomplete"},
                                    {"Taken", "--"},
                                    {"Unfinished", "--"}}) {
    WriteFile("r.rsl", "[TestResults]\r\nGrade=" + std::string(word) + "\r\n");
    const std::vector<ResultsRecord> records =
        ReadResults(BuildResultsPath(home, {.results = "r"}));
    ASSERT_EQ(records.size(), 1u) << word;
    EXPECT_EQ(LoadGradeText(records[0].grade), shown) << word;
  }
}

TEST_F(Model, TheDriverGetsTheUsersSettingsBeforeTheCentres) {
  WriteFile("brelvak.ini",
            "[ProgramInfo]\nLocation=Hall\nappendResults=2\nChangeFeedback=true\nPrintReport=yes\n"
            "[UserInfo]\nattempt=1\ncustom=room,,seat\nroom=a>b\nseat=4\n");
  WriteFile("own.ini", "[UserInfo]\nattempt=2\n");
  Centre centre(home);
  // own.ini sets just attempt, so that value replaces the centre's 1, while room still comes from
  // brelvak.ini.
  centre.userFile = home + "/own.ini";
  const TestEntry entry{.filename = "my test.res", .results = "r", .testname = "T", .series = "S"};
  // Each word is one argument, so the blank in "my test.res" needs no quotes. No DriverName is set
  // yet, which makes krvp the program.
  EXPECT_THAT(DriverCommandLine(centre, entry),
              ElementsAre("krvp", "-fmy test.res", "-tT", "-duserinfo.tmp", "-b1", "-s"));
  // The setting's options go to the driver; quotes keep a program's name whole. Without a program
  // the catalogue's first value still is no program.
  const struct {
    std::string setting;
    std::vector<std::string> words;
  } names[] = {{"krv -x15 -a", {"krv", "-x15", "-a"}},
               {"\"/opt/test driver/krv\"  -x15", {"/opt/test driver/krv", "-x15"}},
               {"/opt/krv", {"/opt/krv"}},
               {" ", {""}}};
  for (const auto& [setting, words] : names) {
    centre.settings.DriverName = setting;
    std::vector<std::string> expected = words;
    expected.insert(expected.end(), {"-fmy test.res", "-tT", "-duserinfo.tmp", "-b1", "-s"});
    EXPECT_EQ(DriverCommandLine(centre, entry), expected) << setting;
  }

  ASSERT_TRUE(WriteCandidateDataFile(centre, entry));
  // No name was entered, so the placeholders Lastname and Firstname are sent. An appendResults of
  // 2 goes out as 1. Of custom=room,,seat the driver gets room but not seat, which stands after
  // the empty name.
  EXPECT_EQ(CandidateRecords(),
            "lastname=Lastname firstnam=Firstname results=r AppendResults=1 invoice=ASSESSMENT "
            "location=Hall series=S attempt=2 room=a>b ");
}

// The driver reads the candidate's texts in the OEM code page; the results file keeps the name by
// which the launcher looks for it.
TEST_F(Model, TheDriverGetsTheCandidatesTextsInOem) {
  // The texts are given in the Windows code page, where \xFC is u with diaeresis; in the OEM page
  // the same letter is \x81. The character after such an escape must not be a hex digit, or the
  // escape would take it in.
  WriteFile("brelvak.ini", "[ProgramInfo]\nLocation=Z\xFCrich\n");
  Centre centre(home);
  centre.name = {"Jos\xE9", "\xD1", "M\xFCller"};
  ASSERT_TRUE(WriteCandidateDataFile(centre, {.results = "r\xE9sultats"}));
  EXPECT_EQ(CandidateRecords(),
            "lastname=M\x81ller firstnam=Jos\x82 results=r\xE9sultats invoice=ASSESSMENT "
            "location=Z\x81rich initial=\xA5 ");
}

TEST_F(Model, ACandidateIsFoundAgainAndANamesakeOfTheNumberIsNot) {
  // "1-a " is reduced to 1a, so all the names below share one number and compete for the same
  // first directory.
  const auto open = [&](const PersonName& name) {
    return OpenCandidateDirectory(home, name, KeepLettersAndDigits("1-a ")).value_or("");
  };
  EXPECT_EQ(open({"Ann", "", "Lee"}), home + "/00000036.RSD");
  EXPECT_EQ(open({"Bob", "", "Lee"}), home + "/00000037.RSD");
  // Case is ignored when a person is looked up, so ANN lee returns to the first directory. The
  // file read next is that directory's own, now the current one, and still has the spelling of the
  // first visit.
  EXPECT_EQ(open({"ANN", "", "lee"}), home + "/00000036.RSD");
  EXPECT_EQ(ReadFile("userinfo.dat"),
            "[UserInfo]\r\nfirstnam=Ann\r\ninitial=\r\nlastname=Lee\r\nssn=1a\r\n");
  // Names that an ini file would be tempted to tidy.
  for (const char* odd : {" Ann", "\"Al\"", "[x];="}) {
    const std::string first = open({odd, "", "Lee"});
    EXPECT_NE(first, "") << odd;
    // If the stored name came back changed, the person would not be recognised and would get a new
    // directory on every visit.
    EXPECT_EQ(open({odd, "", "Lee"}), first) << odd;
  }
}

TEST_F(Model, APlainPasswordIsAcceptedAndStoredAgainAsADigest) {
  WriteFile("u/userinfo.ini", "[UserInfo]\nlastname=Lee\nPassword=sesame\n");
  // The first round reads the plain password and stores its digest. The second reads that digest
  // and writes it again, which would break the match if the digest were digested once more.
  for (int round = 0; round < 2; ++round) {
    const UserEntry user = ReadUserInfo("u").value();
    EXPECT_TRUE(MatchesStoredPassword(user.password, "sesame"));
    EXPECT_FALSE(MatchesStoredPassword(user.password, "Sesame"));
    ASSERT_TRUE(WriteUserInfo(user, "u"));
    EXPECT_THAT(ReadFile("u/userinfo.ini"), testing::Not(HasSubstr("sesame")));
  }
}

TEST_F(Model, DeletingAUserFollowsNoLink) {
  WriteFile("other/keep.rsl", "kept");
  WriteFile("u/result", "");
  // The link's target is absolute because a relative one would be resolved from inside u. One link
  // lies in a user's directory and the other stands in place of one; neither may lead the deletion
  // into other.
  fs::create_directory_symlink(home + "/other", "u/link");
  fs::create_directory_symlink(home + "/other", "alias");
  DeleteUserDirectory(home + "/u");
  DeleteUserDirectory(home + "/alias");
  EXPECT_FALSE(fs::exists("u"));
  EXPECT_EQ(ReadFile("other/keep.rsl"), "kept");
}

// Sets up drive A: as the directory stick, through the [drives] section of the Windows profile.
// The disk already holds result 1, under a name in capitals, so the next copy has to be number 2.
// 1.RSD has a result to collect and 2.RSD has none.
class Collecting : public Model {
 protected:
  Collecting() {
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "drives", "A", home + "/stick"));
    WriteFile("stick/RSLT0001.DAT", "earlier");
    WriteFile("1.RSD/r.rsl", "one");
    WriteFile("2.RSD/userinfo.dat", "");
  }
  // Each call uses a new Collection, so what was collected before is known from the files alone.
  void Collect(bool all) { Collection(entry, 'A').CollectResults(home, all); }

  const TestEntry entry{.results = "r"};
};

TEST_F(Collecting, CopiesEachResultOnceAndARetestAgain) {
  Collect(false);
  Collect(false);
  WriteFile("1.RSD/r.rsl", "two");
  // collect.dat marks when a result was collected, and a result newer than its mark is collected
  // again. Setting the mark back an hour keeps the test independent of how finely the file system
  // records time.
  fs::last_write_time("1.RSD/collect.dat",
                      fs::last_write_time("1.RSD/r.rsl") - std::chrono::hours(1));
  Collect(false);
  Collect(true);
  const auto one = HasSubstr("1 result(s) were collected.");
  EXPECT_THAT(Told(), ElementsAre(one, "No uncollected results were found.", one, one));
  EXPECT_EQ(ReadFile("stick/RSLT0001.DAT"), "earlier");
  EXPECT_EQ(ReadFile("stick/rslt0002.dat"), "one");
  EXPECT_EQ(ReadFile("stick/rslt0003.dat"), "two");
}

TEST_F(Collecting, AResultThatWasNotCopiedStaysUncollected) {
  Collection cancelled(entry, 'A');
  // Cancelling from the progress callback stops the run before its one result is copied, so it is
  // counted as not collected.
  cancelled.showProgress = [&](const std::string&) { cancelled.cancelled = true; };
  cancelled.CollectResults(home, false);
  EXPECT_THAT(Told(), ElementsAre(HasSubstr("1 were not collected"), HasSubstr("have cancelled")));

  Collection pulledOut(entry, 'A');
  // The disk disappears while messages are being pumped, that is, after the copy has begun. The
  // outcome must then be NotCopied.
  pulledOut.PumpMessages = [] {
    fs::remove_all("stick");
    return true;
  };
  EXPECT_EQ(pulledOut.CopyResultToFloppy("1.RSD"), Collection::Outcome::NotCopied);
  // With stick gone, the next collection asks for a disk, and Cancel is the answer that ends the
  // request.
  alerts.answer = krv::AlertAnswer::Cancel;
  Collect(false);
  EXPECT_THAT(Told(), ElementsAre("Unable to create results file on floppy.",
                                  "Put a floppy disk in drive A:."));
  EXPECT_FALSE(fs::exists("1.RSD/collect.dat"));

  // A Cancel that arrives while the disk's file is being made stops the copy, and leaves no empty
  // file that would pass for a result.
  fs::create_directory("stick");
  Collection late(entry, 'A');
  int pumps = 0;
  late.PumpMessages = [&] {
    // Sets the flag on the second call alone. The count checked below also shows that no further
    // messages are pumped once the copy has been cancelled.
    late.cancelled = ++pumps == 2;
    return true;
  };
  EXPECT_EQ(late.CopyResultToFloppy("1.RSD"), Collection::Outcome::NotCopied);
  EXPECT_EQ(pumps, 2);
  EXPECT_TRUE(fs::is_empty("stick"));
  EXPECT_FALSE(fs::exists("1.RSD/collect.dat"));
}

// A result that its driver writes again while it is being copied, as a driver that runs at another
// workstation does after each section, is collected again.
TEST_F(Collecting, AResultWrittenDuringItsCopyStaysUncollected) {
  // An hour's distance makes the write during the copy clearly newer. Two writes in quick
  // succession could carry the same time and hide the change.
  fs::last_write_time("1.RSD/r.rsl", fs::file_time_type::clock::now() - std::chrono::hours(1));
  Collection collection(entry, 'A');
  int pumps = 0;
  collection.PumpMessages = [&] {
    // The third comes after the result has been read.
    if (++pumps == 3) WriteFile("1.RSD/r.rsl", "final");
    return true;
  };
  collection.CollectResults(home, false);
  Collect(false);
  const auto one = HasSubstr("1 result(s) were collected.");
  EXPECT_THAT(Told(), ElementsAre(one, one));
  EXPECT_EQ(ReadFile("stick/rslt0002.dat"), "one");
  EXPECT_EQ(ReadFile("stick/rslt0003.dat"), "final");
}

// A copy is on the disk whole or not at all, and what a copy cut off by a crash left there is
// swept up by the next collection.
TEST_F(Collecting, ACopyAppearsOnlyWholeAndWhatACrashLeftIsSweptUp) {
  WriteFile("stick/.rslt0002.dat.new", "on");
  WriteFile("stick/rslt0003.dat", "");
  {
    // The injector works as long as it lives, so the inner block confines the failure to the first
    // collection. It fails renames only, and at that moment the final name must not yet exist.
    const sys::FileFaultInjector crash([](sys::FileOperation operation, const std::string& path) {
      if (operation != sys::FileOperation::Rename) return std::errc{};
      EXPECT_FALSE(fs::exists(path)) << "a name before its contents";
      return std::errc::io_error;
    });
    alerts.answer = krv::AlertAnswer::Cancel;
    Collect(false);
  }
  EXPECT_THAT(Told(), ElementsAre("An error occurred copying this result to floppy."));
  alerts.answer = krv::AlertAnswer::Ok;
  Collect(false);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("stick"))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  // Both leftovers are gone, the half copy and the empty rslt0003.dat, and number 2 is used after
  // all. Directory order is not defined, hence the sort, which puts capitals first.
  EXPECT_THAT(names, ElementsAre("RSLT0001.DAT", "rslt0002.dat"));
  EXPECT_EQ(ReadFile("stick/rslt0002.dat"), "one");
}

}  // namespace
}  // namespace brelvak
