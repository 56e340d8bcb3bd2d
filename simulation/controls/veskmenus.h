// The drawn menus. A menu bar is a row of top items in one container:
//
//   TVeskMenuPanel windowMenu_;
//   TVeskMenuItem window_{"&Window", windowMenu_};
//   windowMenu_.AddItem("&New Window", "Ctrl+W", [this] { NewWindow(); });
//   bar_.SetContent(Row(console_, window_).Spacing(0));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/system/flags.h"
#include "simulation/controls/property.h"

namespace halvorn {

class TVeskMenuPanel;

enum TVeskMenuItemLayout { blBitmapTop, blBitmapBottom, blBitmapLeft, blBitmapRight };
enum TVeskMenuItemOption : uint8_t {
  boMonoDisplay = 1,
  boIconOnly = 2,
  boPopupMark = 4,
  boShowBevel = 8,
  boDrawAsMenuItem = 16,
  boAutoPopupMenu = 32,
};
using TVeskMenuItemOptions = sys::Flags<TVeskMenuItemOption>;
enum TVeskMenuItemShadingType { stLight, stMedium, stDark };
enum TBevelStyle { bsLowered, bsRaised };

// A flat button: an entry of a menu, a top item of a menu bar, or a button of its own.
class TVeskMenuItem : public forms::PaintBox {
 public:
  TVeskMenuItem();
  // A top item, as wide as its caption.
  TVeskMenuItem(std::string_view caption, TVeskMenuPanel& menu);
  ~TVeskMenuItem() override;

  std::string caption() const override { return Caption; }
  // Makes an empty menu, which the item owns, its DropDownMenu.
  TVeskMenuPanel& CreateSubmenuPanel();
  int GetMenuWidth() const;

  Property<std::string> Caption{{}, [this] { CaptionChanged(); }};
  Property<std::string> ShortCut{{}, [this] { ResizeMenu(); }};
  Property<bool> Checked{false, [this] { LoadCheckedImage(); }};
  Property<std::string> CheckedImageName{"CHECKED", [this] {
                                           if (Checked) LoadCheckedImage();
                                         }};
  Property<gui::Bitmap> Bitmap{{}, [this] { ShadeBitmap(); }};
  Property<gui::Bitmap> NoFocusBitmap{this, {}};
  Property<gui::Bitmap> DisabledBitmap{this, {}};
  Property<forms::Ref<TVeskMenuPanel>> DropDownMenu{this, {}};
  Property<int> GroupIndex{0, [this] { DownChanged(); }};
  Property<bool> Down{false, [this] { DownChanged(); }};
  Property<bool> AllowAllUp{false, [this] { ShareAllowAllUp(); }};
  Property<TVeskMenuItemOptions> Options{{boMonoDisplay, boPopupMark, boShowBevel},
                                         [this] { OptionsChanged(); }};
  Property<gui::HorizontalAlign> Alignment{this, gui::HorizontalAlign::Center};
  Property<TVeskMenuItemLayout> Layout{this, blBitmapTop};
  Property<TBevelStyle> BevelStyle{this, bsRaised};
  Property<TVeskMenuItemShadingType> ShadingType{stMedium, [this] { ShadeBitmap(); }};
  Property<bool> ShowDownPattern{this, true};
  Property<gui::Color> UnselectedFontColor{this, gui::system_color::kWindowText};
  Property<bool> WordWrap{this, false};
  bool ReactAsMenu = true;  // of a top item: its bar is in menu mode
  bool IsTopMenu = false;

  forms::Event OnClick;
  forms::Event OnEnter;
  forms::Event OnExit;

 protected:
  void Paint(gui::Surface& surface) override;
  bool DialogChar(char character) override;
  void MouseDown(const forms::MouseEvent& event) override;
  void MouseMove(const forms::MouseEvent& event) override;
  void MouseUp(const forms::MouseEvent& event) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void EnabledChanged() override;

 private:
  friend void CloseGroupMenus(TVeskMenuItem& item);
  class Painter;

  // The items of the same parent and GroupIndex, this one included.
  std::vector<TVeskMenuItem*> Group();
  void Press();
  void BringFormToFront();
  void Release();
  void EnterMenuMode();
  void DropDown();
  void SetHot(bool hot);
  void SetOption(TVeskMenuItemOption option, bool on);
  void CaptionChanged();
  void ResizeMenu();
  void LoadCheckedImage();
  void ShadeBitmap();
  void DownChanged();
  void ShareAllowAllUp();
  void OptionsChanged();

  std::unique_ptr<TVeskMenuPanel> submenu_;
  gui::Bitmap greyImage_;
  bool hot_ = false;
  bool pressed_ = false;
  bool downHere_ = false;  // the left button went down on the item
};

// A drop-down menu. An item's OnClick may clear or destroy the menu that holds it.
class TVeskMenuPanel : public forms::PopupWindow {
 public:
  TVeskMenuPanel();
  ~TVeskMenuPanel() override;

  TVeskMenuItem& AddItem(std::string_view caption, std::string_view shortCut = {},
                         forms::Event click = {});
  void AddSeparator();
  void Clear();
  // Without the separators.
  std::vector<TVeskMenuItem*> items() const;

  // At a point of the screen. A context menu has no owner.
  void Popup(gui::Point at, forms::Control* owner = nullptr);
  void SetVisible(bool visible) override;
  void AdjustSize();
  forms::Control* popupOwner() const { return popupOwner_; }
  bool PtInMenuChain(gui::Point screen) const;

 protected:
  void Paint(gui::Surface& surface) override;

 private:
  std::vector<std::unique_ptr<forms::Control>> entries_;
  forms::Ref<TVeskMenuPanel> openSubmenu_;
  forms::Ref<forms::Control> popupOwner_;
  gui::Size menuSize_;
};

// Closes the open menus on Esc, on a click outside them, and when the user leaves the program.
class TVeskMenuMaster {
 public:
  // The pointer and the keyboard are the program's, and so is the one menu that may be open.
  static TVeskMenuMaster& Instance();

  void SetOpenMenu(TVeskMenuPanel* menu);
  // On the screen, where a mouse button last went down.
  gui::Point lastPress() const { return lastPress_; }

 private:
  TVeskMenuMaster();

  forms::Ref<TVeskMenuPanel> openMenu_;
  gui::Point lastPress_;
  forms::InputHook hook_;
};

// Closes the menu and those from which it was opened.
void CloseMenuChain(forms::Control* control);
// Closes the menus of the item's bar, which leaves menu mode.
void CloseGroupMenus(TVeskMenuItem& item);

}  // namespace halvorn
