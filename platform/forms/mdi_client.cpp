// The child windows of a frame form.
#include <algorithm>
#include <ranges>

#include "platform/forms/form.h"
#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

constexpr gui::Size kIconSize{160, 28};
constexpr gui::Size kLeastChildSize{320, 200};
constexpr int kCascadeStep = 24;
constexpr int kCascadeSteps = 5;

void Place(Form& child, const gui::Rect& bounds) {
  child.peer().widget->setGeometry(ToQt(bounds));
}

}  // namespace

MdiClient::MdiClient() : Panel(Bevel::Sunken) {
  SetColor(gui::kGray);
  // Keeps the children off the bevel.
  peer().client = new QWidget(peer().widget);
}

MdiClient::~MdiClient() {
  // A child's destructor may still ask for its siblings.
  std::exchange(children_, {});
  FreeClosed();
}

std::vector<Form*> MdiClient::children() const {
  std::vector<Form*> open;
  for (const auto& child : children_ | std::views::reverse) open.push_back(child.get());
  return open;
}

Form* MdiClient::active() const {
  return children_.empty() ? nullptr : children_.back().get();
}

void MdiClient::Adopt(std::shared_ptr<Form> child) {
  Form& form = *child;
  Resized();
  const gui::Rect bounds = CascadeBounds(static_cast<int>(children_.size()));
  Place(form, gui::Rect::At(bounds.topLeft(), form.wantedSize_.value_or(bounds.size())));
  form.mdiClient_ = this;
  form.peer().hidden = true;
  peer().Adopt(form);
  peer().ArrangeFocus();
  children_.push_back(std::move(child));
  form.Show();
}

void MdiClient::Activate(Form& child) {
  const auto at = std::ranges::find(children_, &child, &std::shared_ptr<Form>::get);
  if (at == children_.end()) return;
  std::rotate(at, at + 1, children_.end());
  QWidget& widget = *child.peer().widget;
  widget.raise();
  if (widget.isAncestorOf(widget.window()->focusWidget())) return;
  widget.focusWidget() ? widget.focusWidget()->setFocus() : child.SetFocus();
}

void MdiClient::Release(Form& child) {
  const auto at = std::ranges::find(children_, &child, &std::shared_ptr<Form>::get);
  if (at == children_.end()) return;
  closed_.push_back(*at);
  children_.erase(at);
  if (active()) Activate(*active());
  WhenIdle([self = Ref(this)] {
    if (self) self->FreeClosed();
  });
}

void MdiClient::FreeClosed() {
  std::exchange(closed_, {});
}

void MdiClient::SetChildState(Form& child, WindowState state) {
  if (state == child.childState_) return;
  if (child.childState_ == WindowState::Normal) child.normalBounds_ = child.bounds();
  child.childState_ = state;
  child.peer().client->setVisible(state != WindowState::Minimized);
  if (state == WindowState::Normal) Place(child, child.normalBounds_);
  Resized();
  if (state != WindowState::Minimized) Activate(child);
  child.WindowStateChanged();
}

void MdiClient::Resized() {
  peer().client->setGeometry(peer().widget->contentsRect());
  for (Form* child : children()) {
    if (child->childState_ == WindowState::Maximized)
      Place(*child, gui::Rect::At({}, clientSize()));
  }
  ArrangeIcons();
}

gui::Rect MdiClient::CascadeBounds(int position) const {
  const int offset = position % kCascadeSteps * kCascadeStep;
  const int slack = (kCascadeSteps - 1) * kCascadeStep;
  const gui::Size room = clientSize();
  return gui::Rect::At({offset, offset}, {std::max(room.width - slack, kLeastChildSize.width),
                                          std::max(room.height - slack, kLeastChildSize.height)});
}

// Those that are not icons, the active one last, each in its normal state.
std::vector<Form*> MdiClient::RestoredChildren() {
  std::vector<Form*> windows;
  for (const auto& child : children_) {
    if (child->childState_ != WindowState::Minimized) windows.push_back(child.get());
  }
  for (Form* window : windows) SetChildState(*window, WindowState::Normal);
  return windows;
}

void MdiClient::Cascade() {
  int position = 0;
  for (Form* window : RestoredChildren()) Place(*window, CascadeBounds(position++));
}

void MdiClient::Tile() {
  const std::vector<Form*> windows = RestoredChildren();
  const int count = static_cast<int>(windows.size());
  const gui::Size room = clientSize();
  for (int i = 0; i < count; ++i) {
    Place(*windows[count - 1 - i],
          {0, room.height * i / count, room.width, room.height * (i + 1) / count});
  }
}

// In the order of their opening, so that an icon stays put when it is activated.
void MdiClient::ArrangeIcons() {
  const int perRow = std::max(1, clientSize().width / kIconSize.width);
  int position = 0;
  for (Control* control : controls()) {
    auto* child = dynamic_cast<Form*>(control);
    if (!child || !child->visible() || child->childState_ != WindowState::Minimized) continue;
    const gui::Point corner{position % perRow * kIconSize.width,
                            clientSize().height - (position / perRow + 1) * kIconSize.height};
    Place(*child, gui::Rect::At(corner, kIconSize));
    ++position;
  }
}

}  // namespace forms
