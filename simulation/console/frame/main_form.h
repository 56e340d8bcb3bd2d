// The frame window, which owns the console tree and the console windows on it.
#pragma once

#include <memory>
#include <string>

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/frame/node_form.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// The user cannot close it, only hide it. A close from elsewhere ends the program.
class TMainForm : public TWin95Form {
 public:
  TMainForm(ConsoleDialogs& dialogs, FileDialogs& files);

  // Null until a file has been loaded.
  TConsoleRootNode* ConsoleRoot() const { return consoleRoot_.get(); }
  // Whether no modal dialog is open. Only then may the trees be replaced.
  bool Idle() const { return !forms::IsModalOpen(); }

  // Throws when the file is damaged. Each tree is replaced only by one that has been read in full,
  // but a new console never keeps the file system of the old one.
  void LoadSimFile(const std::string& path);
  void SaveSimFile(const std::string& path);

  void Perform(gui::MessageId message) override;

 private:
  void Arrange();
  void BuildConsoleMenu();
  void BuildWindowMenu();
  void BuildHelpMenu();
  void BuildEditorMenu();
  void BuildMdiControls();
  bool TakeShortCut(const gui::KeyEvent& event);
  void FrameQueryClose(bool externalCall, bool& canClose);

  void SetConsoleRoot(std::unique_ptr<TConsoleRootNode> root);
  void OpenNodeWindow(TConsoleNode& node);
  TNodeForm* ActiveWindow() const;
  void ExpandActiveTree();
  void ShowMdiButtons(bool visible);
  // A handler that acts on the active console window, if there is one.
  forms::Event OnActiveWindow(void (TWin95Form::*action)());

  void NewConsole();
  void Open();
  void Save();
  void SaveAs();
  void AddSnapin();
  void NewWindow();

  ConsoleDialogs& dialogs_;
  FileDialogs& files_;
  std::unique_ptr<TConsoleRootNode> consoleRoot_;
  std::string SimFileName;
  bool SnapinAdded = false;

  TVeskMenuPanel consoleMenu_;
  TVeskMenuPanel windowMenu_;
  TVeskMenuPanel helpMenu_;
  TVeskMenuPanel editorMenu_;
  TVeskMenuPanel mdiMenu_;

  forms::Panel menuBar_;
  forms::Image mdiIcon_{gui::Bitmap::Load("SYSTEM")};
  TVeskMenuItem console_{"&Console", consoleMenu_};
  TVeskMenuItem window_{"&Window", windowMenu_};
  TVeskMenuItem help_{"&Help", helpMenu_};
  TVeskMenuItem editor_{"Editor", editorMenu_};
  forms::ToolButton mdiMinimize_{"MIN", "Minimize"};
  forms::ToolButton mdiRestore_{"MAXED", "Restore"};
  forms::ToolButton mdiClose_{"CLOSE", "Close"};

  forms::Panel toolBar_{forms::Bevel::Etched};
  forms::ToolButton new_{"New", "Create a new console", [this] { NewConsole(); }};
  forms::ToolButton open_{"Open", "Open an existing console", [this] { Open(); }};
  forms::ToolButton save_{"Save", "Save the current console", [this] { Save(); }};
  forms::ToolButton newWindow_{"NewWindow", "New Window", [this] { NewWindow(); }};
  forms::ToolButton about_{"About", "About", [this] { dialogs_.ShowAbout(); }};

  forms::MdiClient windows_;
  forms::StatusBar statusBar_;
  forms::InputHook shortCuts_;
};

}  // namespace halvorn
