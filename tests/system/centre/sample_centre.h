// The sample test centre as ./run makes it, on a desktop of the test's own, with a candidate's
// hands.
#pragma once

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace test {

// The centre is the current directory.
class SampleCentre : public testing::Test {
 protected:
  static constexpr std::string_view kMain = "Sample Test Centre";
  static constexpr std::string_view kIntroduction = "krv";  // it has no caption of its own
  static constexpr std::string_view kConsole = "Ostrada Management Console";
  // The console's tool bar's Properties, and its frame's drawn minimize box, from the frame's
  // corner.
  static constexpr gui::Point kPropertiesButton{131, 87};
  static constexpr gui::Point kMinimizeBoxFromRight{-49, 13};

  explicit SampleCentre(gui::Size screen = {800, 600},
                        WindowManager manager = WindowManager::Openbox);

  // In the launcher's settings file.
  static void Set(std::string_view key, std::string_view value,
                  std::string_view section = "ProgramInfo");
  void Launch();
  // In single-test mode, at the launcher's main window: the staff type the candidate in and start
  // the test; the introduction is passed.
  void TypeCandidate(std::string_view first, std::string_view last, std::string_view number);

  // Waits until the window has the keyboard, then presses the keys.
  void At(std::string_view title, std::string_view keys = {});
  // Waits as At does, types the text and presses Return.
  void TypeInto(std::string_view title, std::string_view text);
  void ClickIn(std::string_view title, gui::Point at);

  // The process that runs this centre's copy of a program, or 0.
  static int ProcessOf(std::string_view program);
  // As a power cut would.
  static void KillProgram(std::string_view program);
  std::string AskDriver(std::string_view item) const;

  // In the performance test's item: waits, as a candidate who reads the task first, until the
  // console is loaded and put away.
  void AwaitTheConsole();
  // Then opens it and the properties of the site Intranet, and types the port, which is not yet
  // applied.
  void TypeThePort(std::string_view port);
  // As TypeThePort does, then OK, and puts the console away.
  void SetThePort(std::string_view port);
  // Minimizes the console, which has the keyboard, by its own button, as the task asks.
  void PutTheConsoleAway();
  // In the adaptive test, from the question numbered `first`: answers rightly where `answers`
  // has 'r', else wrongly. Gives each question's name with the answer chosen, as "N5=A".
  std::vector<std::string> AnswerNumbers(std::string_view answers, int first = 1,
                                         std::string_view caption = "Item %d");

  VirtualDesktop desktop;
  std::optional<Program> launcher;
};

// What a results file says of the candidate's answers and scores, without the times, which differ
// from run to run, and without the candidate.
std::string ScoredPart(const std::string& results);

}  // namespace test
