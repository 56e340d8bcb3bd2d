#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "tests/support/desktop/on_desktop.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class Dornwell : public testing::Test {
 protected:
  static test::Program StartPlainCaller(const std::vector<std::string>& environment = {}) {
    return test::Program({test::BuildFile("tests/menublock/plain_caller/plain_caller"),
                          test::BinFile("DORNWELL.DLL")},
                         environment);
  }

  // These speak to the peer that serves DDE, which is the oldest that has not been told to stop.
  void Load() const {
    ASSERT_TRUE(desktop_.DdePoke("Peer", "Topic", "load", test::BinFile("DORNWELL.DLL")));
  }
  int Disable(int key) const {
    return std::stoi(desktop_.DdeRequest("Peer", "Topic", sys::Format("disable %d", key)).value());
  }
  void Tell(std::string_view command) const {
    ASSERT_TRUE(desktop_.DdeExecute("Peer", "Topic", command));
  }

  // What the peer hears of the keys; the last must be one that gets through.
  std::string Press(const test::Program& peer, const std::string& title, const std::string& keys) {
    desktop_.Activate(desktop_.WaitForWindow(title).value());
    EXPECT_TRUE(desktop_.WaitUntilActive(title));
    const size_t before = peer.Output().size();
    desktop_.Keys(keys);
    EXPECT_TRUE(peer.WaitForOutput(sys::Format("up %c", keys.back() - 'a' + 'A')));
    // The news of its activation may come between any two keys.
    const std::string output = peer.Output().substr(before);
    std::string heard;
    for (const std::string_view line : sys::SplitLines(output)) {
      if (line.starts_with("down ") || line.starts_with("up ")) heard.append(line) += '\n';
    }
    return heard;
  }

  test::VirtualDesktop desktop_;
};

TEST_F(Dornwell, RemovesAnItemFromAnotherProgramsMenu) {
  const test::Program withMenu = test::StartPeer("Editor");
  const test::Program withoutMenu = test::StartPeer("bare");
  test::Program caller = StartPlainCaller();
  caller.WriteLine("item nobody 0 0  item bare 0 0  item Editor 1 0  item Editor 0 -1");
  caller.WriteLine("item EDITOR 0 1  item Editor 0 1  item Editor 0 0  item Editor 0 0  end");
  EXPECT_EQ(caller.WaitForExit(), 1);
  EXPECT_EQ(caller.Output(), "0;0;0;0;1;0;1;0;");
}

TEST_F(Dornwell, SwallowsTheKeysOfAllCallersButOnlyInTheFirst) {
  const test::Program first = test::StartPeer("first");
  const test::Program second = test::StartPeer("second");
  Load();
  EXPECT_EQ(Disable('A'), 'A');
  Tell("stop");
  Load();
  EXPECT_EQ(Disable('B'), 'B');

  EXPECT_THAT(Press(first, "first", "a b z"), Not(testing::ContainsRegex(" [AB]")));
  EXPECT_THAT(Press(second, "second", "a b z"), HasSubstr("down A\nup A\ndown B\nup B\n"));
}

TEST_F(Dornwell, HoldsTwentyKeysUntilTheLastProgramLetsGo) {
  const test::Program peer = test::StartPeer("peer");
  Load();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Disable('A'), 'A');
  EXPECT_NE(Disable('B'), 'B');
  EXPECT_NE(Disable(0), 0);
  EXPECT_THAT(Press(peer, "peer", "a b"), Not(HasSubstr(" A")));

  test::Program holder = StartPlainCaller();
  holder.WriteLine("hook 0 65  hook -1 65  hook 0 66");
  EXPECT_TRUE(holder.WaitForOutput("1;0;0;"));
  Tell("unload");
  EXPECT_THAT(Press(peer, "peer", "a y"), HasSubstr("down A"));
  Load();
  EXPECT_NE(Disable('C'), 'C');

  Tell("unload");
  holder.Kill();
  Load();
  EXPECT_EQ(Disable('C'), 'C');
  const std::string heard = Press(peer, "peer", "a c z");
  EXPECT_THAT(heard, HasSubstr("down A"));
  EXPECT_THAT(heard, Not(HasSubstr(" C")));
}

TEST_F(Dornwell, TellsACallerThatCannotBeHookedAndStillStoresTheKey) {
  test::Program caller = StartPlainCaller();
  for (const char* results : {"65;", "65;65;"}) {
    caller.WriteLine("disable 65");
    ASSERT_TRUE(desktop_.WaitUntilActive("Error"));
    desktop_.Keys("Return");
    EXPECT_TRUE(caller.WaitForOutput(results));
    EXPECT_TRUE(desktop_.WaitUntilGone("Error"));
  }

  test::Program withoutDisplay = StartPlainCaller({"DISPLAY=", "QT_QPA_PLATFORM="});
  withoutDisplay.WriteLine("disable 66  hook 0 66");
  EXPECT_TRUE(withoutDisplay.WaitForOutput("66;1;"));
}

}  // namespace
