/*
 * Drives a sample test centre through its windows, as staff, candidate and console user would, and
 * reads back what the programs report. The steps build on At and ClickIn, which wait for a window
 * to become active before any key or click is sent. A fatal assertion leaves just the helper it
 * stands in, so the helpers check HasFatalFailure and a failed wait turns the later steps into
 * no-ops. Launch fills the launcher member, whose output At adds to its failure message.
 */
#include "tests/system/centre/sample_centre.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "platform/system/profile.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The site Intranet in the console's tree, from the frame's corner.
constexpr gui::Point kIntranetRow{90, 222};

// The right answer to each question of the bank, by its name.
const std::map<std::string, char> kKeys = {{"N1", 'a'}, {"N2", 'b'}, {"N3", 'b'},
                                           {"N4", 'c'}, {"N5", 'a'}, {"N6", 'b'},
                                           {"N7", 'c'}, {"N8", 'a'}, {"N9", 'b'}};

}  // namespace

SampleCentre::SampleCentre(gui::Size screen, WindowManager manager) : desktop(screen, manager) {
  MakeSampleCentre();
}

void SampleCentre::Set(std::string_view key, std::string_view value, std::string_view section) {
  EXPECT_TRUE(sys::WriteProfileString(fs::absolute("brelvak.ini").string(), section, key, value));
}

void SampleCentre::Launch() {
  launcher.emplace(std::vector<std::string>{fs::absolute("brelvak")});
}

void SampleCentre::TypeCandidate(std::string_view first, std::string_view last,
                                 std::string_view number) {
  At(kMain);
  if (HasFatalFailure()) return;
  desktop.Type(first);
  // Two Tabs, because one stop lies between the two name fields.
  desktop.Keys("Tab Tab");
  desktop.Type(last);
  desktop.Keys("Tab");
  desktop.Type(number);
  desktop.Keys("Return");
  At(kIntroduction, "Return");
}

void SampleCentre::At(std::string_view title, std::string_view keys) {
  if (HasFatalFailure()) return;
  ASSERT_TRUE(desktop.WaitUntilActive(title))
      << title << " among " << testing::PrintToString(desktop.Titles())
      << (launcher ? launcher->Output() : "");
  if (!keys.empty()) desktop.Keys(keys);
}

void SampleCentre::TypeInto(std::string_view title, std::string_view text) {
  At(title);
  if (HasFatalFailure()) return;
  desktop.Type(text);
  desktop.Keys("Return");
}

void SampleCentre::ClickIn(std::string_view title, gui::Point at) {
  if (HasFatalFailure()) return;
  const auto window = desktop.WaitUntilActive(title);
  ASSERT_TRUE(window) << title << " among " << testing::PrintToString(desktop.Titles());
  desktop.Click(*window, at);
}

// Matches on the exe link under /proc, so a program of the same name run from another directory
// does not count. A process that ends during the scan, or whose link cannot be read, gives an
// empty path, which never equals the wanted one.
int SampleCentre::ProcessOf(std::string_view program) {
  const fs::path wanted = fs::absolute(program);
  std::error_code gone;  // processes come and go while the list is read
  for (fs::directory_iterator entry("/proc", gone), end; entry != end; entry.increment(gone)) {
    const std::string name = entry->path().filename();
    if (sys::IsDigit(name.front()) && fs::read_symlink(entry->path() / "exe", gone) == wanted)
      return std::stoi(name);
  }
  return 0;
}

void SampleCentre::KillProgram(std::string_view program) {
  const int process = ProcessOf(program);
  ASSERT_NE(process, 0) << program << " does not run";
  ASSERT_EQ(RunProgram({"kill", "-9", std::to_string(process)}).status, 0);
  // The signal is sent before the process is gone, so a restart right after it could otherwise
  // meet the old one. A second running copy would keep this from becoming true.
  ASSERT_TRUE(WaitUntil([&] { return ProcessOf(program) == 0; }));
}

std::string SampleCentre::AskDriver(std::string_view item) const {
  return desktop.DdeRequest("VorkelKRV", "System", item).value_or("no answer");
}

void SampleCentre::AwaitTheConsole() {
  ASSERT_TRUE(WaitUntil([&] {
    // The field list ending in ",Port" is the sign that loading is done; no answer counts as not
    // yet.
    return desktop.DdeRequest("HALVORN", "COMMAND", "FIELDS").value_or("").ends_with(",Port");
  }));
  ASSERT_TRUE(desktop.WaitUntilGone(kConsole));
}

void SampleCentre::TypeThePort(std::string_view port) {
  AwaitTheConsole();
  if (HasFatalFailure()) return;
  At("Item 1 of 1", "alt+c");  // the item's Open Console
  ClickIn(kConsole, kIntranetRow);
  ClickIn(kConsole, kPropertiesButton);
  At("Intranet Properties", "alt+t");
  if (HasFatalFailure()) return;
  // Type itself checks nothing, so the guard above keeps the port from going to whatever window is
  // in front.
  desktop.Type(port);
}

void SampleCentre::SetThePort(std::string_view port) {
  TypeThePort(port);
  if (HasFatalFailure()) return;
  desktop.Keys("Return");
  PutTheConsoleAway();
}

void SampleCentre::PutTheConsoleAway() {
  At(kConsole);
  if (HasFatalFailure()) return;
  const WindowId console = *desktop.ActiveWindow();
  // The box is measured from the right edge: in a frame 640 wide the click lands at x = 640 - 49 =
  // 591, y = 13.
  desktop.Click(console, gui::Point{desktop.Bounds(console).width(), 0} + kMinimizeBoxFromRight);
  ASSERT_TRUE(desktop.WaitUntilGone(kConsole));
}

std::vector<std::string> SampleCentre::AnswerNumbers(std::string_view answers, int first,
                                                     std::string_view caption) {
  std::vector<std::string> given;
  for (int number = first; const char answer : answers) {
    At(sys::Format(caption, number++));
    if (HasFatalFailure()) break;
    const std::string question = AskDriver("itemname");
    const auto key = kKeys.find(question);
    // ASSERT needs a void function, so an unknown question is recorded here and the loop left by
    // hand; the answers given so far are still returned.
    EXPECT_NE(key, kKeys.end()) << question;
    if (key == kKeys.end()) break;
    // A wrong answer is 'b' where the key is 'a', and 'a' otherwise: N5 gets 'b', N4 (key 'c')
    // gets 'a'.
    const char chosen = answer == 'r' ? key->second : key->second == 'a' ? 'b' : 'a';
    desktop.Keys(std::string(1, chosen) + " alt+n");
    given.push_back(question + '=' + sys::AsciiUpper(chosen));
  }
  return given;
}

std::string ScoredPart(const std::string& results) {
  constexpr std::string_view kScores[] = {"Grade=", "Score=", "Correct=", "Incorrect=", "Skipped="};
  std::string kept;
  bool items = false;
  for (const std::string_view line : sys::SplitLines(results)) {
    // Each section heading switches the mode, so item lines are kept up to the next '['. The
    // heading has no comma and is kept whole, while Q1=2,s,"B",0,60 becomes Q1=2,s,"B",0.
    if (line.starts_with('[')) items = line == "[ItemData]";
    if (items) {
      // An item's line ends with its seconds.
      kept.append(line.substr(0, line.find_last_of(','))) += '\n';
    } else if (std::ranges::any_of(kScores, [&](auto key) { return line.starts_with(key); })) {
      kept.append(line) += '\n';
    }
  }
  return kept;
}

}  // namespace test
