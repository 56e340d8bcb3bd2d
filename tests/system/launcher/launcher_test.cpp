// The real launcher and the real driver, in a test centre of their own.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>

#include "engine/common/chkchar.h"
#include "platform/system/profile.h"
#include "samples/builder/test_file.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/pdf.h"
#include "tests/support/sandbox.h"

namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

constexpr std::string_view kMain = "Assessment Test";
constexpr std::string_view kIntroduction = "krv";  // without a caption, it goes by its program

// The driver that the launcher started.
int DriverOf(const test::Program& launcher) {
  const fs::path tasks = fs::path("/proc") / std::to_string(launcher.pid()) / "task";
  for (const fs::directory_entry& task : fs::directory_iterator(tasks)) {
    std::istringstream children(ReadFile((task.path() / "children").string()));
    if (int pid = 0; children >> pid) return pid;
  }
  return 0;
}

// Also once it has no parent left to wait for it.
bool IsRunning(int pid) {
  const fs::path status = fs::path("/proc") / std::to_string(pid) / "stat";
  std::error_code missing;
  if (!fs::exists(status, missing)) return false;
  const std::string stat = ReadFile(status.string());
  return stat.find(") Z") == std::string::npos;
}

class RealLauncher : public testing::Test {
 protected:
  RealLauncher() {
    // The folder that holds the launcher is the centre.
    fs::copy(test::BinFile(""), ".");
    fs::copy_file(test::DataFile("capitals.res"), "capitals.res");
    WriteFile("capitals.tst",
              "[testinfo]\ntestname=Main\ntitle=Capitals\nfilename=capitals.res\nresults=caps\n"
              "[description]\nThree questions.\n");
  }

  // The first of two settings alike counts.
  static void Configure(const std::string& settings) {
    WriteFile("brelvak.ini",
              "[ProgramInfo]\n" + settings + "\nDriverName=krv\nConfigured=1\nusePasswords=0\n");
  }
  static test::Program Launch() { return test::Program({fs::absolute("brelvak")}); }

  void At(std::string_view title, std::string_view keys = {}) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(desktop.WaitUntilActive(title))
        << title << " among " << testing::PrintToString(desktop.Titles());
    if (!keys.empty()) desktop.Keys(keys);
  }
  void TakeCapitals() {
    At(kIntroduction, "Return");
    At("*Item 1 of 3", "b Return");
    At("*Item 2 of 3", "a c Return");
    At("*Item 3 of 3", "M i l a n Return");
    At("Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Results for*", "Return");
  }
  // The history opens only for a test that has a result.
  void SeeTheHistory() {
    At(kMain, "alt+c");
    At("Scores", "alt+i");
    At("Score History", "Escape");
    At("Scores", "Escape");
  }

  // A test of one question, whose report prints the candidate's names; its own texts are in OEM,
  // or in the character set given.
  static void WriteNamesTest(std::optional<krv::CharsetId> charset) {
    fs::remove("capitals.tst");
    WriteFile("names.tst",
              "[testinfo]\ntestname=Main\ntitle=Names\nfilename=names.res\nresults=n\n"
              "[description]\nOne question.\n");
    samples::TestFile file;
    samples::TestBuilder& main = file.Test("Main", "Names").PassScore(60);
    main.Section("S").Choices("Q", 1);
    main.Set(krv::Property::PrintScript, "Report");
    file.Object(krv::td::kScript, "Report")
        .Bytes("Name: <firstnam%s> <initial%s> <lastname%s>\r\n");
    if (charset) {
      file.Object(krv::td::kOption, "Platform").Word(1);
      file.Object(krv::td::kOption, "Charset").Word(static_cast<int>(*charset));
    }
    file.Write("names.res");
  }
  // The staff type the names into the options, the candidate takes the test; gives the title of
  // the results screen.
  std::string TakeNamesTestAs(std::string_view first, std::string_view initial,
                              std::string_view last) {
    At(kMain, "alt+o");
    At("Options", "ctrl+a");
    desktop.Type(first);
    desktop.Keys("Tab ctrl+a");
    desktop.Type(initial);
    desktop.Keys("Tab ctrl+a");
    desktop.Type(last);
    desktop.Keys("Return");
    At(kMain, "Return");
    At(kIntroduction, "Return");
    At("*Item 1 of 1", "a Return");
    At("Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Results for*");
    const auto results = desktop.ActiveWindow();
    const std::string title = results ? desktop.Title(*results) : "";
    At("Results for*", "Return");
    At(kMain, "alt+x");
    return title;
  }
  // The reports printed so far, by their file names, with the text of their pages; they are
  // removed.
  static std::map<std::string, std::vector<std::string>> TakeReports() {
    std::map<std::string, std::vector<std::string>> reports;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      if (entry.path().extension() != ".pdf") continue;
      reports[entry.path().filename()] = test::PdfPages(entry.path().string());
      fs::remove(entry.path());
    }
    return reports;
  }

  test::VirtualDesktop desktop;
};

TEST_F(RealLauncher, AssessmentModeComesBackToTheScores) {
  Configure("");
  test::Program launcher = Launch();
  At(kMain, "Return");
  TakeCapitals();
  SeeTheHistory();
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure()) << launcher.Output();
  EXPECT_EQ(launcher.WaitForExit(), 0);
  EXPECT_THAT(ReadFile("caps.rsl"), AllOf(HasSubstr("Score=66"), HasSubstr("Lastname")));
  EXPECT_FALSE(fs::exists("userinfo.tmp"));
}

// The driver reads the candidate's texts in the OEM code page, and shows and prints them in the
// active one, whether the test's own texts are in OEM or in ANSI.
TEST_F(RealLauncher, AnAccentedNameComesBackAsTheCandidateTypedIt) {
  Configure("");
  for (const bool ansi : {false, true}) {
    WriteNamesTest(ansi ? std::optional(krv::CharsetId::None) : std::nullopt);
    test::Program launcher = Launch();
    EXPECT_EQ(TakeNamesTestAs("Jos\u00e9", "\u00f1", "M\u00fcller"),
              "Results for JOS\u00c9 M\u00dcLLER")
        << ansi;
    ASSERT_FALSE(HasFatalFailure()) << launcher.Output();
    EXPECT_EQ(launcher.WaitForExit(), 0);
    EXPECT_THAT(ReadFile("n.rsl"),
                AllOf(HasSubstr("lastname=M\x81ller\r\n"), HasSubstr("firstnam=Jos\x82\r\n"),
                      HasSubstr("initial=\xA4\r\n")))
        << ansi;
    EXPECT_THAT(TakeReports(),
                ElementsAre(Pair("Report-JOS\u00c9-M\u00dcLLER.pdf",
                                 ElementsAre(HasSubstr("Name: JOS\u00c9 \u00d1 M\u00dcLLER\n")))))
        << ansi;
  }
}

// A letter that code page 437 lacks comes out as its nearest, not as '?'; the report is named
// after the candidate in any script.
TEST_F(RealLauncher, ANameKeepsItsLettersAndNamesItsReport) {
  Configure("");
  struct Case {
    std::string_view codePage;
    std::optional<krv::CharsetId> charset;
    std::string_view first, last;
    std::string_view results, firstInResults, lastInResults, report, page;
  };
  for (const Case& c : {
           Case{"1252",
                {},
                "Jo\u00e3o S\u00f8ren",
                "\u00c1vila",
                "Results for JOAO SOREN AVILA",
                "Joao Soren",
                "Avila",
                "Report-JOAO-SOREN-AVILA.pdf",
                "Name: JOAO SOREN I AVILA\n"},
           Case{"932", krv::CharsetId::ShiftJis, "\u592a\u90ce", "\u5c71\u7530",
                "Results for \u592a\u90ce \u5c71\u7530", "\x91\xBE\x98\x59", "\x8E\x52\x93\x63",
                "Report-\u592a\u90ce-\u5c71\u7530.pdf",
                // A double-byte letter fills two cells of the report's fixed pitch.
                "Name: \u592a \u90ce I \u5c71 \u7530\n"},
       }) {
    WriteNamesTest(c.charset);
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "intl", "CodePage", c.codePage));
    test::Program launcher = Launch();
    EXPECT_EQ(TakeNamesTestAs(c.first, "I", c.last), c.results) << c.codePage;
    ASSERT_FALSE(HasFatalFailure()) << launcher.Output();
    EXPECT_EQ(launcher.WaitForExit(), 0);
    EXPECT_THAT(ReadFile("n.rsl"),
                AllOf(HasSubstr("firstnam=" + std::string(c.firstInResults) + "\r\n"),
                      HasSubstr("lastname=" + std::string(c.lastInResults) + "\r\n")))
        << c.codePage;
    EXPECT_THAT(TakeReports(), ElementsAre(Pair(c.report, ElementsAre(HasSubstr(c.page)))))
        << c.codePage;
  }
}

// Staff give the driver options with its name, and quote a folder's name that has blanks.
TEST_F(RealLauncher, TheDriverNameCarriesOptions) {
  fs::create_directory_symlink(fs::current_path(), "test driver");
  Configure("DriverName=\"" + fs::absolute("test driver/krv").string() + "\" -a");
  test::Program launcher = Launch();
  At(kMain, "Return");
  // Without -a, Escape would leave the introduction.
  At(kIntroduction, "Escape");
  TakeCapitals();
  At(kMain);
  EXPECT_THAT(ReadFile("caps.rsl"), HasSubstr("Score=66"));
}

// Whatever the scores list shows can be cleared, also a record that the driver left unfinished
// after a section, or graded "Taken" in a test without grades.
TEST_F(RealLauncher, EveryResultThatIsListedCanBeCleared) {
  Configure("");
  for (const std::string_view grade : {"Unfinished", "Taken"}) {
    WriteFile("caps.rsl", "[TestResults]\r\nEndTime=12/29/126 15:40:00\r\nGrade=" +
                              std::string(grade) + "\r\nScore=40\r\n<\r\n");
    test::Program launcher = Launch();
    At(kMain, "alt+c");
    At("Scores", "alt+c");
    At("Warning", "Return");
    At("Scores", "Escape");
    At(kMain, "alt+x");
    ASSERT_FALSE(HasFatalFailure()) << grade;
    EXPECT_EQ(launcher.WaitForExit(), 0);
    EXPECT_FALSE(fs::exists("caps.rsl")) << grade;
  }
}

// A lock file that an earlier launcher left read-only locks nobody out.
TEST_F(RealLauncher, AStaleReadOnlyLockIsTakenOver) {
  Configure("MultiUser=1");
  WriteFile("USER0001.DIR/userinfo.ini", "[UserInfo]\nlastname=Boss\nType=Administrator\n");
  WriteFile("USER0002.DIR/userinfo.ini", "[UserInfo]\nlastname=Lee\nfirstnam=Ann\n");
  WriteFile("USER0002.DIR/lockfile.tmp", "");
  fs::permissions("USER0002.DIR/lockfile.tmp", fs::perms::owner_read);
  test::Program launcher = Launch();
  At("Select Name", "l Return");
  At(kMain);
  // Root may write whatever the bits say, so the bits themselves tell whether the lock cleared
  // them.
  EXPECT_NE(fs::status("USER0002.DIR/lockfile.tmp").permissions() & fs::perms::owner_write,
            fs::perms::none);
}

// A candidate's lock that cannot be opened at all is not another workstation's: staff are told
// what is wrong with the directory, not sent to look for that workstation.
TEST_F(RealLauncher, ALockThatCannotBeOpenedIsNotTakenForOneInUse) {
  Configure("Mode=single\nTestDefinition=capitals.tst\nLocation=Hall");
  WriteFile("00000007.RSD/userinfo.dat",
            "[UserInfo]\nfirstnam=Ann\ninitial=\nlastname=Lee\nssn=7\n");
  fs::create_directory("00000007.RSD/lockfile.tmp");
  test::Program launcher = Launch();
  At(kMain, "A n n Tab Tab L e e Tab 7 Return");
  At("Error", "Return");
  At(kMain);
}

TEST_F(RealLauncher, AUserIsServedByOneLauncherAtATime) {
  Configure("MultiUser=1");
  WriteFile("USER0001.DIR/userinfo.ini", "[UserInfo]\nlastname=Boss\nType=Administrator\n");
  WriteFile("USER0002.DIR/userinfo.ini", "[UserInfo]\nlastname=Lee\nfirstnam=Ann\n");
  test::Program first = Launch();
  At("Select Name", "l Return");
  At(kMain, "Return");
  TakeCapitals();
  SeeTheHistory();
  At(kMain);
  EXPECT_THAT(ReadFile("USER0002.DIR/caps.rsl"), AllOf(HasSubstr("Score=66"), HasSubstr("Lee")));

  test::Program second = Launch();
  At("Select Name", "l Return");
  At("Warning");
  first.Kill();
  At("Warning", "Return");
  At("Select Name", "Return");
  At(kMain);
}

TEST_F(RealLauncher, ASingleTestIsGivenAtOneWorkstationAndCollected) {
  Configure(
      "Mode=single\nTestDefinition=capitals.tst\nLocation=Hall\nautoCollect=1\nAllowRetest=1");
  fs::create_directory("stick");
  WriteFile("../windows/WIN.INI", "[drives]\nA=" + fs::absolute("stick").string());
  constexpr std::string_view kCandidate = "A n n Tab Tab L e e Tab 7 Return";
  test::Program first = Launch();
  At(kMain, kCandidate);
  TakeCapitals();
  At("Collect Result");

  // The candidate's directory is held until the result has been dealt with.
  const auto offer = desktop.ActiveWindow();
  ASSERT_TRUE(offer) << first.Output();
  test::Program second = Launch();
  At(kMain, kCandidate);
  At("Warning");
  second.Kill();

  desktop.Activate(*offer);
  At("Collect Result", "Return");
  At(kMain);
  EXPECT_THAT(ReadFile("stick/rslt0001.dat"), HasSubstr("Score=66"));
  EXPECT_EQ(ReadFile("stick/rslt0001.dat"), ReadFile("00000007.RSD/caps.rsl"));
  EXPECT_TRUE(fs::exists("00000007.RSD/collect.dat"));
}

// A single-test candidate, Ann Lee, in a test of two sections given one at a time.
class SectionsAtOneWorkstation : public RealLauncher {
 protected:
  static constexpr std::string_view kCandidate = "A n n Tab Tab L e e Tab 7 Return";

  SectionsAtOneWorkstation() {
    Configure("Mode=single\nTestDefinition=capitals.tst\nLocation=Hall");
    samples::TestFile file;
    samples::TestBuilder& main = file.Test("Main", "Capitals");
    main.Set(krv::Property::PerSectionMode, 1).Set(krv::Property::MixingMode, 1);
    main.Section("First").Set(krv::Property::Title, "Lakes").Choices("P", 1);
    main.Section("Second").Set(krv::Property::Title, "Rivers").Choices("Q", 2);
    file.Write("capitals.res");
  }
  // Up to the first item of the second section.
  void TakeTheFirstSection() {
    At(kMain, kCandidate);
    At(kIntroduction, "Return");
    At("Lakes: Item 1 of 1", "a Return");
    At("Lakes: Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Rivers: Item 1 of 2");
  }
  // From the last item on, answered with A.
  void EndTheTest() {
    At("Rivers: Item 2 of 2", "a Return");
    At("Rivers: Item Review", "alt+e");
    At("Note", "shift+Tab Return");
    At("Results for*", "Return");
  }
  static void ExpectEveryAnswerAndTheEnd() {
    EXPECT_THAT(ReadFile("00000007.RSD/caps.rsl"),
                AllOf(HasSubstr("P1=2,s,\"A\""), HasSubstr("Q1=2,s,\"B\""),
                      HasSubstr("Q2=2,s,\"A\""), testing::Not(HasSubstr("Grade=Unfinished"))));
  }
};

// A driver that dies between sections has written an unfinished record; the candidate comes back
// in where the test stopped, with every answer.
TEST_F(SectionsAtOneWorkstation, ACandidateWhoseDriverDiedInTheSecondSectionIsTakenBackIn) {
  test::Program launcher = Launch();
  TakeTheFirstSection();
  At("Rivers: Item 1 of 2", "b Return");
  At("Rivers: Item 2 of 2");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_THAT(ReadFile("00000007.RSD/caps.rsl"), HasSubstr("Grade=Unfinished"));
  ASSERT_EQ(test::RunProgram({"kill", "-9", std::to_string(DriverOf(launcher))}).status, 0);

  At(kMain, kCandidate);
  At(kIntroduction);
  At(kIntroduction, "Return");
  EndTheTest();
  At(kMain);
  ExpectEveryAnswerAndTheEnd();

  // A finished test is not given twice.
  At(kMain, kCandidate);
  At("Warning", "Return");
  At(kMain);
}

// A launcher that dies leaves its driver running, and the candidate's directory unlocked: a second
// launcher lets the candidate in, but its driver finds the run in use, and the first one finishes.
TEST_F(SectionsAtOneWorkstation, ACandidateWhoseLauncherDiedIsNotGivenASecondDriver) {
  test::Program first = Launch();
  TakeTheFirstSection();
  ASSERT_FALSE(HasFatalFailure());
  const int driver = DriverOf(first);
  first.Kill();
  EXPECT_TRUE(first.WaitForExit().has_value());
  ASSERT_TRUE(IsRunning(driver));

  test::Program second = Launch();
  At(kMain, kCandidate);
  At("Warning", "Return");
  At(kMain);
  ASSERT_FALSE(HasFatalFailure());
  const auto item = desktop.FindWindow("Rivers: Item 1 of 2");
  ASSERT_TRUE(item) << testing::PrintToString(desktop.Titles());
  desktop.Activate(*item);
  At("Rivers: Item 1 of 2", "b Return");
  EndTheTest();
  EXPECT_TRUE(test::WaitUntil([&] { return !IsRunning(driver); }));
  ExpectEveryAnswerAndTheEnd();
  EXPECT_FALSE(fs::exists("00000007.RSD/capitals.trl"));
  At(kMain);
}

}  // namespace
