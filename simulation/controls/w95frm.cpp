#include "simulation/controls/w95frm.h"

#include "resources/simulation/control_resources.h"

namespace halvorn {
namespace {

using forms::BorderStyle;
using forms::WindowState;
using Part = TWin95Form::Part;

constexpr int kCaptionHeight = 20;
constexpr int kFrameWidth = 4;
constexpr int kDialogFrameWidth = 5;
constexpr int kCornerReach = 16;  // along an edge, within which both edges are sized
constexpr int kTitleIndent = 25;
constexpr gui::Size kButtonSize{16, 14};
constexpr gui::Size kLeastSize{2 * kCaptionHeight + kCaptionHeight - 1 + 2 * kButtonSize.width,
                               2 * kFrameWidth + kCaptionHeight - 1};

const gui::Font& CaptionFont() {
  static const gui::Font font{
      .height = 6 - kCaptionHeight, .weight = gui::Font::kBold, .family = gui::FontFamily::Swiss};
  return font;
}

}  // namespace

TWin95Form::TWin95Form(std::string_view caption, BorderStyle border) : Form(caption, border) {
  TWin95Form::SetBorderStyle(border);
}

void TWin95Form::SetBorderStyle(BorderStyle border) {
  using enum BorderIcon;
  icons_ =
      border == BorderStyle::Sizeable ? BorderIcons{SystemMenu, Minimize, Maximize} : SystemMenu;
  Form::SetBorderStyle(border);
  UpdateFrame();
}

void TWin95Form::SetBorderIcons(BorderIcons icons) {
  icons_ = icons;
  Invalidate();
}

int TWin95Form::CaptionHeight() const {
  const bool fillsFrame = mdiClient() && windowState() == WindowState::Maximized;
  return fillsFrame || borderStyle() == BorderStyle::None ? 0 : kCaptionHeight;
}

int TWin95Form::FrameWidth() const {
  if (CaptionHeight() == 0) return 0;
  return borderStyle() == BorderStyle::Dialog ? kDialogFrameWidth : kFrameWidth;
}

void TWin95Form::UpdateFrame() {
  SetOwnFrame(FrameWidth(), FrameWidth() + CaptionHeight(), FrameWidth(), FrameWidth());
}

int TWin95Form::WidthForCaption() const {
  gui::Surface measure = gui::Surface::InMemory();
  measure.font = CaptionFont();
  return kTitleIndent + measure.TextWidth(caption()) + 2 * (kCaptionHeight + FrameWidth());
}

gui::Rect TWin95Form::PartRect(Part part) const {
  if (CaptionHeight() == 0) return {};
  const int frame = FrameWidth();
  const gui::Rect bar{frame, frame, size().width - frame, frame + kCaptionHeight};
  const auto button = [&](int slot, int gaps) {
    return gui::Rect::At({bar.right - slot * kButtonSize.width - gaps, bar.top + 2}, kButtonSize);
  };
  const auto ifHas = [&](BorderIcon icon, gui::Rect rect) {
    return icons_.Has(icon) ? rect : gui::Rect{};
  };
  switch (part) {
    case Part::Caption: return bar;
    case Part::SystemBox:
      return ifHas(BorderIcon::SystemMenu,
                   gui::Rect::At(bar.topLeft(), {kCaptionHeight - 1, kCaptionHeight - 1}));
    case Part::Minimize:
      return ifHas(BorderIcon::Minimize, button(icons_.Has(BorderIcon::Maximize) ? 3 : 2, 4));
    case Part::Maximize: return ifHas(BorderIcon::Maximize, button(2, 4));
    case Part::Close: return button(1, 2);
    default: return {};
  }
}

Part TWin95Form::HitTest(gui::Point at) const {
  for (Part part : {Part::SystemBox, Part::Minimize, Part::Maximize, Part::Close, Part::Caption}) {
    if (PartRect(part).Contains(at)) return part;
  }
  return Part::None;
}

TWin95Form::Edges TWin95Form::EdgesAt(gui::Point at) const {
  const gui::Rect all = gui::Rect::At({}, size());
  const bool onFrame = all.Contains(at) && !all.Grown(-FrameWidth(), -FrameWidth()).Contains(at);
  if (!onFrame || borderStyle() != BorderStyle::Sizeable || windowState() != WindowState::Normal)
    return {};
  const bool left = at.x < kCornerReach;
  const bool bottom = at.y >= all.bottom - kCornerReach;
  return {left, !bottom && at.y < kCornerReach, !left && at.x >= all.right - kCornerReach, bottom};
}

void TWin95Form::MouseDown(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  const Part part = HitTest(event.at);
  if (event.doubleClick && (part == Part::Caption || part == Part::SystemBox))
    return DoubleClick(part);
  if (part == Part::SystemBox) {
    // The menu that a second click has just closed is not opened again.
    sysMenuShown_ = !sysMenuShown_ && ShowSysMenu();
  } else if (part == Part::Caption) {
    if (windowState() == WindowState::Normal)
      drag_ = {{true, true, true, true}, event.screen, bounds()};
  } else if (part != Part::None) {
    tracked_ = part;
    trackedInside_ = true;
    Invalidate();
  } else if (EdgesAt(event.at).any()) {
    drag_ = {EdgesAt(event.at), event.screen, bounds()};
  }
}

void TWin95Form::MouseMove(const forms::MouseEvent& event) {
  if (drag_) return DragTo(event.screen);
  if (tracked_ != Part::None) {
    trackedInside_ = PartRect(tracked_).Contains(event.at);
    return Invalidate();
  }
  if (HitTest(event.at) != Part::SystemBox) sysMenuShown_ = false;

  using enum forms::Cursor;
  const Edges edges = EdgesAt(event.at);
  const bool across = edges.left || edges.right;
  const bool upDown = edges.top || edges.bottom;
  const forms::Cursor corner = edges.left == edges.top ? SizeFalling : SizeRising;
  SetCursor(across && upDown ? corner : across ? SizeAcross : upDown ? SizeUpDown : Arrow);
}

void TWin95Form::MouseUp(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left) return;
  drag_.reset();
  const Part part = std::exchange(tracked_, Part::None);
  Invalidate();
  if (!PartRect(part).Contains(event.at)) return;
  if (part == Part::Close) SysCloseClick();
  if (part == Part::Maximize) ToggleMaximized();
  if (part == Part::Minimize) {
    windowState() == WindowState::Minimized ? SysRestoreClick() : SysMinimizeClick();
  }
}

void TWin95Form::MouseLeave() {
  sysMenuShown_ = false;
}

void TWin95Form::DragTo(gui::Point screen) {
  // A child's caption must stay where it can be taken hold of again.
  if (mdiClient()) {
    const gui::Rect room = mdiClient()->screenBounds().Grown(-kFrameWidth, -kFrameWidth);
    screen = {std::max(room.left, std::min(screen.x, room.right)),
              std::max(room.top, std::min(screen.y, room.bottom))};
  }
  const gui::Point by = screen - drag_->start;
  const Edges edges = drag_->edges;
  gui::Rect r = drag_->bounds;
  if (edges.left && edges.right) return SetBounds(r.Moved(by));

  const gui::Size least{std::max(kLeastSize.width, leastSize().width),
                        std::max(kLeastSize.height, leastSize().height)};
  if (edges.left) r.left = std::min(r.left + by.x, r.right - least.width);
  if (edges.right) r.right = std::max(r.right + by.x, r.left + least.width);
  if (edges.top) r.top = std::min(r.top + by.y, r.bottom - least.height);
  if (edges.bottom) r.bottom = std::max(r.bottom + by.y, r.top + least.height);
  SetBounds(r);
}

void TWin95Form::DoubleClick(Part part) {
  if (part == Part::SystemBox) return SysCloseClick();
  if (windowState() != WindowState::Normal) return SysRestoreClick();
  if (icons_.Has(BorderIcon::Maximize)) SysMaximizeClick();
}

void TWin95Form::ToggleMaximized() {
  windowState() == WindowState::Maximized ? SysRestoreClick() : SysMaximizeClick();
}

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
  restoreItem_->SetEnabled(windowState() != WindowState::Normal);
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

void TWin95Form::CloseByUser() {
  ExternalCall = false;
  Close();
}

void TWin95Form::CloseRequested() {
  CloseByUser();
}

bool TWin95Form::CloseQuery() {
  bool canClose = true;
  forms::Fire(OnQueryClose, std::exchange(ExternalCall, true), canClose);
  return canClose;
}

void TWin95Form::Perform(gui::MessageId message) {
  if (message == WM_HIDEFORM) Hide();
}

void TWin95Form::TellFrame(gui::MessageId message) {
  if (mdiClient() && topForm() != this) topForm()->Perform(message);
}

void TWin95Form::WindowStateChanged() {
  UpdateFrame();
  TellFrame(windowState() == WindowState::Maximized ? WM_SHOWMDIBUTTONS : WM_HIDEMDIBUTTONS);
}

void TWin95Form::VisibleChanged() {
  if (visible()) return;
  sysMenu_.SetVisible(false);
  drag_.reset();
  if (windowState() == WindowState::Maximized) TellFrame(WM_HIDEMDIBUTTONS);
}

void TWin95Form::Paint(gui::Surface& surface) {
  if (CaptionHeight() == 0) return;
  PaintFrame(surface);
  PaintCaption(surface);
}

// The silver band between these lines is the form's own background.
void TWin95Form::PaintFrame(gui::Surface& surface) const {
  const auto [w, h] = size();
  surface.Fill({w - 2, 1, w - 1, h - 1}, gui::kGray);
  surface.Fill({1, h - 2, w - 1, h - 1}, gui::kGray);
  surface.Fill({w - 1, 0, w, h}, gui::kBlack);
  surface.Fill({0, h - 1, w, h}, gui::kBlack);
  surface.Fill({1, 1, 2, h - 3}, gui::kWhite);
  surface.Fill({1, 1, w - 3, 2}, gui::kWhite);
}

void TWin95Form::PaintCaption(gui::Surface& surface) const {
  gui::Rect bar = PartRect(Part::Caption);
  --bar.bottom;  // a line of the background parts it from the client area
  surface.Fill(bar, gui::system_color::kActiveCaption);

  int titleEnd = bar.right;
  const bool isIcon = windowState() == WindowState::Minimized;
  const std::pair<Part, std::string> buttons[] = {
      {Part::Minimize, isIcon ? "MAXED" : "MIN"},
      {Part::Maximize, windowState() == WindowState::Maximized ? "MAXED" : "MAXIM"},
      {Part::Close, "CLOSE"}};
  for (const auto& [part, picture] : buttons) {
    const gui::Rect rect = PartRect(part);
    if (rect.empty()) continue;
    const bool pushed = part == tracked_ && trackedInside_;
    surface.DrawBitmap(gui::Bitmap::Load(pushed ? picture + "PUSHED" : picture), rect.topLeft());
    titleEnd = std::min(titleEnd, rect.left - 2);
  }
  if (icons_.Has(BorderIcon::SystemMenu)) {
    surface.DrawBitmap(gui::Bitmap::Load("SYSTEM"), bar.topLeft() + gui::Point{2, 1});
  }

  surface.font = CaptionFont();
  surface.textColor = gui::system_color::kCaptionText;
  using enum gui::TextFormat;
  surface.DrawText({bar.left + kTitleIndent, bar.top, titleEnd, bar.bottom}, caption(),
                   {VerticalCenter, SingleLine, NoPrefix});
}

}  // namespace halvorn
