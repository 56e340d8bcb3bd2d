/*
 * Sends the simulator's text commands to its frame and checks what they do to the loaded trees,
 * the windows and the answer string. An answer needs INITIALIZESIM first and then FIELDS, and
 * BUILDANSWER then combines the loaded tree with the key file. Messages are announced to the
 * simulated user before the command that raises them. Loads may fail or come at a bad moment, and
 * the tests then check what is left of the earlier state.
 */
#include "platform/gui/loop.h"
#include "tests/simulation/console/frame/console_test.h"

namespace halvorn {
namespace {

using Commands = ConsoleTest;

TEST_F(Commands, MustComeInOrder) {
  const auto expectAnswerRefused = [&] {
    user_.ExpectMessage(
        "One or both of the commands INITIALIZESIM and/or FIELDS were not executed before the "
        "BUILDANSWER command was issued.");
    EXPECT_EQ(Ask("BUILDANSWER"), "");
  };
  user_.ExpectMessage(
      "Please use the INITIALIZESIM command to initialize the simulator before using the FIELDS "
      "command.");
  Poke("FIELDS", "./key.ini,Task");
  expectAnswerRefused();
  // The command's name is taken in any case, blanks before the file name are skipped, and only the
  // first line of the data counts.
  Poke("initializesim", "  sample.sim\r\nignored");
  ASSERT_TRUE(frame_.ConsoleRoot());
  // The earlier FIELDS was refused and is not remembered, so the answer is still refused after a
  // good load.
  expectAnswerRefused();
}

TEST_F(Commands, OnlyTheEightItemsExistAndEachKeepsItsLines) {
  EXPECT_FALSE(commands_.Poke("LOAD", "x"));
  EXPECT_EQ(commands_.Request("LOAD"), std::nullopt);
  Poke("PARSER", "one\ntwo\n");
  // The lines come back joined by CR LF, without a break after the last one.
  EXPECT_EQ(commands_.Request("PARSER"), "one\r\ntwo");
}

TEST_F(Commands, AMissingFileLeavesAnswersNotAvailable) {
  user_.ExpectMessage("DEBUG: Cannot open file none.sim");
  user_.ExpectMessage(" none.sim ");
  Poke("INITIALIZESIM", "none.sim");
  test::WriteFile("key.ini", "[Task]\nConsole Root?Caption=C");
  Poke("FIELDS", "./key.ini, Task");
  // With no tree loaded the key's entry still yields its record, with N/A in place of the value.
  EXPECT_EQ(Ask("BUILDANSWER"), "C@Console Root N/A@@");
}

TEST_F(Commands, ADamagedFileLeavesWholeTrees) {
  // Keeps only the first bytes of a good file, so that reading fails partway through.
  const auto loadFirstBytes = [&](size_t count) {
    test::WriteFile("cut.sim", test::ReadFile(test::DataFile("server.sim")).substr(0, count));
    user_.ExpectMessage("DEBUG: Stream read error");
    user_.ExpectMessage(" cut.sim ");
    Poke("INITIALIZESIM", "cut.sim");
  };
  Poke("INITIALIZESIM", "sample.sim");
  loadFirstBytes(500);
  // The cut came too early for a whole tree, so both trees of the sample are still there.
  EXPECT_TRUE(FindNodeByPath(kComputer + R"(\Intranet)", *frame_.ConsoleRoot()));
  EXPECT_EQ(files_.browse.Root().GetChildCount(), 2u);

  loadFirstBytes(1300);
  // Now the console tree was read whole and replaces the old one. The file tree was not, and it is
  // left empty instead of half filled.
  EXPECT_TRUE(FindNodeByPath(kComputer + R"(\Shop)", *frame_.ConsoleRoot()));
  EXPECT_EQ(files_.browse.Root().GetChildCount(), 0u);
  ASSERT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0]->windowState(), forms::WindowState::Maximized) << "as after any load";
  EXPECT_TRUE(Lists<NodeOutline>("Shop"));
}

TEST_F(Commands, ACustomErrorRowThatIsNotThereSpoilsNoOtherRecord) {
  Poke("INITIALIZESIM", "sample.sim");
  test::WriteFile("key.ini", "[Task]\nConsole Root?Caption=C\n" + kComputer +
                                 R"(\Intranet?Custom Errors.99=E)");
  Poke("FIELDS", "./key.ini,Task");
  EXPECT_EQ(Ask("BUILDANSWER"), "C@Console Root@@E@" + kComputer + R"(\Intranet N/A@@)");
}

TEST_F(Commands, TheTreeIsNotReplacedUnderAQuestion) {
  Poke("INITIALIZESIM", "sample.sim");
  const NodeRef root = frame_.ConsoleRoot();
  user_.Click("*NT5*");
  user_.Click("Action");
  user_.Expect("Corlith", [&] {
    // This part runs while the question is open. The load must be refused then, because the
    // question is about a node of the tree that would be replaced.
    user_.ExpectMessage(
        "All open dialogs must be closed before an INITIALIZE command may be issued!");
    Poke("INITIALIZESIM", "sample.sim");
    EXPECT_EQ(Ask("TASKSTATE"), "INCOMPLETE");
    user_.Click("No");
  });
  user_.Click("Disconnect");
  EXPECT_EQ(Ask("TASKSTATE"), "COMPLETE");
  EXPECT_TRUE(root);
  EXPECT_TRUE(Lists<NodeOutline>("*NT5*"));
}

TEST_F(Commands, ExitOnlyHidesTheFrame) {
  Poke("INITIALIZESIM", "sample.sim");
  user_.Click("Console");
  EXPECT_FALSE(user_.CanUse("Save"));
  // Exit hides the frame but keeps the tree, which is why SHOWSIM can bring it back without
  // another load.
  user_.Click("Exit");
  EXPECT_FALSE(frame_.visible());
  Poke("SHOWSIM");
  EXPECT_TRUE(Lists<NodeOutline>("Intranet"));
  Poke("HIDESIM");
  EXPECT_FALSE(frame_.visible());
}

TEST_F(Commands, ACloseThatIsNotTheUsersEndsTheProgram) {
  frame_.Close();
  // A wait of zero is enough, because Close must already have put the quit message into the queue.
  const auto message = gui::WaitMessage([] { return false; }, std::chrono::milliseconds(0));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->id, gui::WM_QUIT);
}

}  // namespace
}  // namespace halvorn
