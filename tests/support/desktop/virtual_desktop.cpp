#include "tests/support/desktop/virtual_desktop.h"

#include <errno.h>
#include <fnmatch.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <stdexcept>

#include "platform/system/ascii.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "tests/support/desktop/x_display.h"
#include "tests/support/sandbox.h"

namespace test {
namespace {

// It names no services, so that nothing installed on the machine gets started.
constexpr std::string_view kBusConfiguration = R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%s</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/> <allow eavesdrop="true"/> <allow own="*"/>
  </policy>
</busconfig>)";

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value)
      : name_(name), previous_(sys::GetEnvironment(name)) {
    setenv(name, value.c_str(), true);
  }
  ~ScopedVariable() { previous_ ? setenv(name_, previous_->c_str(), true) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// A server gets the chance to remove its socket.
class Server : public Program {
 public:
  using Program::Program;
  ~Server() {
    Signal(SIGTERM);
    WaitForExit(std::chrono::seconds(2));
  }

  // The line with which it says where it listens; warnings may come before it.
  std::string WaitForLine(const std::string& pattern) {
    const std::regex line("(^|\n)(" + pattern + ")\n");
    std::string output;
    std::smatch match;
    WaitUntil([&] { return std::regex_search(output = Output(), match, line) || !IsRunning(); });
    if (match.empty()) throw std::runtime_error("a server did not start: " + output);
    return match[2];
  }
};

std::string MakeFolder() {
  std::string folder = sys::GetEnvironment("XDG_RUNTIME_DIR").value_or("/tmp") + "/XXXXXX";
  if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make " + folder);
  return folder;
}

std::string WriteBusConfiguration(const std::string& folder) {
  const std::string file = folder + "/bus.conf";
  WriteFile(file, sys::Format(kBusConfiguration, folder));
  return file;
}

// The X key symbol of one character written in UTF-8: Latin-1 has symbols of the same value.
xcb_keysym_t Keysym(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  char32_t code = character.size() == 1 ? lead : lead & (0x7F >> character.size());
  for (const char next : character.substr(1)) code = code << 6 | (next & 0x3F);
  return code <= 0xFF ? code : 0x01000000 | code;
}

bool TitleMatches(std::string_view wanted, const std::string& title) {
  std::string pattern;
  for (const char c : wanted) {
    if (c == '?' || c == '[' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return fnmatch(pattern.c_str(), title.c_str(), 0) == 0;
}

// Its files go in the folder.
std::vector<std::string> CommandOf(WindowManager manager, const std::string& folder) {
  switch (manager) {
    case WindowManager::Openbox: return {"openbox", "--sm-disable"};
    case WindowManager::Metacity: return {"metacity", "--sm-disable"};
    case WindowManager::IceWm: return {"icewm"};
    case WindowManager::Fluxbox: {
      // Without a picture for the background, whose setter would put up a message of its own that
      // takes the keyboard. Fluxbox replaces its settings with the system's, and so their picture,
      // on the first start in a home that lacks its folder.
      const std::string home = sys::GetEnvironment("HOME").value_or(folder);
      if (mkdir((home + "/.fluxbox").c_str(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot make " + home + "/.fluxbox");
      WriteFile(folder + "/fluxbox.style", "background: none\n");
      WriteFile(folder + "/fluxbox.init",
                "session.configVersion: 13\nsession.styleOverlay: " + folder + "/fluxbox.style\n");
      return {"fluxbox", "-rc", folder + "/fluxbox.init"};
    }
    case WindowManager::Xfwm: return {"xfwm4", "--compositor=off", "--sm-client-disable"};
  }
  return {};
}

void RunOrThrow(const std::vector<std::string>& arguments) {
  const Outcome outcome = RunProgram(arguments);
  if (outcome.status != 0) throw std::runtime_error(arguments[0] + " failed: " + outcome.output);
}

template <class... Arguments>
void Xdotool(std::string_view format, const Arguments&... values) {
  const std::string line = sys::Format(format, values...);
  std::vector<std::string> arguments = {"xdotool"};
  for (const std::string_view word : sys::Split(line, ' ')) {
    if (!word.empty()) arguments.emplace_back(word);
  }
  RunOrThrow(arguments);
}

}  // namespace

// The bus and the X server come up side by side; the rest needs their addresses.
struct VirtualDesktop::State {
  State(gui::Size screen, WindowManager manager)
      : manager(manager),
        screen(screen),
        xServer({"Xvfb", "-displayfd", "1", "-screen", "0",
                 sys::Format("%dx%dx24", screen.width, screen.height), "-dpi", "96", "-nolisten",
                 "tcp", "-noreset"}) {}

  WindowManager manager;
  gui::Size screen;
  std::string folder = MakeFolder();
  Server xServer;
  Server bus{{"dbus-daemon", "--nofork", "--print-address",
              "--config-file=" + WriteBusConfiguration(folder)}};
  ScopedVariable busAddress{"DBUS_SESSION_BUS_ADDRESS", bus.WaitForLine("unix:.*")};
  std::string displayName = ':' + xServer.WaitForLine("[0-9]+");
  ScopedVariable displayVariable{"DISPLAY", displayName};
  ScopedVariable platform{"QT_QPA_PLATFORM", "xcb"};
  Program windowManager{CommandOf(manager, folder)};
  XDisplay display{displayName};
};

VirtualDesktop::VirtualDesktop(gui::Size screen, WindowManager manager)
    : state_(std::make_unique<State>(screen, manager)) {
  // Only an answer shows that a window manager has reached its main loop; Fluxbox gives none, and
  // says that it runs only once it has set itself up.
  const auto isReady = [this, manager] {
    return state_->display.PingWindowManager() ||
           (manager == WindowManager::Fluxbox && state_->display.HasWindowManager());
  };
  WaitUntil([&] { return isReady() || !state_->windowManager.IsRunning(); });
  const std::string output = state_->windowManager.Output();
  if (!isReady()) throw std::runtime_error("the window manager did not start: " + output);
}

VirtualDesktop::~VirtualDesktop() = default;

std::optional<WindowId> VirtualDesktop::FindWindow(std::string_view title) const {
  for (const WindowId window : state_->display.ShownWindows()) {
    if (TitleMatches(title, Title(window))) return window;
  }
  return std::nullopt;
}

std::optional<WindowId> VirtualDesktop::WaitForWindow(std::string_view title) const {
  std::optional<WindowId> window;
  WaitUntil([&] { return (window = FindWindow(title)).has_value(); });
  return window;
}

std::optional<WindowId> VirtualDesktop::WaitUntilActive(std::string_view title) const {
  std::optional<WindowId> window;
  const bool active =
      WaitUntil([&] { return (window = ActiveWindow()) && TitleMatches(title, Title(*window)); });
  return active ? window : std::nullopt;
}

bool VirtualDesktop::WaitUntilGone(std::string_view title) const {
  return WaitUntil([&] { return !FindWindow(title); });
}

std::optional<WindowId> VirtualDesktop::ActiveWindow() const {
  const WindowId focus = state_->display.FocusWindow();
  if (std::ranges::count(state_->display.ShownWindows(), focus) == 0) return std::nullopt;
  return focus;
}

std::string VirtualDesktop::Title(WindowId window) const {
  return state_->display.Title(window);
}

std::vector<std::string> VirtualDesktop::Titles() const {
  std::vector<std::string> titles;
  for (const WindowId window : state_->display.ShownWindows()) titles.push_back(Title(window));
  return titles;
}

gui::Rect VirtualDesktop::Bounds(WindowId window) const {
  return state_->display.Bounds(window);
}

gui::Rect VirtualDesktop::WorkArea() const {
  const gui::Rect area = state_->display.WorkArea();
  return area.empty() ? gui::Rect::At({}, state_->screen) : area;
}

std::vector<std::string> VirtualDesktop::AllowedActions(WindowId window) const {
  return state_->display.AllowedActions(window);
}

void VirtualDesktop::Activate(WindowId window) const {
  Xdotool("windowactivate %u", window);
}

void VirtualDesktop::Minimize(WindowId window) const {
  Xdotool("windowminimize %u", window);
}

void VirtualDesktop::Close(WindowId window) const {
  state_->display.AskToClose(window);
}

void VirtualDesktop::SendToDesktop(WindowId window, int desktop) const {
  state_->display.SendToDesktop(window, desktop);
}

void VirtualDesktop::TurnToDesktop(int desktop) const {
  state_->display.TurnToDesktop(desktop);
  if (!WaitUntil([&] { return state_->display.CurrentDesktop() == uint32_t(desktop); })) {
    throw std::runtime_error("The window manager does not turn to desktop " +
                             std::to_string(desktop));
  }
}

void VirtualDesktop::RollUp(WindowId window) const {
  state_->display.RollUp(window);
}

bool VirtualDesktop::IsRolledUp(WindowId window) const {
  return state_->display.IsRolledUp(window);
}

void VirtualDesktop::FillScreen(WindowId window) const {
  state_->display.FillScreen(window);
}

int VirtualDesktop::TitleBarHeight(WindowId window) const {
  return state_->display.FrameTop(window);
}

void VirtualDesktop::Keys(std::string_view keys) const {
  Xdotool("key %s", keys);
}

void VirtualDesktop::Type(std::string_view text) const {
  // xdotool lends a key to a letter that the keyboard lacks only while typing it; a program that
  // reads the keyboard's mapping a moment later finds the loan over and loses the letter.
  for (size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > 1) state_->display.BindKeysym(Keysym(text.substr(at, length)));
    at += length;
  }
  RunOrThrow({"env", "LC_ALL=C.UTF-8", "xdotool", "type", "--", std::string(text)});
}

void VirtualDesktop::MoveMouse(gui::Point at) const {
  Xdotool("mousemove %d %d", at.x, at.y);
}

void VirtualDesktop::Click(gui::Point at, Button button) const {
  Xdotool("mousemove %d %d click --delay 0 %d", at.x, at.y, static_cast<int>(button));
}

void VirtualDesktop::Click(WindowId window, gui::Point at, Button button) const {
  Click(Bounds(window).topLeft() + at, button);
}

void VirtualDesktop::DoubleClick(gui::Point at) const {
  Xdotool("mousemove %d %d click --repeat 2 --delay 10 1", at.x, at.y);
}

void VirtualDesktop::Drag(gui::Point from, gui::Point to) const {
  // A drag starts only once the pointer has moved, so it takes a step on the way.
  Xdotool("mousemove %d %d mousedown 1", from.x, from.y);
  MoveMouse({(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveMouse(to);
  Xdotool("mouseup 1");
}

void VirtualDesktop::Screenshot(const std::string& file) const {
  RunOrThrow({"import", "-silent", "-window", "root", "png:" + file});
}

gui::Color VirtualDesktop::Pixel(gui::Point at) const {
  return state_->display.Pixel(at);
}

}  // namespace test
