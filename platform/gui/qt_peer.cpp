/*
 * Keeps a window's state in a Peer and pushes it part by part to the widget that AdoptWidget ties
 * to it. Handles lead to peers through the session's map, and widgets lead back to handles through
 * a property that holds the id. Commands for the parent wait as notices, while item drawing is
 * sent at once because it needs the painter in hand.
 */
#include "platform/gui/qt_peer.h"

#include <QPainter>
#include <QVariant>

#include "platform/gui/qt_session.h"
#include "platform/gui/qt_typeface.h"
#include "platform/gui/qt_window.h"

namespace gui {
namespace {

constexpr char kWindowProperty[] = "guiWindow";

Window NewHandle() {
  // Ids start at 1, since WindowOf reads 0 as a widget that carries no handle.
  static uint32_t lastId = 0;
  return Window(++lastId);
}

}  // namespace

Peer::Peer(const WindowOptions& options)
    : self(NewHandle()),
      className(options.className),
      controlId(options.controlId),
      parent(
          FindPeer(options.styles.Has(Style::Child) ? options.parent : options.parent.TopLevel())),
      styles(options.styles),
      text(options.text),
      bounds(options.bounds) {
  // Starts hidden whatever the options ask, in step with the widget, which AdoptWidget hides.
  styles.Clear(Style::Visible);
}

Peer::~Peer() {
  // The QPointer is null if the toolkit has already deleted the widget along with its parent
  // widget, and then this does nothing.
  delete widget_;
}

void Peer::AdoptWidget(QWidget* widget) {
  widget_ = widget;
  if (!IsTopLevel()) widget->setParent(parent->clientWidget());
  widget->setProperty(kWindowProperty, self.id());
  // Keeps clicks and Tab from moving the toolkit's focus. ApplyFocus still can, as setFocus does
  // not ask the policy.
  widget->setFocusPolicy(Qt::NoFocus);
  widget->hide();
}

// The climb ends at the top-level window, so a disabled owner does not stop its dialog from taking
// input.
bool Peer::TakesInput() const {
  return Has(Style::Visible) && !Has(Style::Disabled) && (IsTopLevel() || parent->TakesInput());
}

void Peer::ApplyFont() {
  widget_->setFont(ToQt(font));
}

void Peer::ApplyBounds() {
  widget_->setGeometry(ToQt(bounds));
}

void Peer::ApplyVisible() {
  widget_->setVisible(Has(Style::Visible));
}

void Peer::ApplyEnabled() {
  widget_->setEnabled(!Has(Style::Disabled));
}

void Peer::ApplyFocus() {
  clientWidget()->setFocus(Qt::OtherFocusReason);
}

void Peer::SetText(std::string_view newText) {
  text = newText;
  ApplyText();
}

void Peer::SetColors(Color foreground, Color background) {
  QPalette palette = widget_->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // The disabled group is left out, so that disabled text keeps its own colour.
    palette.setColor(QPalette::Active, role, ToQt(foreground));
    palette.setColor(QPalette::Inactive, role, ToQt(foreground));
  }
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
    // An edit's frame is drawn in the other two, and would vanish on a white page.
    if (className == sys::kEditClass && role != QPalette::Base) continue;
    palette.setColor(role, ToQt(background));
  }
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

void Peer::Invalidate(const QRegion& region) {
  widget_->update(region);
}

QString Peer::Decode(std::string_view bytes) const {
  return ToQt(bytes, CodePageOf(font));
}

std::string Peer::Encode(const QString& unicode) const {
  return sys::FromUtf8(unicode.toStdString(), CodePageOf(font));
}

void Peer::TellParent(Notification notification) const {
  // The command is copied into the notice, which therefore needs only the handle, and not this
  // peer, when it is delivered.
  Notify([command = Command{controlId, notification, self}] {
    command.control.Parent().Send(WM_COMMAND, command);
  });
}

void Peer::ReportFocus(const Msg& message) const {
  if (message.id == WM_SETFOCUS) TellParent(Notification::GotFocus);
  if (message.id == WM_KILLFOCUS) TellParent(Notification::LostFocus);
}

void Peer::DrawItem(QPainter& painter, DrawItemEvent event) const {
  CallProgramFromToolkit([&] {
    Surface surface = SurfaceOn(painter, {.size = bounds.size()});
    surface.font = font;
    surface.IntersectClip(event.rect);
    event.controlId = controlId;
    // Points at a local, so it is valid only until Send returns.
    event.surface = &surface;
    event.disabled = Has(Style::Disabled);
    parent->self.Send(WM_DRAWITEM, event);
  });
}

std::shared_ptr<Peer> FindPeer(Window window) {
  const auto& peers = TheSession().peers;
  const auto found = peers.find(window.id());
  return found == peers.end() ? nullptr : found->second;
}

bool IsWithin(Window window, Window ancestor) {
  // The window is compared before the top-level test, so it counts as within itself, but a dialog
  // is not within its owner.
  for (auto peer = FindPeer(window); peer; peer = peer->parent) {
    if (peer->self == ancestor) return true;
    if (peer->IsTopLevel()) break;
  }
  return false;
}

QWidget* WidgetOf(Window window) {
  const auto peer = FindPeer(window);
  return peer ? peer->widget() : nullptr;
}

Window WindowOf(const QWidget* widget) {
  // Inner widgets without the property resolve to the nearest ancestor that has it, but never past
  // the edge of their own toolkit window.
  for (; widget; widget = widget->parentWidget()) {
    if (const uint32_t id = widget->property(kWindowProperty).toUInt()) return Window(id);
    if (widget->isWindow()) break;
  }
  return {};
}

}  // namespace gui
