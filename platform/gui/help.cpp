#include "platform/gui/help.h"

#include <vector>

#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/format.h"
#include "platform/system/path.h"

namespace gui {
namespace {

using namespace sys::control;

enum Control { kTitle = 10, kBody, kContents };

constexpr sys::ControlTemplate kControls[] = {
    Label(kTitle, "", {7, 6, 246, 11}, Style::NoPrefix),
    sys::control::Edit(kBody, {7, 20, 246, 128},
                       {Style::MultiLine, Style::ReadOnly, Style::VerticalScroll}),
    Button(kContents, "&Contents", {7, 154, 50, 14}),
    Button(kIdOk, "Close", {203, 154, 50, 14}, Style::DefaultButton),
};

constexpr sys::DialogTemplate kLayout = {
    .caption = "Help",
    .box = {0, 0, 260, 174},
    .controls = kControls,
    .styles = {Style::Caption, Style::DialogFrame, Style::SystemMenu, Style::TopMost},
};

struct Topic {
  int context = 0;
  std::string title;
  std::string body;
};

// A paragraph's lines are joined, so that the window wraps them; a line that starts with "- " is
// an entry of a list and starts anew.
void AddLine(std::string& body, std::string_view line, bool afterBlank) {
  if (!body.empty()) body += afterBlank ? "\r\n\r\n" : line.starts_with("- ") ? "\r\n" : " ";
  body += line;
}

std::vector<Topic> ReadTopics(std::string_view text) {
  std::vector<Topic> topics;
  bool afterBlank = false;
  for (std::string_view line : sys::SplitLines(text)) {
    line = sys::Trim(line);
    if (line.starts_with("# ")) {
      const size_t title = std::min(line.find(' ', 2), line.size());
      topics.push_back(
          {sys::LeadingInteger(line.substr(2)), std::string(sys::Trim(line.substr(title)))});
    } else if (!line.empty() && !topics.empty()) {
      AddLine(topics.back().body, line, afterBlank);
    }
    afterBlank = line.empty();
  }
  return topics;
}

struct Viewer {
  void ShowTopic(std::optional<int> context) const {
    auto topic = std::ranges::find(topics, context.value_or(contents), &Topic::context);
    if (topic == topics.end()) topic = topics.begin();
    window.Item(kTitle).SetText(topic->title);
    window.Item(kBody).SetText(topic->body);
  }

  void Close() {
    const Window caller = openedFrom;
    const bool wasActive = ActiveWindow() == window;
    std::exchange(window, {}).Destroy();
    if (wasActive && caller.IsVisible() && caller.IsEnabled()) caller.Activate();
  }

  Window window;
  Window openedFrom;
  std::vector<Topic> topics;
  int contents = 0;
} viewer;

void OnCommand(int id) {
  if (id == kContents) viewer.ShowTopic(std::nullopt);
  if (id == kIdOk || id == kIdCancel) viewer.Close();
}

Reply ViewerProcedure(Msg& message) {
  if (message.id != WM_COMMAND) return Reply::Default;
  OnCommand(message.As<Command>().id);
  return Reply::Handled;
}

void OpenViewer(Window owner) {
  viewer.window = CreateDialog(kLayout, owner, ViewerProcedure);
  Font heading = DialogFont();
  heading.height = -13;
  heading.weight = Font::kBold;
  viewer.window.Item(kTitle).SetFont(heading);
  heading.weight = Font::kNormal;
  viewer.window.Item(kBody).SetFont(heading);
  viewer.window.Item(kBody).SetColors(system_color::kWindowText, system_color::kWindow);
  const Size size = viewer.window.Bounds().size();
  const Size screen = ScreenSize();
  viewer.window.Move(
      Rect::At({(screen.width - size.width) / 2, (screen.height - size.height) / 3}, size));
}

}  // namespace

bool ShowHelp(Window owner, std::string_view file, std::optional<int> context) {
  const std::string path = sys::FindProgramFile(file).value_or(std::string(file));
  std::vector<Topic> topics = ReadTopics(sys::ReadFile(path).value_or(""));
  if (topics.empty()) {
    MessageBox(owner.LastActivePopup(), sys::Format("Cannot open the help file %s.", file), "Help",
               StockIcon::Exclamation);
    return false;
  }
  viewer.topics = std::move(topics);
  viewer.contents = viewer.topics.front().context;
  if (ActiveWindow() != viewer.window) viewer.openedFrom = ActiveWindow();
  if (!viewer.window) OpenViewer(owner);
  viewer.ShowTopic(context);
  viewer.window.Show();
  viewer.window.Item(kBody).SetFocus();
  return true;
}

void SetHelpContents(int context) {
  viewer.contents = context;
}

void CloseHelp() {
  if (viewer.window) viewer.Close();
}

bool IsHelpWindow(Window window) {
  return window && window == viewer.window;
}

}  // namespace gui
