#include "platform/forms/panels.h"

#include <QGroupBox>
#include <QStackedLayout>
#include <numeric>

#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

using namespace gui::system_color;

constexpr int kTabHeight = 18;
constexpr int kTabTextMargin = 8;
constexpr int kTabRowWidth = 460;  // tabs that need more are spread over several rows
constexpr int kTabLift = 2;        // by which the selected tab is larger
constexpr int kSheetEdge = 2;
constexpr int kStatusBarHeight = 20;
constexpr int kStatusPanelWidth = 100;

void DrawEdges(gui::Surface& surface, const gui::Rect& r, gui::Color near, gui::Color far) {
  surface.Fill({r.left, r.top, r.right, r.top + 1}, near);
  surface.Fill({r.left, r.top, r.left + 1, r.bottom}, near);
  surface.Fill({r.left, r.bottom - 1, r.right, r.bottom}, far);
  surface.Fill({r.right - 1, r.top, r.right, r.bottom}, far);
}

QStackedLayout& StackOf(const Notebook& notebook) {
  return static_cast<QStackedLayout&>(*notebook.peer().widget->layout());
}

}  // namespace

void DrawBevel(gui::Surface& surface, const gui::Rect& rect, Bevel bevel) {
  if (bevel == Bevel::None) return;
  if (bevel == Bevel::Raised) return DrawEdges(surface, rect, kButtonHighlight, kButtonShadow);
  DrawEdges(surface, rect, kButtonShadow, kButtonHighlight);
  if (bevel == Bevel::Etched) DrawBevel(surface, rect.Grown(-1, -1), Bevel::Raised);
  if (bevel == Bevel::Sunken) DrawEdges(surface, rect.Grown(-1, -1), kWindowFrame, kButtonFace);
}

Panel::Panel(Bevel bevel) : bevel_(bevel) {
  const int frame = frameWidth();
  peer().Make<Hooked<QWidget>>().setContentsMargins(frame, frame, frame, frame);
  peer().naturalGrowth = {true, true};
}

void Panel::SetColor(gui::Color color) {
  color_ = color;
  Invalidate();
}

int Panel::frameWidth() const {
  if (bevel_ == Bevel::None) return 0;
  return bevel_ == Bevel::Lowered || bevel_ == Bevel::Raised ? 1 : 2;
}

void Panel::Paint(gui::Surface& surface) {
  const gui::Rect all = gui::Rect::At({}, size());
  surface.Fill(all, color_);
  DrawBevel(surface, all, bevel_);
}

GroupBox::GroupBox(std::string_view caption) {
  peer().Make<Hooked<QGroupBox>>();
  peer().padding = {8, 5, 8, 7};
  SetCaption(caption);
}

std::string GroupBox::caption() const {
  return FromQt(peer().As<QGroupBox>().title());
}

void GroupBox::SetCaption(std::string_view caption) {
  peer().As<QGroupBox>().setTitle(ToQt(caption));
}

Notebook::Notebook() {
  new QStackedLayout(&peer().Make<Hooked<QWidget>>());
}

void Notebook::AddPage(Item content) {
  Panel& page = Own<Panel>();
  page.SetContent(std::move(content));
  peer().Adopt(page);
  StackOf(*this).addWidget(page.peer().widget);
  peer().naturalGrowth.across |= page.peer().growth().across;
  peer().naturalGrowth.down |= page.peer().growth().down;
  peer().RelayoutParent();
  peer().ArrangeFocus();
}

int Notebook::count() const {
  return StackOf(*this).count();
}

int Notebook::index() const {
  return StackOf(*this).currentIndex();
}

void Notebook::SetIndex(int index) {
  StackOf(*this).setCurrentIndex(index);
}

void Notebook::FocusPage() {
  peer().FocusFirst();
}

TabSet::TabSet() {
  peer().Make<Hooked<QWidget>>().setFocusPolicy(Qt::StrongFocus);
  SetGrowing(true, true);
  SetTabs({});
}

void TabSet::SetTabs(std::vector<std::string> tabs) {
  tabs_ = std::move(tabs);
  widths_.clear();
  const gui::Surface measure = gui::Surface::InMemory();
  for (const std::string& tab : tabs_) {
    widths_.push_back(measure.TextWidth(StripAccelChars(tab)) + 2 * kTabTextMargin);
  }
  for (int row = 0; row < RowCount(); ++row) {
    peer().minimum.rwidth() = std::max(peer().minimum.width(), NaturalRowWidth(row) + 2 * kTabLift);
  }
  const int strip = kTabLift + RowCount() * kTabHeight;
  peer().minimum.rheight() = std::max(peer().minimum.height(), strip + 2 * kSheetEdge);
  peer().widget->setContentsMargins(kSheetEdge, strip + kSheetEdge, kSheetEdge, kSheetEdge);
  index_ = tabs_.empty() ? -1 : 0;
  Invalidate();
}

void TabSet::SetIndex(int index) {
  if (index >= 0 && index < std::ssize(tabs_)) index_ = index;
  Invalidate();
}

void TabSet::Choose(int index) {
  if (index == index_ || index < 0 || index >= std::ssize(tabs_)) return;
  if (onChanging && !onChanging(index)) return;
  SetIndex(index);
  Fire(onChange);
}

int TabSet::RowCount() const {
  return std::reduce(widths_.begin(), widths_.end()) / kTabRowWidth + 1;
}

int TabSet::RowOf(int index) const {
  return index * RowCount() / static_cast<int>(tabs_.size());
}

int TabSet::NaturalRowWidth(int row) const {
  int width = 0;
  for (int i = 0; i < std::ssize(tabs_); ++i) width += RowOf(i) == row ? widths_[i] : 0;
  return width;
}

// Several rows are each stretched to the sheet's width, and that of the selected tab lies lowest.
gui::Rect TabSet::TabRect(int index) const {
  const int rows = RowCount();
  const int row = RowOf(index);
  const int natural = NaturalRowWidth(row);
  const int width = rows == 1 ? natural : size().width - 2 * kTabLift;
  int before = 0;
  for (int i = 0; i < index; ++i) before += RowOf(i) == row ? widths_[i] : 0;
  const int top = kTabLift + (rows - 1 - (row - RowOf(index_) + rows) % rows) * kTabHeight;
  return {kTabLift + before * width / natural, top,
          kTabLift + (before + widths_.at(index)) * width / natural, top + kTabHeight};
}

void TabSet::Paint(gui::Surface& surface) {
  const gui::Rect sheet{0, kTabLift + RowCount() * kTabHeight, size().width, size().height};
  DrawEdges(surface, sheet.Grown(-1, -1), kButtonFace, kButtonShadow);
  DrawEdges(surface, sheet, kButtonHighlight, kWindowFrame);
  for (int i = 0; i < std::ssize(tabs_); ++i) {
    if (i != index_) PaintTab(surface, i);
  }
  if (index_ >= 0) PaintTab(surface, index_);
}

void TabSet::PaintTab(gui::Surface& surface, int index) const {
  gui::Rect r = TabRect(index);
  if (index == index_) r = {r.left - kTabLift, r.top - kTabLift, r.right + kTabLift, r.bottom + 1};
  surface.Fill(r, kButtonFace);
  surface.Fill({r.left, r.top + 2, r.left + 1, r.bottom}, kButtonHighlight);
  surface.Fill(gui::Rect::At({r.left + 1, r.top + 1}, {1, 1}), kButtonHighlight);
  surface.Fill({r.left + 2, r.top, r.right - 2, r.top + 1}, kButtonHighlight);
  surface.Fill(gui::Rect::At({r.right - 2, r.top + 1}, {1, 1}), kWindowFrame);
  surface.Fill({r.right - 2, r.top + 2, r.right - 1, r.bottom}, kButtonShadow);
  surface.Fill({r.right - 1, r.top + 2, r.right, r.bottom}, kWindowFrame);
  using enum gui::TextFormat;
  surface.DrawText({r.left, r.top + 1, r.right, r.bottom}, tabs_[index],
                   {Center, VerticalCenter, SingleLine});
  if (index == index_ && focused()) surface.FocusRect(r.Grown(-3, -3));
}

bool TabSet::TurnPage(const gui::KeyEvent& event) {
  const bool ctrlTab = event.key == gui::Key::Tab && event.modifiers.Has(gui::Modifier::Control);
  if (!ctrlTab || tabs_.empty()) return false;
  Step(event.modifiers.Has(gui::Modifier::Shift) ? -1 : 1);
  return true;
}

void TabSet::Step(int step) {
  const int count = static_cast<int>(tabs_.size());
  SetFocus();
  Choose((index_ + step + count) % count);
}

// Keys that the controls of the sheet do not use come here too.
bool TabSet::KeyDown(const gui::KeyEvent& event) {
  if (TurnPage(event)) return true;
  const int step = focused() ? (event.key == gui::Key::Right) - (event.key == gui::Key::Left) : 0;
  if (step == 0 || tabs_.empty()) return false;
  Step(step);
  return true;
}

void TabSet::MouseDown(const MouseEvent& event) {
  for (int i = 0; i < std::ssize(tabs_); ++i) {
    if (event.button == MouseButton::Left && TabRect(i).Contains(event.at)) return Choose(i);
  }
}

void TabSet::FocusChanged(bool) {
  Invalidate();
}

StatusBar::StatusBar(int panels) : texts_(panels) {
  SetPreferredSize({kStatusPanelWidth * panels, kStatusBarHeight});
  SetHeight(kStatusBarHeight);
  SetGrowing(true, false);
}

void StatusBar::SetText(int panel, std::string_view text) {
  texts_.at(panel) = text;
  Invalidate();
}

void StatusBar::Paint(gui::Surface& surface) {
  constexpr int kGap = 2;
  int right = size().width;
  for (int i = static_cast<int>(texts_.size()) - 1; i >= 0; --i) {
    const gui::Rect panel{i == 0 ? 0 : right - kStatusPanelWidth, kGap, right, size().height};
    DrawBevel(surface, panel, Bevel::Lowered);
    using enum gui::TextFormat;
    surface.DrawText(panel.Grown(-3, -1), texts_[i], {VerticalCenter, SingleLine, NoPrefix});
    right = panel.left - kGap;
  }
}

}  // namespace forms
