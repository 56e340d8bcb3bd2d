// The launcher's screens in all three modes, with a script in the driver's place.
#include <gmock/gmock.h>

#include <filesystem>

#include "launcher/model/centre.h"
#include "launcher/model/users.h"
#include "launcher/screens/brelvak.h"
#include "platform/gui/controls.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "resources/launcher/launcher_resources.h"
#include "tests/support/gui/screen.h"
#include "tests/support/sandbox.h"

namespace brelvak {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Plays a user at the launcher's windows: clicks, typing and key presses go through a test screen,
// and the checks read the window texts, list rows and files left behind. Launch() writes the
// settings and starts the launcher, TakeTest() runs a test through to its end, and Answer() checks
// and closes an alert. A shell script takes the driver's part and leaves a result in the current
// directory. The settings choose among a plain catalogue, a single test and a list of users.
constexpr std::string_view kMain = "Assessment Test";
constexpr std::string_view kSingle = "Mode=SINGLE\nTestDefinition=a.tst\n";

// Prepares one test, Capitals, whose results name caps matches the caps.rsl that the script
// writes. The script notes its arguments only if userinfo.tmp has contents, so finding them also
// proves that the candidate data was there. It appends its result, so two runs leave two records.
// Drive A: is assigned to stick, but that directory does not exist until a test creates it.
class Screens : public testing::Test {
 protected:
  Screens() {
    WriteFile("a.res", "");
    WriteFile("a.tst", Definition("Capitals", "caps"));
    // It ends as a crashed driver would.
    WriteFile("driver", R"(#!/bin/sh
test -s userinfo.tmp && echo "$@" > arguments
printf '[TestResults]\nEndTime=3/7/96 1:2:3\nScore=100\nGrade=Taken\n' >> caps.rsl
kill -9 $$
)");
    fs::permissions("driver", fs::perms::owner_all);
    EXPECT_TRUE(sys::WriteProfileString(sys::kWinIni, "drives", "A", home + "/stick"));
  }

  static std::string Definition(const std::string& title, const std::string& results) {
    return "[testinfo]\ntestname=Main\nfilename=a.res\ntitle=" + title + "\nresults=" + results +
           "\n[description]\nAbout " + title + '\n';
  }
  // The given settings come before the DriverName added here, and the first one counts, so a test
  // can name a driver of its own. The path is absolute because an earlier launch may have changed
  // the current directory.
  void Launch(std::string_view settings) {
    WriteFile(home + "/brelvak.ini",
              "[ProgramInfo]\n" + std::string(settings) + "\nDriverName=" + home + "/driver\n");
    screen.Start([this] { RunLauncher(home); });
  }
  // The click goes to the button by its caption, so the alert has to be the window in front.
  // Several alerts in a row need one call each, in their order.
  void Answer(std::string_view alert, std::string_view button = "OK") {
    EXPECT_THAT(screen.Texts(), Contains(HasSubstr(alert)));
    screen.Click(button);
  }
  // The driver runs as a separate process, so the test waits until a window with a title is there
  // again. A failed ASSERT leaves this helper only, not the test that called it.
  void TakeTest() {
    screen.Click("Start");
    ASSERT_TRUE(screen.WaitUntil([this] { return !screen.Title().empty(); }));
  }
  // Tabs separate the columns of a row, and a member of a list begins with a tab.
  std::vector<std::string> Rows(int control) const {
    const gui::ListBox list(screen.Item(control));
    std::vector<std::string> rows;
    for (int row = 0; row < list.Count(); ++row) rows.push_back(list.RowText(row));
    return rows;
  }

  const std::string home = sys::CurrentDirectory();
  test::Screen screen;
};

TEST_F(Screens, ACandidateTakesATestAndSeesAndClearsTheScores) {
  const std::string listTitle = "The geography of Europe: its rivers, its mountains and its seas";
  WriteFile("b.tst", "[testinfo]\ntitle=" + listTitle +
                         "\nsequence=1\ntestlist=m\n[description]\nAll\n[m]\n" +
                         Definition("Rivers", "rivers"));
  Launch("ChangeFeedback=1");
  // Without Configured in the settings a first window has to be confirmed, and that is then
  // recorded. The tests that pass Configured=1 start past it.
  screen.Click("OK");
  EXPECT_THAT(ReadFile("brelvak.ini"), HasSubstr("Configured=True"));
  EXPECT_EQ(screen.Text(id::kDescription), "About Capitals");
  screen.Click("Display Feedback in Tests");
  screen.Click("Options...");
  screen.Click("Print Score Reports");
  screen.Type("\n");
  // Two runs give caps.rsl two records, which the history shows as two rows. The arguments file is
  // overwritten each time, so it holds those of the second run.
  TakeTest();
  TakeTest();
  EXPECT_EQ(ReadFile("arguments"), "-fa.res -tMain -duserinfo.tmp -b0 -s\n");
  EXPECT_FALSE(fs::exists("userinfo.tmp"));

  screen.Click("Scores...");
  // A list's line has no columns, and room for its whole title. A grade other than the three is
  // no grade, but its result is there to clear.
  EXPECT_THAT(Rows(id::kScoreList),
              ElementsAre("Capitals\t100\t--", listTitle, "\tRivers\t--\t--"));
  screen.Click("History");
  EXPECT_THAT(Rows(id::kHistoryList),
              testing::AllOf(testing::SizeIs(2), testing::Each("03/07/1996\t100\t--")));
  screen.Click("Close");
  // Clear asks about the chosen test and is declined, so its file must survive. Clear All is
  // accepted and leaves no scores, after which History has nothing to show and is disabled.
  screen.Click("Clear");
  Answer("clear your results", "No");
  EXPECT_TRUE(fs::exists("caps.rsl"));
  screen.Click("Clear All");
  Answer("clear all results", "Yes");
  EXPECT_THAT(Rows(id::kScoreList), ElementsAre("Capitals\t--\t--", listTitle, "\tRivers\t--\t--"));
  EXPECT_FALSE(screen.Item(id::kHistory).IsEnabled());
  screen.Click("Close");
  screen.Click("Exit");
  EXPECT_FALSE(screen.IsRunning());
}

TEST_F(Screens, AListOpensAndClosesAndAMissingDriverIsReported) {
  // Replaces the fixture's test by a list, so the catalogue's single top row cannot be started
  // itself. ExpandLists=0 keeps it closed at first.
  WriteFile("a.tst", "[testinfo]\ntitle=Europe\ntestlist=m\n[description]\nAll\n[m]\n" +
                         Definition("Rivers", "rivers"));
  Launch("Configured=1\nExpandLists=0\nRemoveScoresButton=1\nDriverName=gone");
  EXPECT_THAT(screen.Texts(), Not(Contains("Scores...")));
  screen.Click("Open List");
  screen.Click("Close List");
  EXPECT_THAT(Rows(id::kTests), ElementsAre("Europe"));
  screen.DoubleClick("Europe");
  EXPECT_THAT(Rows(id::kTests), ElementsAre("Europe", "\tRivers"));
  // The double click leaves the list's own row selected; one step down reaches Rivers, which can
  // be started.
  screen.Press(gui::Key::Down);
  EXPECT_EQ(screen.Text(id::kDescription), "About Rivers");
  screen.Click("Start");
  Answer("cannot be delivered (status = 2)");
  // The candidate data is written before the driver is started, so a start that fails has to
  // remove it again.
  EXPECT_FALSE(fs::exists("userinfo.tmp"));
  EXPECT_TRUE(screen.Item(id::kOk).IsEnabled());
}

// Windows' language names the library; one made for another version of the launcher is refused.
TEST_F(Screens, TheLanguageLibraryOfThisVersionIsUsed) {
  for (const char* library :
       {"system/centre/brelxyz/brelxyz", "launcher/screens/brelold/brelold"}) {
    // The libraries are copied under their bare file names, which are brel and the language's
    // three letters. The setting xyz therefore finds brelxyz.dll.
    fs::copy_file(test::BuildFile(sys::Format("tests/%s.dll", library)),
                  std::string(sys::FileNameOf(library)) + ".dll");
  }
  ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "Intl", "sLanguage", "xyz"));
  Launch("Configured=1");
  EXPECT_THAT(screen.Texts(), Contains("Beginnen"));
  screen.Click("About...");
  EXPECT_EQ(screen.Text(id::kVersion), "Version: 2.30 (xyz)");
  screen.Click("OK");
  screen.Click("Exit");

  // The first launcher has exited by now, and the language is set before the next start because it
  // is read there.
  ASSERT_TRUE(sys::WriteProfileString(sys::kWinIni, "Intl", "sLanguage", "old"));
  Launch("Configured=1");
  Answer(
      "The version of the 'old' language DLL (29) does not match the version of this program "
      "(30). The English prompts will be used instead.");
  EXPECT_THAT(screen.Texts(), testing::AllOf(Contains("Start"), Not(Contains("Old start"))));
}

TEST_F(Screens, SplashScreensGoOnPastAMissingPictureAndEndAtExit) {
  fs::copy_file(test::BinFile("accusoft.dll"), "accusoft.dll");
  // A binary PPM picture: the header gives width, height and highest value, then come three bytes
  // per pixel, 300 * 200 * 3 = 180000 in all. The window's client area must take exactly that
  // size.
  WriteFile("s.ppm", "P6 300 200 255\n" + std::string(300 * 200 * 3, '\x60'));
  Launch("SplashScreen=s.ppm\nSplashScreen1=gone.bmp\nSplashScreen2=s.ppm\nSplashScreen3=s.ppm");
  EXPECT_EQ(screen.Front().ClientRect().size(), (gui::Size{300, 200}));
  screen.Click("OK");
  Answer("'gone.bmp', cannot be found");
  // By now the third picture is showing. Exit here ends the launcher without the fourth picture or
  // the main window.
  screen.Click("Exit");
  EXPECT_FALSE(screen.IsRunning());
}

TEST_F(Screens, ASingleTestIsTakenOnceAndCollectedAtItsEnd) {
  Launch(std::string(kSingle) + "Location=Hall\nautoCollect=1");
  // The second tab passes over the initial, which may stay empty. First and last name are not
  // enough to go on; the number is needed too.
  screen.Type("Ann\t\tLee\t");
  EXPECT_FALSE(screen.Item(id::kOk).IsEnabled());
  screen.Type("1-2");
  TakeTest();
  // Declining the warning returns to the offer to collect, so the result can still be copied once
  // the disk is there.
  screen.Click("Cancel");
  Answer("will not be written to disk", "No");
  fs::create_directory(home + "/stick");
  screen.Click("OK");
  EXPECT_THAT(ReadFile("stick/rslt0001.dat"), HasSubstr("Score=100"));
  EXPECT_FALSE(fs::exists("00000027.RSD/lockfile.tmp"));

  // Number 1-2 was kept as 12, and neither case nor the blank after the last name makes this a
  // different person. The same test is therefore refused.
  screen.Type("ANN\t\tlee \t12\n");
  Answer("already taken this test");
}

// No stick directory is created here, so the request for a disk appears. Cancel leads back to the
// main window and leaves the result in the person's directory for a later collection.
TEST_F(Screens, GivingUpOnTheDiskEndsTheOfferToCollect) {
  Launch(std::string(kSingle) + "Location=Hall\nautoCollect=1");
  screen.Type("Ann\t\tLee\t12");
  TakeTest();
  screen.Click("OK");
  Answer("Put a floppy disk in drive A:.", "Cancel");
  EXPECT_EQ(screen.Title(), kMain);
  EXPECT_FALSE(fs::exists("stick"));
  EXPECT_TRUE(fs::exists("00000027.RSD/caps.rsl"));
}

// Only another workstation's hold reads as a person in use; else staff are told which of the
// person's directory and its lock file the system refused, and why.
TEST_F(Screens, ADirectoryThatCannotBeLockedSaysWhatRefusedIt) {
  const std::string directory = home + "/00000007.RSD";
  WriteFile(directory + "/userinfo.dat",
            "[UserInfo]\nfirstnam=Ann\ninitial=\nlastname=Lee\nssn=7\n");
  Launch(std::string(kSingle) + "Location=Hall");
  screen.Type("Ann\t\tLee\t7");

  // The test holds the lock itself, in place of another workstation, until reset() lets it go.
  auto elsewhere = std::optional(*LockDirectory(directory));
  screen.Click("Start");
  Answer("The directory for this person is already in use.");
  elsewhere.reset();

  // A directory under the lock file's name cannot be opened for writing, which gives the message
  // that names the lock file. It is removed afterwards so that the next attempt meets the
  // following obstacle alone.
  fs::create_directory(directory + "/lockfile.tmp");
  screen.Click("Start");
  Answer("The lock file " + directory + "/lockfile.tmp cannot be written (Is a directory).");
  fs::remove(directory + "/lockfile.tmp");

  // Permission denied for the lock file is reported against the directory around it. Failing the
  // call gives the same result whatever rights the account running the tests has.
  const sys::FileFaultInjector refused([](sys::FileOperation operation, const std::string& path) {
    const bool isLock = operation == sys::FileOperation::Open && path.ends_with("/lockfile.tmp");
    return isLock ? std::errc::permission_denied : std::errc{};
  });
  screen.Click("Start");
  Answer("The directory " + directory + " cannot be written (Permission denied).");
  EXPECT_EQ(screen.Title(), kMain);
  EXPECT_FALSE(fs::exists(directory + "/userinfo.tmp"));
}

TEST_F(Screens, StaffSetTheLocationAndPasswordAndCollect) {
  WriteFile("1.RSD/caps.rsl", "result");
  fs::create_directory("stick");
  Launch(kSingle);
  Answer("enter the name of your location");
  screen.Click("Options...");
  Answer("no password set");
  // The Alt keys move to the location, the new password and its repetition. After the mismatch
  // only the repetition is typed again, since the new password keeps its sesame.
  screen.PressAlt('L');
  screen.Type("Hall");
  screen.PressAlt('N');
  screen.Type("sesame\tsesamo\n");
  Answer("must be identical");
  screen.PressAlt('T');
  screen.Type("sesame");
  screen.Type("\n");
  Answer("successfully changed");
  screen.Click("Close");
  // The password must not stand in the settings file as typed.
  EXPECT_THAT(ReadFile("brelvak.ini"),
              testing::AllOf(HasSubstr("Location=Hall"), Not(HasSubstr("sesame"))));

  // Now that a password is set, the options ask for it. A wrong one leaves the question open for
  // another try.
  screen.Click("Options...");
  screen.Type("guess\n");
  Answer("incorrect password");
  screen.Type("sesame\n");
  screen.Click("Collect");
  Answer("1 result(s) were collected.");
  EXPECT_EQ(ReadFile("stick/rslt0001.dat"), "result");
  screen.Click("Close");
  EXPECT_EQ(screen.Title(), kMain);
}

TEST_F(Screens, TheFirstUsersAreMadeAndOneTakesATestInHerOwnDirectory) {
  Launch("Configured=1\nMultiUser=1");
  // With several users but none on file, the administrator is made first, from a password entered
  // twice.
  screen.Type("boss\n");
  screen.Type("boss\n");
  EXPECT_THAT(Rows(id::kUsers), ElementsAre("ADMINISTRATOR"));
  screen.Click("New...");
  screen.Type("Ann\tB\tLee\tmine");
  screen.Type("\nmien\n");
  Answer("must be identical");
  screen.Type("mine\n");
  screen.DoubleClick("Lee, Ann B");
  // The administrator's password does not open another person's entry.
  screen.Type("boss\n");
  Answer("incorrect password");
  screen.Type("mine\n");
  ASSERT_EQ(screen.Title(), kMain);
  TakeTest();
  // The launcher has moved into the user's directory, and the driver's result went there with it.
  // Her lock is still held, so a second one is refused.
  const std::string own = sys::CurrentDirectory();
  EXPECT_EQ(ReadUserInfo(own).value().name.last, "Lee");
  EXPECT_TRUE(fs::exists(own + "/caps.rsl"));
  EXPECT_FALSE(LockDirectory(own));

  // The first Exit returns to the list of users and gives up her lock; the second ends the
  // program.
  screen.Click("Exit");
  EXPECT_TRUE(LockDirectory(own));
  screen.Click("Exit");
  EXPECT_FALSE(screen.IsRunning());
}

TEST_F(Screens, WithoutRoomForTheAdministratorTheListStaysWithoutOne) {
  // Takes every name from USER0000.DIR to USER9999.DIR. They are plain files, so they block the
  // names without counting as users.
  for (int number = 0; number < 10000; ++number) {
    WriteFile(sys::Format("USER%04d.DIR", number), "");
  }
  Launch("Configured=1\nMultiUser=1");
  screen.Type("boss\n");
  screen.Type("boss\n");
  Answer("Cannot create a directory for this person.");
  Answer("Unable to create administrator name.");
  EXPECT_THAT(Rows(id::kUsers), testing::IsEmpty());
}

TEST_F(Screens, TheAdministratorNeedsNoOtherPasswordButRespectsLocks) {
  WriteFile("USER0001.DIR/userinfo.ini",
            "[UserInfo]\nlastname=Boss\nType=administrator\nPassword=b");
  WriteFile("USER0002.DIR/userinfo.ini", "[UserInfo]\nlastname=Lee\nfirstnam=Ann\nPassword=a");
  WriteFile("USER0003.DIR/userinfo.ini", "[UserInfo]\nlastname=Lee\nfirstnam=Bob\nPassword=c");
  Launch("Configured=1\nMultiUser=1");
  screen.DoubleClick("Boss");
  screen.Type("b\n");
  EXPECT_EQ(screen.Title(), "Administrator Mode");
  screen.Click("Delete");
  Answer("cannot delete the administrator");

  screen.Click("Lee, Bob");
  screen.Click("Change...");
  // Typing replaces the first name only. "ann" would make a second Lee, Ann, as case does not
  // count, and No returns to the entry for another name.
  screen.Type("ann\n");
  Answer("already in use", "No");
  screen.Type("Cy\n");
  EXPECT_THAT(Rows(id::kUsers), ElementsAre("Boss", "Lee, Ann", "Lee, Cy"));
  // Renaming a person must carry the password over unchanged.
  EXPECT_TRUE(MatchesStoredPassword(ReadUserInfo(home + "/USER0003.DIR").value().password, "c"));

  // The confirmation comes before the lock is tried, so the first deletion is agreed to and still
  // fails. Once the lock is free the same steps remove the directory.
  auto elsewhere = std::optional(*LockDirectory(home + "/USER0002.DIR"));
  screen.Click("Lee, Ann");
  screen.Click("Delete");
  Answer("Are you sure", "Yes");
  Answer("currently being used");
  elsewhere.reset();
  screen.Click("Delete");
  Answer("Are you sure", "Yes");
  EXPECT_FALSE(fs::exists(home + "/USER0002.DIR"));

  // The administrator enters as Cy without a password, and the lock on the administrator's own
  // directory is released on the way.
  screen.DoubleClick("Lee, Cy");
  EXPECT_EQ(screen.Title(), kMain);
  EXPECT_TRUE(LockDirectory(home + "/USER0001.DIR"));
}

}  // namespace
}  // namespace brelvak
