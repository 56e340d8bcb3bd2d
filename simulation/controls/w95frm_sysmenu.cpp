// A TWin95Form's system menu, and the commands that it and the caption's buttons give.
#include "simulation/controls/w95frm.h"

#include "resources/simulation/control_resources.h"

namespace halvorn {

using forms::WindowState;

bool TWin95Form::DialogChar(char character) {
  return character == ' ' && ShowSysMenu();
}

void TWin95Form::BuildSysMenu() {
  const auto add = [&](ControlText text, std::string_view picture = {}, forms::Event click = {}) {
    TVeskMenuItem& item = sysMenu_.AddItem(sys::LoadString(text), {}, std::move(click));
    item.Bitmap = gui::Bitmap::Load(picture);
    return &item;
  };
  restoreItem_ = add(ControlText::Restore, "SYSRESTORE", [this] { SysRestoreClick(); });
  add(ControlText::Move);
  add(ControlText::Size);
  minimizeItem_ = add(ControlText::Minimize, "SYSMINIMIZE", [this] { SysMinimizeClick(); });
  maximizeItem_ = add(ControlText::Maximize, "SYSMAXIMIZE", [this] { SysMaximizeClick(); });
  sysMenu_.AddSeparator();
  add(ControlText::Close, "SYSCLOSE", [this] { SysCloseClick(); })->ShortCut =
      sys::LoadString(ControlText::CloseShortCut);
  sysMenu_.AddSeparator();
  add(ControlText::Next);
}

void TWin95Form::UpdateSysMenuItems() {
  minimizeItem_->SetEnabled(icons_.Has(BorderIcon::Minimize));
  maximizeItem_->SetEnabled(icons_.Has(BorderIcon::Maximize) ||
                            windowState() == WindowState::Minimized);
  restoreItem_->SetEnabled(windowState() == WindowState::Maximized);
}

bool TWin95Form::ShowSysMenu() {
  constexpr int kInset = 3;
  if (!icons_.Has(BorderIcon::SystemMenu)) return false;
  if (!restoreItem_) BuildSysMenu();
  UpdateSysMenuItems();
  sysMenu_.Popup(ToScreen({kInset, CaptionHeight() + kInset}));
  return true;
}

void TWin95Form::SysMinimizeClick() {
  if (HideMainOnMinimize) return topForm()->Hide();
  SetWindowState(WindowState::Minimized);
}

void TWin95Form::SysRestoreClick() {
  SetWindowState(WindowState::Normal);
}

void TWin95Form::SysMaximizeClick() {
  SetWindowState(WindowState::Maximized);
}

void TWin95Form::SysCloseClick() {
  TellFrame(WM_HIDEMDIBUTTONS);
  CloseByUser();
}

}  // namespace halvorn
