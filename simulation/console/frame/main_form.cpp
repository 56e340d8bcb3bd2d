/*
 * Lays out the frame window and governs the life of the console tree: loading, saving, replacing
 * it and opening windows on it. Every new tree, read from a file or empty, goes through
 * SetConsoleRoot, which drops the old one and opens a window on the new root. The file system is a
 * second tree, held by the file dialogs but stored in the same file after the console.
 */
#include "simulation/console/frame/main_form.h"

#include <algorithm>

#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "simulation/console/model/default_server.h"
#include "simulation/console/model/file_system.h"
#include "simulation/console/model/sim_file.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr gui::Size kStartSize{800, 540};
// Of the tree when a file has been loaded: the root, the snap-in and the computers.
constexpr int kOpenLevels = 3;

FileDialog SimFileDialog(std::string title) {
  return {.title = std::move(title),
          .filter = "Management Console Sim (*.SIM)|*.sim|All Files|*.*",
          .defaultExtension = "sim"};
}

}  // namespace

TMainForm::TMainForm(ConsoleDialogs& dialogs, FileDialogs& files)
    : TWin95Form("Ostrada Management Console", BorderStyle::Sizeable),
      dialogs_(dialogs),
      files_(files) {
  BuildConsoleMenu();
  BuildWindowMenu();
  BuildHelpMenu();
  BuildEditorMenu();
  Arrange();
  BuildMdiControls();
  shortCuts_.onKeyDown = [this](const gui::KeyEvent& event) { return TakeShortCut(event); };
  OnQueryClose = [this](bool external, bool& canClose) { FrameQueryClose(external, canClose); };
  onClose = [] { gui::PostQuitMessage(0); };
  HideMainOnMinimize = true;
}

void TMainForm::Arrange() {
  menuBar_.SetContent(Row(mdiIcon_, console_, window_, help_, editor_, Spring(), mdiMinimize_,
                          mdiRestore_, mdiClose_)
                          .Spacing(0));
  // The editor menu is hidden and the three file buttons are disabled, but their handlers stay
  // connected.
  editor_.SetVisible(false);
  toolBar_.SetContent(Row(new_, open_, save_, Space(8), newWindow_, about_, Spring()).Spacing(0));
  Enable(false, new_, open_, save_);
  SetPadding(0);
  Dock({{Align::Top, menuBar_},
        {Align::Top, toolBar_},
        {Align::Bottom, statusBar_},
        {Align::Client, windows_}});
  const gui::Size screen = gui::ScreenSize();
  // Each side is limited on its own: a 640 by 480 screen gives 640 by 480, and a 1024 by 768
  // screen gives 800 by 540.
  SetSize({std::min(kStartSize.width, screen.width), std::min(kStartSize.height, screen.height)});
}

void TMainForm::FrameQueryClose(bool externalCall, bool& canClose) {
  // The incoming value of canClose is overwritten: only an external call may close the frame, and
  // otherwise hiding takes the place of closing.
  canClose = externalCall;
  if (!canClose) Hide();
}

void TMainForm::Perform(gui::MessageId message) {
  if (message == WM_SHOWMDIBUTTONS || message == WM_HIDEMDIBUTTONS) {
    ShowMdiButtons(message == WM_SHOWMDIBUTTONS);
  } else {
    TWin95Form::Perform(message);
  }
}

void TMainForm::ShowMdiButtons(bool visible) {
  ShowIf(visible, mdiIcon_, mdiMinimize_, mdiRestore_, mdiClose_);
}

void TMainForm::LoadSimFile(const std::string& path) {
  SimFileName = path;
  const std::string bytes = OpenSimFile(path);
  SimReader reader(bytes);
  // The file is read before SetConsoleRoot is entered, so a damaged console throws while the old
  // tree is still in place. The same reader then goes on to the file system, so the order of the
  // two reads must match the file.
  SetConsoleRoot(ReadSimFile<TConsoleRootNode>(reader));
  files_.SetRoot(EmptyDesktop());
  // The new console shows as after any load also when the file system that follows is damaged.
  try {
    files_.SetRoot(ReadSimFile<TDesktop>(reader));
  } catch (...) {
    ExpandActiveTree();
    throw;
  }
  ExpandActiveTree();
}

void TMainForm::SaveSimFile(const std::string& path) {
  if (!consoleRoot_) return;
  // The qualifier is needed because this method hides the free function of the same name. The file
  // name is recorded only after the write, so a save that throws leaves the previous name.
  halvorn::SaveSimFile(path, *consoleRoot_, files_.browse.Root());
  SimFileName = path;
}

void TMainForm::SetConsoleRoot(std::unique_ptr<TConsoleRootNode> root) {
  // Every console window closes with the node that it shows.
  consoleRoot_ = std::move(root);
  ShowMdiButtons(false);
  OpenNodeWindow(*consoleRoot_);
  statusBar_.SetText(0, LoadString(Text::Ready));
  // The flag belongs to the tree, so a new root may be given the snap-in once more.
  SnapinAdded = false;
}

void TMainForm::OpenNodeWindow(TConsoleNode& node) {
  if (TNodeForm* active = ActiveWindow()) active->SysRestoreClick();
  auto& window = windows_.Open<TNodeForm>(dialogs_);
  window.onNewWindow = [this](TConsoleNode& from) { OpenNodeWindow(from); };
  window.onClose = [this, &window] {
    // Closing a window that is not maximized leaves the menu bar's buttons as they are.
    if (window.windowState() == WindowState::Maximized) ShowMdiButtons(false);
  };
  window.SetRootNode(node);
}

TNodeForm* TMainForm::ActiveWindow() const {
  // The cast holds because OpenNodeWindow, the one place that opens windows here, opens only
  // TNodeForm. It passes null on when no window is active.
  return static_cast<TNodeForm*>(windows_.active());
}

void TMainForm::ExpandActiveTree() {
  if (TNodeForm* window = ActiveWindow()) {
    window->SysMaximizeClick();
    window->ExpandToLevel(kOpenLevels);
  }
}

void TMainForm::NewConsole() {
  SetConsoleRoot(std::make_unique<TConsoleRootNode>());
}

void TMainForm::Open() {
  if (const auto path = SimFileDialog("Open").AskOpen()) LoadSimFile(*path);
}

void TMainForm::Save() {
  SimFileName.empty() ? SaveAs() : SaveSimFile(SimFileName);
}

void TMainForm::SaveAs() {
  if (const auto path = SimFileDialog("Save As").AskSave()) SaveSimFile(*path);
}

void TMainForm::AddSnapin() {
  const TNodeForm* window = ActiveWindow();
  // The snap-in goes under the active window's root, at most once for each console tree.
  if (SnapinAdded || !window || !window->RootNode()) return;
  AddServerSnapin(*window->RootNode());
  SnapinAdded = true;
}

void TMainForm::NewWindow() {
  if (consoleRoot_) OpenNodeWindow(*consoleRoot_);
}

}  // namespace halvorn
