#include "platform/desktop/task.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "platform/desktop/task_window.h"
#include "platform/forms/form.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"
#include "tests/support/desktop/on_desktop.h"

namespace desktop {
namespace {

using test::ErrorOf;
using test::kPatience;
using test::WaitUntil;

void WriteProgram(const std::string& name, const std::string& contents) {
  test::WriteFile(name, contents);
  chmod(name.c_str(), S_IRWXU);
}

bool WaitForEnd(Task task) {
  bool ended = false;
  const TaskMonitor monitor(task, [&] { ended = true; });
  return gui::DispatchUntil([&] { return ended; }, kPatience);
}

TEST(Task, GetsItsArgumentsWithoutAShellAndIsNoticedHoweverItEnds) {
  const gui::Application application("test");
  WriteProgram("my tools/show", "#!/bin/sh\nprintf '[%s]' \"$@\" > seen; eval \"$1\"");
  for (const char* ending : {"exit 3", "kill -KILL $$"}) {
    const std::string parameters = '"' + std::string(ending) + "\"  -f\"a b\" $HOME;ls \"\" *";
    const StartResult task = StartProgram("MY TOOLS\\SHOW.EXE", parameters);
    ASSERT_TRUE(task);
    EXPECT_GE(static_cast<int16_t>(*task), 32);
    EXPECT_TRUE(WaitForEnd(*task));
    EXPECT_FALSE(IsTask(*task));
    EXPECT_TRUE(WaitForEnd(*task));
    EXPECT_EQ(test::ReadFile("seen"), '[' + std::string(ending) + "][-fa b][$HOME;ls][][*]");
  }
  siginfo_t child{};
  const auto hasNoChildren = [&] { return waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT); };
  EXPECT_TRUE(WaitUntil(hasNoChildren));
}

TEST(Task, ThatCannotStartGivesItsCode) {
  test::WriteFile("document", "#!/bin/sh\n");
  WriteProgram("damaged", "touch ran");
  EXPECT_EQ(ErrorOf(StartProgram("", "")), StartError::FileNotFound);
  EXPECT_EQ(ErrorOf(StartProgram("missing.exe", "-a")), StartError::FileNotFound);
  EXPECT_EQ(ErrorOf(StartProgram("nowhere\\krv.exe", "")), StartError::PathNotFound);
  EXPECT_EQ(ErrorOf(StartProgram("document", "")), StartError::AccessDenied);
  EXPECT_EQ(ErrorOf(StartProgram("damaged", "")), StartError::InvalidFile);
  EXPECT_FALSE(IsTask(Task::None));
}

using Tasks = test::OnDesktop;

int64_t ProcessesOfTheSystem() {
  int64_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    count += sys::LeadingInteger(entry.path().filename().native()) > 0;
  }
  return count;
}

// Whether a program runs is told by reading every process of the system, whoever's they are: a
// search counts those it looked at, which are all of them for one that does not run.
TEST_F(Tasks, ASearchCountsTheProcessesItReads) {
  test::Program peer = test::StartPeer("here");
  const Task task = FindTask("Peer");
  ASSERT_NE(task, Task::None);
  int64_t read = 0;
  EXPECT_EQ(FindTask("PEER.EXE", read), task);
  EXPECT_GE(read, 1);
  // Processes may start and end meanwhile.
  constexpr int64_t kSlack = 20;
  const int64_t before = ProcessesOfTheSystem();
  read = 0;
  EXPECT_EQ(FindTask("EER", read), Task::None);
  const int64_t after = ProcessesOfTheSystem();
  EXPECT_GE(read, std::min(before, after) - kSlack);
  EXPECT_LE(read, std::max(before, after) + kSlack);
  EXPECT_GT(read, 2);
}

TEST_F(Tasks, AreFoundByNameOnThisDesktopOnlyWhoeverStartedThem) {
  test::Program elsewhere({test::PeerFile(), "elsewhere"},
                          {"DISPLAY=:9999", "QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(elsewhere.WaitForOutput("ready"));
  EXPECT_EQ(FindTask("PEER"), Task::None);

  test::Program peer = test::StartPeer("here");
  const Task task = FindTask("C:\\SIM\\peer.exe");
  EXPECT_EQ(ModuleFileOf(task), test::PeerFile());
  EXPECT_EQ(FindTask("Peer"), task);
  EXPECT_EQ(FindTask("EER"), Task::None);
  EXPECT_EQ(ModuleFileOf(CurrentTask()), sys::ProgramFile());
  peer.Kill();
  EXPECT_FALSE(IsTask(task));
  EXPECT_EQ(FindTask("Peer"), Task::None);
}

struct Subject {
  std::string program;
  std::string title;
  bool foreign;
};

class TaskWindows : public test::OnDesktop, public testing::WithParamInterface<Subject> {};

TEST_P(TaskWindows, AreFoundMovedRestoredActivatedAndClosed) {
  const auto& [program, title, foreign] = GetParam();
  WriteProgram("wrapper", "#!/bin/sh\nxcalc; true");
  // The peer's title is its parameter.
  const Task task = *StartProgram(program, foreign ? "" : title);
  const std::optional<test::WindowId> shown = desktop_.WaitUntilActive(title);
  ASSERT_TRUE(shown);
  std::vector<TaskWindow> windows;
  ASSERT_TRUE(WaitUntil([&] { return !(windows = TopWindowsOf(task)).empty(); }));
  const TaskWindow window = windows.front();
  EXPECT_EQ(window.title, title);
  EXPECT_EQ(window.foreign, foreign);
  EXPECT_TRUE(window.visible && window.enabled);
  EXPECT_EQ(FindWindowByClass(window.className).value_or(TaskWindow()).title, title);

  const gui::Rect rightHalf{400, 0, 800, 600};
  EXPECT_EQ(MoveWindow(window, rightHalf), rightHalf);
  EXPECT_TRUE(WaitUntil([&] {
    const gui::Rect inside = desktop_.Bounds(*shown);
    return inside.Intersected(rightHalf) == inside && inside.height() > 550;
  }));
  EXPECT_TRUE(WaitUntil([&] { return TopWindowsOf(task).front().bounds == rightHalf; }));

  const test::Program other({"xev", "-name", "other"});
  ASSERT_TRUE(desktop_.WaitUntilActive("other"));
  desktop_.Keys("a");
  ActivateWindow(window);
  EXPECT_TRUE(desktop_.WaitUntilActive(title));

  desktop_.Minimize(*shown);
  ASSERT_TRUE(desktop_.WaitUntilActive("other"));
  ActivateWindow(window);
  EXPECT_TRUE(desktop_.WaitUntilActive(title));

  CloseWindow(window);
  EXPECT_TRUE(desktop_.WaitUntilGone(title));
  if (title == "plain") Tell("quit");
  EXPECT_TRUE(WaitForEnd(task));
  // Now there is nobody to ask.
  EXPECT_TRUE(TopWindowsOf(task).empty());
  MoveWindow(window, rightHalf);
  ActivateWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Of, TaskWindows,
                         testing::Values(Subject{test::PeerFile(), "ours", false},
                                         Subject{test::PeerFile(), "plain", false},
                                         Subject{"xcalc", "Calculator", true},
                                         Subject{"wrapper", "Calculator", true}));

TEST_F(Tasks, ThatHaveOnlyJustStartedAreGivenTimeToShowAWindow) {
  WriteProgram("slow", "#!/bin/sh\nsleep 0.2; exec xcalc");
  EXPECT_EQ(TopWindowsOf(*StartProgram("slow", "")).size(), 1);
}

TEST_F(Tasks, OfOursShowTheirHiddenWindowsAndKeepTheirOwnLimits) {
  const test::Program peer = test::StartPeer("plain");
  ASSERT_TRUE(desktop_.WaitUntilActive("plain"));
  ASSERT_TRUE(Tell("hide"));
  ASSERT_TRUE(desktop_.WaitUntilGone("plain"));
  const std::vector<TaskWindow> windows = TopWindowsOf(FindTask("PEER"));
  ASSERT_EQ(windows.size(), 2);
  EXPECT_EQ(windows.front().title, "plain");
  EXPECT_FALSE(windows.front().visible);
  EXPECT_EQ(MoveWindow(windows.front(), {0, 0, 80, 600}), (gui::Rect{0, 0, 200, 600}));
  ActivateWindow(windows.front());
  EXPECT_TRUE(desktop_.WaitUntilActive("plain"));
}

TEST_F(Tasks, WithADialogOpenAreActivatedAtTheDialogAndHearOfIt) {
  const test::Program peer = test::StartPeer("owner");
  ASSERT_TRUE(peer.WaitForOutput("gained"));
  const test::Program asker({"gdbus", "call", "-e", "-d", "org.quarnex.Dde.PEER", "-o",
                             "/org/quarnex/Dde", "-m", "org.quarnex.Dde.Execute", "Topic",
                             "modal"});
  ASSERT_TRUE(desktop_.WaitUntilActive("Question"));
  const test::Program other({"xev", "-name", "other"});
  ASSERT_TRUE(desktop_.WaitUntilActive("other"));
  EXPECT_TRUE(peer.WaitForOutput("lost"));

  const std::vector<TaskWindow> windows = TopWindowsOf(FindTask("PEER"));
  ASSERT_EQ(windows.size(), 1);
  EXPECT_FALSE(windows.front().enabled);
  ActivateWindow(windows.front());
  EXPECT_TRUE(desktop_.WaitUntilActive("Question"));
  EXPECT_TRUE(peer.WaitForOutput("lost\ngained"));
}

TEST_F(Tasks, CloseAFormWithoutPassingForItsUser) {
  struct Frame : forms::Form {
    Frame() : Form("frame") {}
    void CloseRequested() override { askedByUser = true; }
    bool askedByUser = false;
  } frame;
  bool closed = false;
  frame.onClose = [&] { closed = true; };
  frame.SetSize({200, 100});
  frame.Show();

  // A window of this process appears only while its loop runs.
  const auto isShown = [&] { return desktop_.FindWindow("frame").has_value(); };
  ASSERT_TRUE(WaitUntil([&] { return gui::DispatchUntil(isShown, std::chrono::milliseconds(0)); }));
  desktop_.Close(desktop_.FindWindow("frame").value());
  EXPECT_TRUE(gui::DispatchUntil([&] { return frame.askedByUser; }, kPatience));
  EXPECT_FALSE(closed);
  frame.Hide();
  CloseWindow(TopWindowsOf(CurrentTask()).at(0));
  EXPECT_TRUE(gui::DispatchUntil([&] { return closed; }, kPatience));
}

}  // namespace
}  // namespace desktop
