// The performance test of the sample centre: the candidate works in the real console simulation,
// which the real driver starts, asks and scores, from the real launcher.
#include <algorithm>
#include <filesystem>

#include "platform/system/format.h"
#include "samples/centre/centre.h"
#include "tests/system/centre/sample_centre.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// The item's Open Console, and the OK of a one-button alert, from their windows' corners.
constexpr gui::Point kOpenConsoleButton{74, 142};
constexpr gui::Point kAlertOkFromBottomLeft{35, -19};
constexpr gui::Point kIntranetRow{90, 222};                        // in the console's tree
constexpr std::string_view kSplash = "Ostrada Managment Console";  // the console's program name

class PerformanceTest : public SampleCentre {
 protected:
  // From the launcher's main window back to it.
  void TakeServerTest(std::string_view port, std::string_view candidate) {
    At(kMain, "Down Down Return");
    At(kIntroduction, "Return");
    SetThePort(port);
    At("Item 1 of 1", "alt+n");
    At(sys::Format("Results for %s", candidate), "Return");
    At(kMain);
  }
};

TEST_F(PerformanceTest, AsShippedItKeepsEverySittingOfTheOneCandidate) {
  Launch();
  TakeServerTest("8181", "ROBIN SAMPLE");
  // The test's commands end the console with the item.
  EXPECT_TRUE(WaitUntil([] { return ProcessOf("HALVORN") == 0; }));
  TakeServerTest("8180", "ROBIN SAMPLE");
  ASSERT_FALSE(HasFatalFailure());

  const std::string results = ReadFile("server.rsl");
  const std::string second = results.substr(results.rfind("[TestResults]"));
  EXPECT_THAT(
      results.substr(0, results.size() - second.size()),
      AllOf(HasSubstr("Grade=Pass\r\nScore=100\r\nlastname=Sample\r\nfirstnam=Robin\r\n"),
            HasSubstr("Correct=1\r\nIncorrect=0\r\n"), HasSubstr("Port=2,f,\"0*P@8181@@\",1,")));
  EXPECT_THAT(second, AllOf(HasSubstr("Grade=Fail\r\nScore=0\r\n"),
                            HasSubstr("Correct=0\r\nIncorrect=1\r\n"),
                            HasSubstr("Port=2,f,\"0*P@8180@@\",0,")));
  EXPECT_FALSE(fs::exists("userinfo.tmp"));

  // The scores hold both sittings until they are cleared.
  At(kMain, "alt+c");
  At("Scores", "Down Down alt+i");
  At("Score History", "Escape");
  At("Scores", "alt+c");
  At("Warning", "Return");
  At("Scores", "Escape");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_FALSE(fs::exists("server.rsl"));
}

// On a slow machine the console takes its time to start, and the candidate does not wait for it.
TEST_F(PerformanceTest, OpeningTheConsoleBeforeItHasLoadedWarnsAboveItAndThenOpensIt) {
  fs::rename("HALVORN", "HALVORN.real");
  WriteFile("HALVORN", "#!/bin/sh\nsleep 2\nexec \"$0.real\" \"$@\"\n");
  fs::permissions("HALVORN", fs::perms::owner_all);
  Launch();
  At(kMain, "Down Down Return");
  At(kIntroduction, "Return");
  ClickIn("Item 1 of 1", kOpenConsoleButton);

  // The console's frame shows itself while it starts, and the warning stays in front of it once
  // the console's splash screen has gone by itself.
  const std::optional<WindowId> warning = desktop.WaitForWindow("Warning");
  ASSERT_TRUE(warning) << testing::PrintToString(desktop.Titles());
  ASSERT_TRUE(desktop.WaitForWindow(kConsole)) << testing::PrintToString(desktop.Titles());
  ASSERT_TRUE(desktop.WaitForWindow(kSplash) && desktop.WaitUntilGone(kSplash));
  EXPECT_EQ(desktop.Titles().front(), "Warning");
  const gui::Rect alert = desktop.Bounds(*warning);
  desktop.Click(*warning, gui::Point{0, alert.height()} + kAlertOkFromBottomLeft);
  ASSERT_TRUE(desktop.WaitUntilGone("Warning")) << testing::PrintToString(desktop.Titles());

  // Then the console loads and puts itself away, and the candidate opens it again.
  SetThePort("8181");
  At("Item 1 of 1", "alt+n");
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_THAT(ReadFile("server.rsl"), AllOf(HasSubstr("Grade=Pass\r\nScore=100\r\n"),
                                            HasSubstr("Port=2,f,\"0*P@8181@@\",1,")));
}

// The driver dies while the candidate has the site's properties open in the console. The console
// stays, and so does its sheet; the restarted driver takes it up again, and the console refuses to
// load the task afresh under the open sheet. The candidate closes the warning, finishes the sheet
// in the console that the test's commands show, and puts the console away; the work done in the
// console is what is scored.
TEST_F(PerformanceTest, AfterACrashWithASheetOpenTheCandidateFinishesInTheSameConsole) {
  Launch();
  At(kMain, "Down Down Return");
  At(kIntroduction, "Return");
  TypeThePort("8181");
  const int console = ProcessOf("HALVORN");
  KillProgram("krv");

  At(kMain, "Return");  // the performance test is still the one chosen
  At(kIntroduction, "Return");
  At("Corlith", "Return");
  EXPECT_EQ(ProcessOf("HALVORN"), console);
  EXPECT_EQ(AskDriver("nrestarts"), "1");
  // The sheet, with the keyboard, and its console come above the driver's windows.
  const std::vector<std::string> onTop = {"Intranet Properties", std::string(kConsole)};
  EXPECT_TRUE(WaitUntil([&] {
    const std::vector<std::string> titles = desktop.Titles();
    return titles.size() > onTop.size() && std::equal(onTop.begin(), onTop.end(), titles.begin());
  })) << testing::PrintToString(desktop.Titles());
  At("Intranet Properties", "Return");
  PutTheConsoleAway();
  At("Item 1 of 1", "alt+n");
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_TRUE(WaitUntil([] { return ProcessOf("HALVORN") == 0; }));
  EXPECT_THAT(ReadFile("server.rsl"), AllOf(HasSubstr("Grade=Pass\r\nScore=100\r\n"),
                                            HasSubstr("Port=2,f,\"0*P@8181@@\",1,")));
}

// The console dies under the candidate. Open Console starts it again with the task, and a move
// asked while the driver waits for it says why nothing happens yet.
TEST_F(PerformanceTest, AConsoleThatDiedIsStartedAgainAndAMoveMeanwhileIsAnswered) {
  Launch();
  At(kMain, "Down Down Return");
  At(kIntroduction, "Return");
  AwaitTheConsole();
  KillProgram("HALVORN");
  // Slow to start again, so that the candidate surely asks to move on while it starts.
  fs::rename("HALVORN", "HALVORN.real");
  WriteFile("HALVORN", "#!/bin/sh\nsleep 2\nexec \"$0.real\" \"$@\"\n");
  fs::permissions("HALVORN", fs::perms::owner_all);
  ClickIn("Item 1 of 1", kOpenConsoleButton);
  At("Item 1 of 1", "alt+n");
  At("Warning", "Return");
  // The console shows its window as it starts, before the task is loaded into it again.
  ASSERT_TRUE(WaitUntil([&] {
    return desktop.DdeRequest("HALVORN", "COMMAND", "FIELDS").value_or("").ends_with(",Port");
  }));
  ASSERT_TRUE(desktop.WaitForWindow(kConsole)) << testing::PrintToString(desktop.Titles());
  ClickIn(kConsole, kIntranetRow);
  ClickIn(kConsole, kPropertiesButton);
  At("Intranet Properties", "alt+t");
  desktop.Type("8181");
  desktop.Keys("Return");
  At(kConsole);
  ASSERT_FALSE(HasFatalFailure());
  const WindowId console = *desktop.ActiveWindow();
  desktop.Click(console, gui::Point{desktop.Bounds(console).width(), 0} + kMinimizeBoxFromRight);
  At("Item 1 of 1", "alt+n");
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain);
  EXPECT_THAT(ReadFile("server.rsl"), AllOf(HasSubstr("Grade=Pass\r\nScore=100\r\n"),
                                            HasSubstr("Port=2,f,\"0*P@8181@@\",1,")));
}

// A console that died and was not opened again holds no work: Next ends the task at once with no
// score, where a connect would wait its thirty seconds for the console.
TEST_F(PerformanceTest, ATaskWhoseConsoleIsGoneEndsWithoutWaitingForIt) {
  Launch();
  At(kMain, "Down Down Return");
  At(kIntroduction, "Return");
  AwaitTheConsole();
  KillProgram("HALVORN");
  At("Item 1 of 1", "alt+n");
  EXPECT_TRUE(WaitUntil([&] { return desktop.FindWindow("Results for ROBIN SAMPLE").has_value(); },
                        std::chrono::seconds(20)))
      << testing::PrintToString(desktop.Titles());
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain);
  EXPECT_THAT(ReadFile("server.rsl"), HasSubstr("Grade=Fail\r\nScore=0\r\n"));
}

// A minute for the task, with a warning while the candidate works in the console, and no more
// than the time-up notice once the minute is over.
TEST_F(PerformanceTest, TheTimedAlertsComeAboveTheConsoleAndTheLastOneEndsTheItem) {
  samples::TestFile file;
  samples::BuildPerformanceTest(file, ".")
      .Set(krv::Property::TimeLimit, 1)
      .Set(krv::Property::TimedAlert, 40, 0, "Twenty seconds are gone.")
      .Set(krv::Property::TimedAlert, -1, 1, "The minute is over.");
  file.Write("server.res");
  Launch();
  At(kMain, "Down Down Return");
  At(kIntroduction, "Return");
  ASSERT_TRUE(WaitUntil([&] {
    return desktop.DdeRequest("HALVORN", "COMMAND", "FIELDS").value_or("").ends_with(",Port");
  }));
  ASSERT_TRUE(desktop.WaitUntilGone(kConsole));
  // Each warning comes above the console, where the candidate is at work, and takes the keyboard;
  // the first is answered, and the candidate goes back to the console.
  At("Item 1 of 1", "alt+c");
  ClickIn(kConsole, kIntranetRow);
  ASSERT_TRUE(desktop.WaitForWindow("Warning"));
  EXPECT_EQ(desktop.Titles().front(), "Warning");
  At("Warning", "Return");
  ASSERT_TRUE(desktop.WaitUntilGone("Warning"));
  At("Item 1 of 1", "alt+c");
  ClickIn(kConsole, kIntranetRow);

  // The candidate leaves the notice that the minute is over alone: it goes by itself, and the
  // item ends with the results.
  ASSERT_TRUE(desktop.WaitForWindow("Warning"));
  EXPECT_EQ(desktop.Titles().front(), "Warning");
  At("Warning");
  ASSERT_TRUE(desktop.WaitUntilGone("Warning"));
  At("Results for ROBIN SAMPLE", "Return");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_THAT(ReadFile("server.rsl"), AllOf(HasSubstr("Grade=Fail\r\nScore=0\r\n"),
                                            HasSubstr("Port=2,f,\"0*P@8080@@\",0,")));
}

// In single-test mode the driver dies while Ann has applied the port and left the site's properties
// open. Ben takes the test next at that workstation: his test ends the console that Ann left and
// loads a fresh one, so Ben, who does nothing, is scored on nothing.
TEST_F(PerformanceTest, ANewCandidateAfterACrashWithASheetOpenIsScoredOnHisOwnConsole) {
  Set("Mode", "single");
  Set("TestDefinition", "server.tst");
  Launch();
  TypeCandidate("Ann", "Lee", "7");
  TypeThePort("8181");
  desktop.Keys("alt+a");  // Apply
  ASSERT_TRUE(WaitUntil([&] {
    return desktop.DdePoke("HALVORN", "COMMAND", "BUILDANSWER", "") &&
           desktop.DdeRequest("HALVORN", "COMMAND", "BUILDANSWER") == "P@8181@@";
  }));
  const int annsConsole = ProcessOf("HALVORN");
  KillProgram("krv");

  TypeCandidate("Ben", "Kim", "8");
  ASSERT_TRUE(WaitUntil([&] {
    const int console = ProcessOf("HALVORN");
    return console != 0 && console != annsConsole;
  })) << testing::PrintToString(desktop.Titles());
  AwaitTheConsole();
  At("Item 1 of 1");
  EXPECT_FALSE(desktop.FindWindow("Corlith"));
  EXPECT_FALSE(desktop.FindWindow("Intranet Properties"));
  desktop.Keys("alt+n");
  At("Results for BEN KIM", "Return");
  At(kMain, "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);
  EXPECT_TRUE(WaitUntil([] { return ProcessOf("HALVORN") == 0; }));
  EXPECT_THAT(ReadFile("00000008.RSD/server.rsl"),
              AllOf(HasSubstr("Grade=Fail\r\nScore=0\r\nlastname=Kim\r\n"),
                    HasSubstr("Correct=0\r\nIncorrect=1\r\n"), Not(HasSubstr("8181"))));
  EXPECT_FALSE(fs::exists("00000007.RSD/server.rsl"));
}

// The administrator adds a user at the first start, and she takes the test in her own folder.
TEST_F(PerformanceTest, InMultiUserModeForAUserWhomTheAdministratorHasAdded) {
  Set("MultiUser", "True");
  Launch();
  TypeInto("Administrator Password", "boss42");
  TypeInto("Verify Password", "boss42");
  At("Select Name", "Return");
  TypeInto("Password", "boss42");
  At("Administrator Mode", "alt+n");
  TypeInto("Name", "Ann\tQ\tLee\ttulip7");
  TypeInto("Verify Password", "tulip7");
  At("Administrator Mode", "Return");
  TakeServerTest("8181", "ANN LEE");
  At(kMain, "alt+c");
  At("Scores", "Down Down alt+i");
  At("Score History", "Escape");
  At("Scores", "Escape");
  At(kMain, "alt+x");
  At("Select Name", "alt+x");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(launcher->WaitForExit(), 0);

  std::vector<std::string> users;
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    if (entry.path().extension() == ".DIR") users.push_back(entry.path().filename());
  }
  ASSERT_EQ(users.size(), 2);
  std::ranges::sort(users, {},
                    [](const std::string& user) { return fs::exists(user + "/server.rsl"); });
  EXPECT_THAT(ReadFile(users[0] + "/userinfo.ini"),
              AllOf(HasSubstr("lastname=ADMINISTRATOR"), HasSubstr("Type=Administrator"),
                    Not(HasSubstr("boss42"))));
  EXPECT_THAT(
      ReadFile(users[1] + "/userinfo.ini"),
      AllOf(HasSubstr("lastname=Lee"), HasSubstr("firstnam=Ann"), Not(HasSubstr("tulip7"))));
  EXPECT_THAT(ReadFile(users[1] + "/server.rsl"),
              AllOf(HasSubstr("Grade=Pass\r\nScore=100\r\nlastname=Lee\r\nfirstnam=Ann\r\n"),
                    HasSubstr("Port=2,f,\"0*P@8181@@\",1,")));
  EXPECT_FALSE(fs::exists("server.rsl"));
}

}  // namespace
}  // namespace test
