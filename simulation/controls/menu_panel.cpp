// Drop-down menus, and the master that closes them.
#include <algorithm>

#include "platform/gui/application.h"
#include "simulation/controls/veskmenus.h"

namespace halvorn {
namespace {

constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kBevelWidth = 2;
// The entries fill the panel inside its bevel; below them one row is left over.
constexpr int kEntryInset = 2 * kBevelWidth;
constexpr int kHeightOverEntries = kEntryInset + 1;

class Separator : public forms::PaintBox {
 protected:
  void Paint(gui::Surface& surface) override {
    constexpr int kBorder = 3;
    forms::DrawBevel(surface, gui::Rect::At({}, size()).Grown(-kBorder, -kBorder),
                     forms::Bevel::Lowered);
  }
};

TVeskMenuItem* AsItem(forms::Control* control) {
  return dynamic_cast<TVeskMenuItem*>(control);
}

}  // namespace

// The master watches from before any menu can open, so that it sees the click that opens one.
TVeskMenuPanel::TVeskMenuPanel() {
  TVeskMenuMaster::Instance();
}
TVeskMenuPanel::~TVeskMenuPanel() = default;

TVeskMenuItem& TVeskMenuPanel::AddItem(std::string_view caption, std::string_view shortCut,
                                       forms::Event click) {
  auto made = std::make_unique<TVeskMenuItem>();
  TVeskMenuItem& item = *made;
  item.Caption = std::string(caption);
  item.ShortCut = std::string(shortCut);
  item.GroupIndex = 1;
  item.Options = {boPopupMark, boDrawAsMenuItem, boAutoPopupMenu};
  item.Alignment = gui::HorizontalAlign::Left;
  item.Layout = blBitmapLeft;
  item.OnClick = std::move(click);
  entries_.push_back(std::move(made));
  AdjustSize();
  return item;
}

void TVeskMenuPanel::AddSeparator() {
  entries_.push_back(std::make_unique<Separator>());
  AdjustSize();
}

void TVeskMenuPanel::Clear() {
  CloseMenuChain(visible() ? this : nullptr);
  SetVisible(false);
  std::exchange(entries_, {});
  openSubmenu_ = nullptr;
}

std::vector<TVeskMenuItem*> TVeskMenuPanel::items() const {
  std::vector<TVeskMenuItem*> all;
  for (const auto& entry : entries_) {
    if (TVeskMenuItem* item = AsItem(entry.get())) all.push_back(item);
  }
  return all;
}

void TVeskMenuPanel::AdjustSize() {
  int width = kEntryInset;
  for (const TVeskMenuItem* item : items()) {
    if (item->visible()) width = std::max(width, item->GetMenuWidth());
  }
  int height = 0;
  for (const auto& entry : entries_) {
    const gui::Size size{width - kEntryInset, AsItem(entry.get()) ? kItemHeight : kSeparatorHeight};
    entry->PlaceIn(*this, gui::Rect::At({kBevelWidth, kBevelWidth + height}, size));
    if (entry->visible()) height += size.height;
  }
  menuSize_ = {width, height + kHeightOverEntries};
}

void TVeskMenuPanel::Popup(gui::Point at, forms::Control* owner) {
  if (entries_.empty()) return;
  AdjustSize();
  const gui::Size screen = gui::ScreenSize();
  at = {std::max(0, std::min(at.x, screen.width - menuSize_.width)),
        std::max(0, std::min(at.y, screen.height - menuSize_.height))};
  popupOwner_ = owner;
  if (auto* outer = dynamic_cast<TVeskMenuPanel*>(owner)) outer->openSubmenu_ = this;
  TVeskMenuMaster::Instance().SetOpenMenu(this);
  ShowAt(gui::Rect::At(at, menuSize_));
  forms::CancelCapture();
}

void TVeskMenuPanel::SetVisible(bool visible) {
  if (!visible && openSubmenu_) openSubmenu_->SetVisible(false);
  PopupWindow::SetVisible(visible);
}

bool TVeskMenuPanel::PtInMenuChain(gui::Point screen) const {
  if (!visible()) return false;
  const auto holds = [&](const TVeskMenuPanel* menu) {
    return menu && menu->PtInMenuChain(screen);
  };
  return screenBounds().Contains(screen) || holds(openSubmenu_) ||
         std::ranges::any_of(items(), [&](auto* item) { return holds(*item->DropDownMenu); });
}

void TVeskMenuPanel::Paint(gui::Surface& surface) {
  const gui::Rect all = gui::Rect::At({}, size());
  surface.Fill(all, gui::system_color::kButtonFace);
  for (int i = 0; i < kBevelWidth; ++i)
    forms::DrawBevel(surface, all.Grown(-i, -i), forms::Bevel::Raised);
  surface.Fill({all.right - 1, 0, all.right, all.bottom}, gui::kBlack);
  surface.Fill({0, all.bottom - 1, all.right, all.bottom}, gui::kBlack);
}

TVeskMenuMaster& TVeskMenuMaster::Instance() {
  static TVeskMenuMaster master;
  return master;
}

TVeskMenuMaster::TVeskMenuMaster() {
  hook_.onKeyDown = [this](const gui::KeyEvent& event) {
    if (event.key != gui::Key::Escape) return false;
    // The key that closes a menu must not also cancel the dialog beneath it.
    const bool wasOpen = openMenu_ && openMenu_->visible();
    SetOpenMenu(nullptr);
    return wasOpen;
  };
  hook_.onMouseDown = [this](gui::Point screen) {
    lastPress_ = screen;
    if (!openMenu_ || openMenu_->PtInMenuChain(screen)) return;
    // A top item closes its own menu; were that done here, the click would open it again.
    const forms::Control* owner = openMenu_->popupOwner();
    if (!owner || !owner->screenBounds().Contains(screen)) SetOpenMenu(nullptr);
  };
  hook_.onDeactivate = [this] { SetOpenMenu(nullptr); };
}

void TVeskMenuMaster::SetOpenMenu(TVeskMenuPanel* menu) {
  TVeskMenuItem* newOwner = menu ? AsItem(menu->popupOwner()) : nullptr;
  if (menu && menu->popupOwner() && !newOwner) return;
  TVeskMenuPanel* earlier = std::exchange(openMenu_, menu);
  if (!earlier || earlier == menu) return;
  earlier->SetVisible(false);
  TVeskMenuItem* oldOwner = AsItem(earlier->popupOwner());
  const bool sameBar = oldOwner && newOwner && oldOwner->parent() == newOwner->parent() &&
                       *oldOwner->GroupIndex == *newOwner->GroupIndex;
  if (oldOwner && !sameBar) CloseGroupMenus(*oldOwner);
}

void CloseMenuChain(forms::Control* control) {
  while (auto* menu = dynamic_cast<TVeskMenuPanel*>(control)) {
    menu->SetVisible(false);
    control = menu->popupOwner();
  }
  if (TVeskMenuItem* item = AsItem(control)) CloseGroupMenus(*item);
}

}  // namespace halvorn
