/*
 * Gives all controls their common behaviour by way of a peer, which holds the Qt widget, the links
 * to parent and children, and the wishes about size and visibility. Changes of size or growth are
 * stored there or in the widget, and the layout is then made to measure again. Destruction takes
 * the links apart before the widget goes. Two helpers at the end read the '&' marks in captions.
 */
#include "platform/forms/control.h"

#include "platform/forms/qt_desktop.h"
#include "platform/system/ascii.h"

namespace forms {
namespace {

Qt::CursorShape ShapeOf(Cursor cursor) {
  switch (cursor) {
    case Cursor::SizeAcross: return Qt::SizeHorCursor;
    case Cursor::SizeUpDown: return Qt::SizeVerCursor;
    case Cursor::SizeFalling: return Qt::SizeFDiagCursor;
    case Cursor::SizeRising: return Qt::SizeBDiagCursor;
    case Cursor::SplitAcross: return Qt::SplitHCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

Control::Control() : peer_(std::make_shared<Peer>()), life_(std::make_shared<char>()) {
  peer_->control = this;
}

Control::~Control() {
  // From here on, controls() of the parent leaves this one out.
  peer_->control = nullptr;
  peer_->widget->hide();
  peer_->makeLayout = nullptr;
  owned_.clear();
  // A QWidget deletes the child widgets it still has, but these belong to controls of their own.
  for (Control* child : controls()) child->peer().Orphan();
  peer_->Orphan();

  std::unique_ptr<QWidget> widget(peer_->widget);
  Desktop& desktop = Desktop::Instance();
  // The running handler may have been called from this very widget, as when a button is freed in
  // its onClick. The widget then waits in the list until RunIdleActions clears it; otherwise it is
  // deleted here.
  if (desktop.runningHandlers > 0) desktop.discarded.push_back(std::move(widget));
}

bool Control::enabled() const {
  // Qt sets this attribute for the widget's own setEnabled(false), and not because a parent is
  // disabled.
  return !peer_->widget->testAttribute(Qt::WA_ForceDisabled);
}

void Control::SetEnabled(bool enabled) {
  peer_->widget->setEnabled(enabled);
}

bool Control::visible() const {
  // A top-level window tells whether it is on the screen; any other control tells what was last
  // asked of it, even inside a hidden parent.
  return peer_->isWindow && !parent() ? showing() : !peer_->hidden;
}

void Control::SetVisible(bool visible) {
  peer_->hidden = !visible;
  // Qt would open a widget without a parent as a window of its own, so until it is placed only the
  // wish is kept.
  if (parent() || peer_->isWindow) peer_->widget->setVisible(visible);
}

bool Control::showing() const {
  return peer_->widget->isVisible();
}

bool Control::focused() const {
  return peer_->widget->hasFocus();
}

void Control::SetFocus() {
  if (!peer_->FocusFirst()) peer_->widget->setFocus(Qt::OtherFocusReason);
}

std::string Control::hint() const {
  return FromQt(peer_->widget->toolTip());
}

void Control::SetHint(std::string_view hint) {
  peer_->widget->setToolTip(ToQt(hint));
}

void Control::SetCursor(Cursor cursor) {
  peer_->widget->setCursor(ShapeOf(cursor));
}

void Control::SetWidth(int width) {
  peer_->widget->setFixedWidth(std::max(width, 0));
  peer_->RelayoutParent();
}

void Control::SetHeight(int height) {
  peer_->widget->setFixedHeight(std::max(height, 0));
  peer_->RelayoutParent();
}

void Control::SetMinimumSize(gui::Size size) {
  peer_->minimum = ToQt(size);
  peer_->widget->updateGeometry();
}

void Control::SetGrowing(bool across, bool down) {
  peer_->chosenGrowth = {across, down};
  peer_->RelayoutParent();
}

gui::Size Control::preferredSize() const {
  return FromQt(peer_->widget->sizeHint());
}

gui::Rect Control::bounds() const {
  return FromQt(peer_->widget->geometry());
}

gui::Point Control::ToScreen(gui::Point at) const {
  return FromQt(peer_->widget->mapToGlobal(ToQt(at)));
}

void Control::PlaceIn(Control& parent, const gui::Rect& bounds) {
  peer_->widget->setGeometry(ToQt(bounds));
  parent.peer().Adopt(*this);
  // Set again so that the given bounds hold after Adopt.
  peer_->widget->setGeometry(ToQt(bounds));
  peer_->widget->raise();
}

void Control::Invalidate() {
  if (!peer_->widget) return;
  peer_->widget->update();
  // A scrolling control is drawn on widgets of its own.
  for (QWidget* part : peer_->widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    part->update();
  }
}

Control* Control::parent() const {
  return peer_->parent;
}

// The result is a copy, so a caller may detach children while walking it, as the destructor does.
std::vector<Control*> Control::controls() const {
  std::vector<Control*> living;
  for (Control* child : peer_->children) {
    if (child && child->peer().control) living.push_back(child);
  }
  return living;
}

Form* Control::form() {
  if (auto* self = dynamic_cast<Form*>(this)) return self;
  return parent() ? parent()->form() : nullptr;
}

// Asks the parents first and so finds the outermost form, where form() finds the nearest. For a
// button in form B placed in form A, this gives A and form() gives B.
Form* Control::topForm() {
  Form* outer = parent() ? parent()->topForm() : nullptr;
  return outer ? outer : dynamic_cast<Form*>(this);
}

PaintBox::PaintBox() {
  peer().Make<Hooked<QWidget>>();
}

void PaintBox::SetPreferredSize(gui::Size size) {
  peer().preferred = ToQt(size);
  peer().widget->updateGeometry();
}

// Drops an '&' and copies the character after it unseen, so that a pair leaves one: "Save &&
// &Exit" becomes "Save & Exit".
std::string StripAccelChars(std::string_view caption) {
  std::string plain;
  while (!caption.empty()) {
    if (caption.front() == '&') caption.remove_prefix(1);
    const size_t length = sys::CharacterLength(caption);
    plain += caption.substr(0, length);
    caption.remove_prefix(length);
  }
  return plain;
}

// The first '&' that is not one of a pair decides, and one at the very end marks nothing. In "Save
// && &Exit" the search skips the pair at 5, finds the mark at 8 and compares the E, in either
// case.
bool IsAccel(char character, std::string_view caption) {
  for (size_t at = caption.find('&'); at != caption.npos && at + 1 < caption.size();
       at = caption.find('&', at + 2)) {
    if (caption[at + 1] != '&')
      return sys::AsciiUpper(caption[at + 1]) == sys::AsciiUpper(character);
  }
  return false;
}

}  // namespace forms
