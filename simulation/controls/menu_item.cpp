// How a menu item answers the mouse and the keys.
#include "simulation/controls/veskmenus.h"

namespace halvorn {
namespace {

constexpr gui::Size kFirstSize{50, 40};
constexpr int kTopItemMargin = 7;
constexpr int kTopItemHeight = 20;
constexpr gui::Point kSubmenuOffset{-4, -2};  // from the item's top right corner

}  // namespace

TVeskMenuItem::TVeskMenuItem() {
  SetPreferredSize(kFirstSize);
}

TVeskMenuItem::TVeskMenuItem(std::string_view caption, TVeskMenuPanel& menu) {
  IsTopMenu = true;
  ReactAsMenu = false;
  GroupIndex = 1;
  Options = boShowBevel;
  DropDownMenu = &menu;
  Caption = std::string(caption);
}

TVeskMenuItem::~TVeskMenuItem() = default;

TVeskMenuPanel& TVeskMenuItem::CreateSubmenuPanel() {
  submenu_ = std::make_unique<TVeskMenuPanel>();
  DropDownMenu = submenu_.get();
  return *submenu_;
}

int TVeskMenuItem::GetMenuWidth() const {
  using enum gui::TextFormat;
  const std::string line = *Caption + "WWWWWWWW" + *ShortCut;
  return gui::Surface::InMemory().MeasureText(line, 0, {SingleLine, ExpandTabs}).width;
}

std::vector<TVeskMenuItem*> TVeskMenuItem::Group() {
  if (!parent()) return {this};
  std::vector<TVeskMenuItem*> group;
  for (forms::Control* sibling : parent()->controls()) {
    auto* item = dynamic_cast<TVeskMenuItem*>(sibling);
    if (item && *item->GroupIndex == *GroupIndex) group.push_back(item);
  }
  return group;
}

void CloseGroupMenus(TVeskMenuItem& item) {
  for (TVeskMenuItem* member : item.Group()) {
    if (!member->IsTopMenu) continue;
    if (TVeskMenuPanel* menu = *member->DropDownMenu) menu->SetVisible(false);
    member->SetOption(boAutoPopupMenu, false);
    member->BevelStyle = bsRaised;
    member->ReactAsMenu = false;
  }
}

void TVeskMenuItem::MouseDown(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  downHere_ = true;
  BringFormToFront();
  if (!enabled()) return;
  hot_ = true;
  Press();
}

// The item has the mouse while it is pressed, and so is not told of its leaving.
void TVeskMenuItem::MouseMove(const forms::MouseEvent& event) {
  SetHot(gui::Rect::At({}, size()).Contains(event.at));
}

void TVeskMenuItem::MouseUp(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  // A menu that the click opened under the pointer, as one that had to move up to fit on the
  // screen, waits for the pointer to move or for a click of its own.
  const bool openedHere =
      !std::exchange(downHere_, false) && event.screen == TVeskMenuMaster::Instance().lastPress();
  if (enabled() && !openedHere) Release();
}

void TVeskMenuItem::MouseEnter() {
  const forms::Ref<TVeskMenuItem> self = this;
  SetHot(true);
  forms::Fire(OnEnter);
  if (!self) return;
  if (ReactAsMenu && GroupIndex != 0) {
    for (TVeskMenuItem* other : Group()) {
      TVeskMenuPanel* menu = *other->DropDownMenu;
      if (menu && other != this) menu->SetVisible(false);
    }
  }
  if (enabled() && Options->Has(boAutoPopupMenu)) DropDown();
}

void TVeskMenuItem::MouseLeave() {
  SetHot(false);
  forms::Fire(OnExit);
}

bool TVeskMenuItem::DialogChar(char character) {
  if (ReactAsMenu || !forms::IsAccel(character, *Caption)) return false;
  const forms::Ref<TVeskMenuItem> self = this;
  const bool wasHot = std::exchange(hot_, true);
  Press();
  Release();
  if (self) SetHot(wasHot);
  return true;
}

// Of a form in another's shadow, the press is also a click that brings it forward.
void TVeskMenuItem::BringFormToFront() {
  forms::Form* owner = form();
  if (!owner) return;
  forms::MdiClient* client = owner->mdiClient();
  const bool active = client ? client->active() == owner : forms::ActiveForm() == owner;
  if (!active) owner->Show();
}

void TVeskMenuItem::EnabledChanged() {
  pressed_ = hot_ = false;
  if (GroupIndex == 0) Down = false;
}

void TVeskMenuItem::Press() {
  Invalidate();
  pressed_ = !ReactAsMenu && !IsTopMenu && !*DropDownMenu;
  if (IsTopMenu) {
    if (ReactAsMenu && *BevelStyle == bsLowered && Options->Has(boAutoPopupMenu)) {
      return CloseGroupMenus(*this);
    }
    EnterMenuMode();
  }
  DropDown();
}

void TVeskMenuItem::Release() {
  const bool wasPressed = std::exchange(pressed_, false);
  Invalidate();
  if (!hot_) return;
  if (wasPressed && GroupIndex != 0 && (!Down || AllowAllUp)) Down = !Down;
  if (*DropDownMenu || !(wasPressed || ReactAsMenu)) return;
  CloseMenuChain(IsTopMenu ? this : parent());
  forms::Fire(OnClick);
}

void TVeskMenuItem::EnterMenuMode() {
  for (TVeskMenuItem* member : Group()) {
    if (!member->IsTopMenu) continue;
    member->ReactAsMenu = true;
    member->BevelStyle = bsLowered;
    member->SetOption(boAutoPopupMenu, true);
  }
}

void TVeskMenuItem::DropDown() {
  TVeskMenuPanel* menu = *DropDownMenu;
  if (!menu) return;
  if (ReactAsMenu && !IsTopMenu) {
    menu->Popup(ToScreen(gui::Point{size().width, 0} + kSubmenuOffset), parent());
  } else {
    menu->Popup(ToScreen({0, size().height}), IsTopMenu ? this : nullptr);
  }
}

void TVeskMenuItem::SetHot(bool hot) {
  if (std::exchange(hot_, hot) != hot) Invalidate();
}

void TVeskMenuItem::SetOption(TVeskMenuItemOption option, bool on) {
  TVeskMenuItemOptions options = Options;
  options.Set(option, on);
  Options = options;
}

void TVeskMenuItem::CaptionChanged() {
  const std::string plain = forms::StripAccelChars(*Caption);
  if (Options->Has(boIconOnly)) return SetHint(plain);
  if (IsTopMenu) {
    SetPreferredSize(
        {gui::Surface::InMemory().TextWidth(plain) + 2 * kTopItemMargin, kTopItemHeight});
  }
  ResizeMenu();
}

void TVeskMenuItem::ResizeMenu() {
  if (auto* menu = dynamic_cast<TVeskMenuPanel*>(parent())) menu->AdjustSize();
  Invalidate();
}

void TVeskMenuItem::LoadCheckedImage() {
  Bitmap = Checked ? gui::Bitmap::Load(*CheckedImageName) : gui::Bitmap();
}

void TVeskMenuItem::DownChanged() {
  if (GroupIndex == 0) Down = false;
  if (Down) {
    for (TVeskMenuItem* other : Group()) {
      if (other != this) other->Down = false;
    }
  }
  Invalidate();
}

void TVeskMenuItem::ShareAllowAllUp() {
  for (TVeskMenuItem* member : Group()) member->AllowAllUp = *AllowAllUp;
}

void TVeskMenuItem::OptionsChanged() {
  const std::string plain = forms::StripAccelChars(*Caption);
  const bool iconOnly = Options->Has(boIconOnly);
  if (hint() == (iconOnly ? "" : plain)) SetHint(iconOnly ? plain : "");
  Invalidate();
}

}  // namespace halvorn
