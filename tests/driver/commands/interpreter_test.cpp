// Scripts that need no other program.
#include "platform/system/directory.h"
#include "platform/system/profile.h"
#include "tests/driver/commands/fixture.h"
#include "tests/support/damage.h"

namespace krv {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kInternalError[] = "An internal error occurred";
constexpr Property kNotRun{177};

TEST_F(Commands, BranchesNestAndSkipWhatTheDriverDoesNotRun) {
  Command()
      .If("0")
      .If("1")
      .Message("no")
      .Else()
      .Message("no")
      .End()
      .Add(kNotRun, 1)
      .Else()
      .If("1")
      .Message("inner")
      .Else()
      .If("1")
      .Message("no")
      .End()
      .End()
      .End()
      .If("0")
      .Message("no")
      .End()
      .Message("after");
  EXPECT_EQ(Go(), "");
  EXPECT_THAT(alerts.texts, ElementsAre("inner", "after"));
  EXPECT_TRUE(outcome.ranToEnd);
}

TEST_F(Commands, MistakesInAScriptEndTheDriverWithTheirMessage) {
  Command("Self").Call("Other");
  Command("Other").Call("Self");
  Command("Stray").End();
  Command("Elses").If("0").Else().Else().End();
  Command("OpenTrue").If("1");
  Command("OpenFalse").If("0");
  Command("NotRun").Add(kNotRun, 1);
  Command("Number").Message(7);
  Command("Abort").Add(CMD_ABORT, "Call staff, %itemName%");
  Command("NoItem").SetResponse("A", "task");
  Command("NotOurs").SetScore(1, "Plain");
  Command("TextScore").SetScore("1");
  Command("Copy").Add(CMD_COPY_FILE, "none.txt", "b.txt");
  Command("Mail").Add(CMD_MAIL, "a", "s", "b", "none.txt");
  Command("Profile").Add(CMD_WRITE_PROFILE, "no/such.ini", "s", "k", "v");
  Command("If").If("(1").End();
  Command("Let").Let("a", "(1");
  file.Object(td::kCommand, "Cut").Code(CMD_EVALUATE).Word(9);
  file.Object(td::kCommand, "Kind").Code(CMD_MESSAGE).Byte(9);

  const std::pair<const char*, const char*> cases[] = {
      {"Self", "Recursion in command 'Self'"},
      {"Missing", "The command 'Missing' cannot be opened."},
      {"Stray", kInternalError},
      {"Elses", kInternalError},
      {"OpenTrue", "Error reading command OpenTrue"},
      {"OpenFalse", "Error reading command OpenFalse"},
      {"NotRun", kInternalError},
      {"Number", "Error reading command Number"},
      {"Abort", "Call staff, Task"},
      {"NoItem", kInternalError},
      {"NotOurs", kInternalError},
      {"TextScore", kInternalError},
      {"Copy", "Cannot find file none.txt to make a copy"},
      {"Mail", "Attachment file none.txt missing"},
      {"Profile", "Error writing profile no/such.ini"},
      {"If", "An error occurred evaluating an if expression: "},
      {"Let", "Report handler error: "},
      {"Cut", "Error reading command Cut"},
      {"Kind", "(silent failure)"},
  };
  for (const auto& [name, message] : cases) EXPECT_THAT(Go(name), HasSubstr(message)) << name;
  EXPECT_TRUE(driver.scripts.runningCommands.empty());
}

// A damaged script runs, or ends the driver with a message; a malformed argument is shown by the
// caller as an internal error.
TEST_F(Commands, ADamagedScriptRunsOrEndsTheDriverWithAMessage) {
  test::WriteFile("set.ini", "[s]\r\nk=7\r\n");
  Command("Sub").Parameters({"a", "b"}).Message(Var{"a"}).Let("sum", "b + 1");
  const samples::CommandBuilder script = Command("Sound");
  script.Let("n", "3 * 4")
      .If("n > 10 && $index('abc', 'b') == 2")
      .Call("Sub", {"text", 41})
      .Else()
      .Message("no")
      .End()
      .SetResponse("A", "Task")
      .SetScore(Var{"n"}, "Task")
      .SetComplete(1, "Task")
      .Add(CMD_GET_RESPONSE, "r", "Task")
      .Add(CMD_GET_SCORE, "s", "Task")
      .Add(CMD_FIND_WORD, "r", "a", "w")
      .Add(CMD_READ_PROFILE, "./set.ini", "s", "k", "k")
      .Add(CMD_ASK_YES_NO, "Go on?", "yes")
      .Message("%itemName% done");
  const std::string sound = file.Object(td::kCommand, "Sound").data();
  const std::vector<test::DamagedCopy> copies =
      test::DamagedCopies(sound, 300, 71, {"\x9D\x9F\0", 3});
  for (size_t i = 0; i < copies.size(); ++i) {
    file.Object(td::kCommand, "D" + std::to_string(i)) = samples::Stream().Bytes(copies[i].bytes);
  }
  EXPECT_EQ(Go("Sound"), "");
  int refused = 0;
  for (size_t i = 0; i < copies.size(); ++i) {
    alerts.fatalText.clear();
    const Result<CommandOutcome> result =
        RunCommand(driver, "D" + std::to_string(i), CommandContext::ItemEvent);
    if (result) continue;
    ++refused;
    EXPECT_TRUE(!alerts.fatalText.empty() || result.error().IsInternal()) << copies[i].what;
    EXPECT_TRUE(driver.scripts.runningCommands.empty()) << copies[i].what;
  }
  EXPECT_GT(refused, 50);
}

TEST_F(Commands, ItemInstructionsAreRefusedAtTestEvents) {
  Command("Next").Add(CMD_NEXT_ITEM);
  Command("Score").SetScore(1);
  Command("Complete").SetComplete(1);
  EXPECT_THAT(Go("Next", CommandContext::TestEvent),
              HasSubstr("Item-only instruction encountered in command 'Next'"));
  EXPECT_THAT(Go("Score", CommandContext::TestEvent), HasSubstr(kInternalError));
  EXPECT_EQ(Go("Complete", CommandContext::TestEvent), "");
  driver.run.MoveTo(kNoItem);
  EXPECT_THAT(Go("Complete", CommandContext::TestEvent), HasSubstr(kInternalError));
}

TEST_F(Commands, ParametersAreLocalAndAllElseIsTestWide) {
  Command().Let("a", "\"outer\"").Call("Middle", {"mine"}).Message(Var{"a"});
  Command("Middle").Parameters({"a"}).Call("Show", {Var{"a"}, 70000, 1.5, Var{"none"}});
  Command("Show")
      .Parameters({"a", "b", "c", "d", "e"})
      .Message(Var{"a"})
      .Message(Var{"b"})
      .Message(Var{"c"})
      .Message(Var{"d"})
      .Message(Var{"e"})
      .Let("made", "b + 1")
      .Let("a", "5")
      .If("1")
      .Parameters({"b"})
      .End()
      .Message(Var{"b"});
  EXPECT_EQ(Go(), "");
  EXPECT_THAT(alerts.texts, ElementsAre("mine", "70000", "1.500000", "", "", "", "outer"));
  EXPECT_EQ(Value("made"), "70001");
  EXPECT_EQ(driver.run.variables.variables().size(), 2u);
}

TEST_F(Commands, AStopInACalledCommandStopsItsCallerToo) {
  Command().Call("Check").Message("not reached");
  Command("Check").Add(CMD_ASK_YES_NO, "Stay?", "stay").If("stay").Add(CMD_ITEM_STOP).End();
  alerts.answer = AlertAnswer::Yes;
  EXPECT_EQ(Go(), "");
  EXPECT_THAT(alerts.texts, ElementsAre("Stay?"));
  EXPECT_FALSE(outcome.ranToEnd);
  EXPECT_EQ(outcome.lastOpcode, CMD_ITEM_STOP);
}

TEST_F(Commands, FindWordPrefersABeginningThenAnEndingThenTheMiddle) {
  const std::pair<const char*, const char*> cases[] = {
      {"category", "Cat"}, {"LOG", "catalog"}, {"tal", "total"}, {"ota", "total"}, {"z", "kept"}};
  for (const auto& [search, word] : cases) {
    Command(search).Let("word", "\"kept\"").Add(CMD_FIND_WORD, "text", search, "word");
  }
  Open();
  driver.run.variables.SetVariable("text", {}, " alogs\tcatalog Cat\r\ntotal", VariableKind::Value,
                                   kGlobalOwner);
  for (const auto& [search, word] : cases) {
    EXPECT_EQ(Go(search), "");
    EXPECT_EQ(Value("word"), word) << search;
  }
}

TEST_F(Commands, ResponsesScoresAndCompletionAreSetAndReadBack) {
  Command().SetResponse(std::string(300, 'x')).Add(CMD_GET_RESPONSE, "response", "");
  Command("Score").Let("s", "\"0.25 points\"").SetScore(Var{"s"}).Add(CMD_GET_SCORE, "s", "Task");
  Command("Huge").Let("s", "\"1e300\"").SetScore(Var{"s"});
  Command("Even").SetComplete(2);
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(Value("response"), std::string(254, 'x'));
  EXPECT_FALSE(Item("Task").flags.Has(ItemFlag::Complete));

  EXPECT_EQ(Go("Score"), "");
  EXPECT_EQ(Value("s"), "0.250000");
  EXPECT_TRUE(Item("Task").flags.Has(ItemFlag::Complete));
  EXPECT_EQ(Go("Huge"), "");
  EXPECT_EQ(Item("Task").score, 0);
  EXPECT_EQ(Go("Even"), "");
  EXPECT_FALSE(Item("Task").flags.Has(ItemFlag::Complete));
}

TEST_F(Commands, AnAnswerGivenToAnotherItemSurvivesACrash) {
  Command().SetResponse("B", "Plain");
  EXPECT_EQ(Go(), "");

  krv::Run restart;
  ASSERT_TRUE(OpenRun(restart)) << alerts.fatalText;
  EXPECT_EQ(FindItemByName(restart.test, "Plain")->response, "B");
  EXPECT_EQ(restart.CurrentItemName(), "Task");
}

TEST_F(Commands, ACopyNeverCostsItsTargetOrItsSource) {
  test::WriteFile("a.txt", "new");
  test::WriteFile("dir/b.txt", "old");
  test::WriteFile("dir/c.tmp", "");
  Command("Missing").Add(CMD_COPY_FILE, "none.txt", "a.txt");
  Command()
      .Add(CMD_COPY_FILE, "a.txt", ".\\A.TXT")
      .Add(CMD_COPY_FILE, "a.txt", "dir\\b.txt")
      .Add(CMD_DELETE_FILES, "DIR\\*.TMP");
  EXPECT_NE(Go("Missing"), "");
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(test::ReadFile("a.txt"), "new");
  EXPECT_EQ(test::ReadFile("dir/b.txt"), "new");
  EXPECT_FALSE(sys::IsFile("dir/c.tmp"));
}

TEST_F(Commands, ADdeTimeOutIsGivenInSecondsAndZeroRestoresThreeSeconds) {
  using std::chrono::milliseconds;
  Command().Timeout(5);
  Command("Default").Timeout(0);
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(driver.scripts.dde.timeout, milliseconds(5000));
  EXPECT_EQ(Go("Default"), "");
  EXPECT_EQ(driver.scripts.dde.timeout, milliseconds(3000));
}

TEST_F(Commands, AProfileIsLookedForHereAndThenInTheWindowsDirectory) {
  test::WriteFile("here.ini", "[s]\r\nk=found\r\n");
  Command()
      .Add(CMD_READ_PROFILE, "here.ini", "s", "k", "value")
      .Add(CMD_WRITE_PROFILE, "new.ini", "s", "k", Var{"value"});
  EXPECT_EQ(Go(), "");
  EXPECT_EQ(sys::GetProfileString(sys::WindowsDirectory() + "/new.ini", "s", "k"), "found");
}

TEST_F(Commands, MailGoesThroughTheLibrary) {
  sys::AddToSearchPath(test::BinFile(""), sys::PathEnd::Front);
  Command().Add(CMD_MAIL, "App", "Subject of %itemName%", "Body", "");
  EXPECT_EQ(Go(), "");
  const std::string outbox = sys::WindowsDirectory() + "/outbox/";
  const std::vector<sys::FileInfo> mails = sys::FindFiles(outbox + "*.eml");
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_THAT(test::ReadFile(outbox + mails[0].name), HasSubstr("Subject of Task"));
}

}  // namespace
}  // namespace krv
