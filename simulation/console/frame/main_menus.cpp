// The menus of the frame. The items with which scenarios are authored are disabled or hidden.
#include "simulation/console/frame/main_form.h"

namespace halvorn {
namespace {

// Adds a disabled item with its handler already connected, so that enabling it is enough to make
// it work. The reference returned lets the caller set a check mark or bitmap, or attach a submenu.
TVeskMenuItem& AddDisabled(TVeskMenuPanel& menu, std::string_view caption,
                           std::string_view shortCut = {}, forms::Event click = {}) {
  TVeskMenuItem& item = menu.AddItem(caption, shortCut, std::move(click));
  item.SetEnabled(false);
  return item;
}

}  // namespace

void TMainForm::BuildConsoleMenu() {
  TVeskMenuPanel& menu = consoleMenu_;
  AddDisabled(menu, "&New", "Ctrl+N", [this] { NewConsole(); });
  AddDisabled(menu, "&Open...", "Ctrl+O", [this] { Open(); });
  AddDisabled(menu, "&Save", "Ctrl+S", [this] { Save(); });
  AddDisabled(menu, "Save &As...", {}, [this] { SaveAs(); });
  AddDisabled(menu, "Sen&d To...");
  menu.AddSeparator();
  AddDisabled(menu, "Add/Re&move Snapin...", "Ctrl+M", [this] { AddSnapin(); });
  menu.AddSeparator();
  // The check mark is only shown: neither this item nor the next has a handler to change it.
  AddDisabled(menu, "Status &Bar").Checked = true;
  AddDisabled(menu, "&Toolbar").Checked = true;
  AddDisabled(menu, "Na&vigate");
  menu.AddSeparator();
  menu.AddItem("E&xit", {}, [this] { CloseByUser(); });
}

void TMainForm::BuildWindowMenu() {
  // The shortcut text here is a label. A different key would have to be changed in TakeShortCut as
  // well.
  windowMenu_.AddItem("&New Window", "Ctrl+W", [this] { NewWindow(); });
  AddDisabled(windowMenu_, "&Cascade", {}, [this] { windows_.Cascade(); });
  AddDisabled(windowMenu_, "&Tile Horizontally", {}, [this] { windows_.Tile(); });
  AddDisabled(windowMenu_, "Arrange &Icons", {}, [this] { windows_.ArrangeIcons(); });
}

void TMainForm::BuildHelpMenu() {
  for (const auto* caption : {"Ti&p of the Day...", "&Help on Telvarin", "Help on &PVX"}) {
    AddDisabled(helpMenu_, caption);
  }
  // Both the parent item and the entries below it are disabled.
  TVeskMenuPanel& web = AddDisabled(helpMenu_, "Ostrada on the &Web").CreateSubmenuPanel();
  for (const auto* caption : {"&Snap-in Gallery", "&Product News", "Frequently Asked &Questions",
                              "Send Feedbac&k", "Ostrada &Home page"}) {
    AddDisabled(web, caption);
  }
  helpMenu_.AddSeparator();
  helpMenu_.AddItem("&About Ostrada Managment Console...", {}, [this] { dialogs_.ShowAbout(); });
}

void TMainForm::BuildEditorMenu() {
  editorMenu_.AddItem("Domain name server emulator...", {}, [this] {
    // Tested at the click, not when the menu is built, because the constructor builds the menu
    // before any console exists.
    if (consoleRoot_) dialogs_.EditNameServer(*consoleRoot_);
  });
  editorMenu_.AddItem("File system emulator...", {}, [this] { files_.EditFileSystem(); });
}

// A maximized console window has no caption; its system menu and buttons are on the menu bar.
void TMainForm::BuildMdiControls() {
  // These handlers must be set before the menu below is filled, since its items copy them; copied
  // earlier, they would be empty and the items would do nothing.
  mdiMinimize_.onClick = OnActiveWindow(&TWin95Form::SysMinimizeClick);
  mdiRestore_.onClick = OnActiveWindow(&TWin95Form::SysRestoreClick);
  mdiClose_.onClick = OnActiveWindow(&TWin95Form::SysCloseClick);

  mdiMenu_.AddItem("&Restore", {}, mdiRestore_.onClick).Bitmap = gui::Bitmap::Load("SYSRESTORE");
  AddDisabled(mdiMenu_, "&Move");
  AddDisabled(mdiMenu_, "&Size");
  mdiMenu_.AddItem("Mi&nimize", {}, mdiMinimize_.onClick).Bitmap = gui::Bitmap::Load("SYSMINIMIZE");
  // The icon that opens this menu is shown and hidden along with the minimize, restore and close
  // buttons, so the menu serves a window that is already maximized.
  AddDisabled(mdiMenu_, "Ma&ximize").Bitmap = gui::Bitmap::Load("SYSMAXIMIZE");
  mdiMenu_.AddSeparator();
  mdiMenu_.AddItem("&Close", "Alt-F4", mdiClose_.onClick).Bitmap = gui::Bitmap::Load("SYSCLOSE");
  mdiMenu_.AddSeparator();
  AddDisabled(mdiMenu_, "Nex&t");

  mdiIcon_.SetName("Window menu");
  mdiIcon_.onMouseDown = [this](const forms::MouseEvent&) {
    // The position is worked out at each press, so the menu opens under the icon wherever the
    // frame has been moved.
    mdiMenu_.Popup(mdiIcon_.ToScreen({0, mdiIcon_.size().height}));
  };
  ShowMdiButtons(false);
}

// The active window is looked up when the handler runs, not when it is made, so one handler serves
// whichever window is active at the time and does nothing when there is none.
forms::Event TMainForm::OnActiveWindow(void (TWin95Form::*action)()) {
  return [this, action] {
    if (TNodeForm* window = ActiveWindow()) (window->*action)();
  };
}

// The drawn menus only show their shortcuts, and this is the one whose item is enabled.
bool TMainForm::TakeShortCut(const gui::KeyEvent& event) {
  // The modifiers must equal Control exactly, so Ctrl+Shift+W is not taken. The Idle test keeps
  // the key from opening a window while a modal dialog is up.
  const bool taken = Idle() && event.key == gui::KeyOf('W') &&
                     event.modifiers == gui::Modifiers(gui::Modifier::Control);
  if (taken) NewWindow();
  return taken;
}

}  // namespace halvorn
