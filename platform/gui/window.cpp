/*
 * Carries out the operations of window handles on peers, the objects that hold a window's state
 * and its Qt widget. A handle is only an id, which is looked up in the session on use, so it may
 * outlive its window. Create builds a peer, enrols it in the session's lists and sends WM_CREATE;
 * Destroy sends WM_DESTROY, takes down what depends on the window and retires the peer. Setters
 * record a value in the peer first and then apply it to the widget. A procedure may destroy
 * windows during a Send, so code that goes on afterwards holds the peer by shared pointer or tests
 * the handle again.
 */
#include "platform/gui/window.h"

#include <QCursor>
#include <algorithm>

#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_focus.h"
#include "platform/gui/qt_session.h"
#include "platform/gui/qt_top_level.h"
#include "platform/system/ascii.h"

namespace gui {
namespace {

// Built on first use, so a class can be registered before main starts. The keys are names in lower
// case.
std::map<std::string, WindowClass>& Classes() {
  static std::map<std::string, WindowClass> classes;
  return classes;
}

// The class may be null, which gives the default background. A window without Style::Child is
// always top-level; a child becomes a canvas only when no standard control matches its options.
std::shared_ptr<Peer> MakePeer(const WindowOptions& options, const WindowClass* windowClass) {
  const Color background = windowClass ? windowClass->background : system_color::kWindow;
  if (!options.styles.Has(Style::Child)) return std::make_shared<TopLevelPeer>(options, background);
  if (auto control = MakeStandardControl(options)) return control;
  return std::make_shared<CanvasPeer>(options, background);
}

void DestroyOwnedWindows(Window owner) {
  // Works on a copy, because Destroy takes entries out of the stacking list. A window that went
  // down along with an earlier one has no parent any more and is passed over.
  for (const Window window : std::vector(TheSession().stacking)) {
    if (window.Parent() == owner) window.Destroy();
  }
}

void Retire(const std::shared_ptr<Peer>& peer) {
  Session& session = TheSession();
  peer->widget()->hide();
  if (!peer->IsTopLevel()) std::erase(peer->parent->children, peer->self);
  std::erase(session.stacking, peer->self);
  std::erase(session.activations, peer->self);
  std::erase_if(session.timers, [&](const Timer& timer) { return timer.window == peer->self; });
  // From here on each handle to the window tests false. The peer itself lives on in the retired
  // list, since calls further up the stack may still be using its widget.
  session.peers.erase(peer->self.id());
  session.retired.push_back(peer);
}

void SetVisible(Window window, bool shown) {
  const auto peer = FindPeer(window);
  if (!peer) return;
  const bool changed = peer->Has(Style::Visible) != shown;
  peer->styles.Set(Style::Visible, shown);
  if (!shown && peer->IsTopLevel()) PassOnActivation(window);
  // Passing on the activation can have ended the window, so the handle is tested again before the
  // peer is applied.
  if (!window) return;
  peer->ApplyVisible();
  // Qt moves its own focus when a widget is hidden, so it is put back in line afterwards.
  RestoreToolkitFocus();
  // Sent only on a real change: showing a window that is already shown applies the state again but
  // sends nothing.
  if (changed) window.Send(WM_SHOWWINDOW, shown);
}

void PaintTree(Window window) {
  if (const auto canvas = Find<CanvasPeer>(window); canvas && canvas->NeedsPainting()) {
    canvas->Paint();
  }
  // Parents paint before their children. Children returns a copy, so a paint procedure may add or
  // remove windows during the walk.
  for (const Window child : window.Children()) PaintTree(child);
}

}  // namespace

void RegisterClass(WindowClass windowClass) {
  const std::string key = sys::AsciiLower(windowClass.name);
  Classes()[key] = std::move(windowClass);
}

// The pointer goes into the map and stays valid when other classes are added. Registering the same
// name again changes what it points to.
const WindowClass* FindClass(std::string_view name) {
  const auto found = Classes().find(sys::AsciiLower(name));
  return found == Classes().end() ? nullptr : &found->second;
}

void Enrol(const std::shared_ptr<Peer>& peer, WindowProcedure procedure) {
  Session& session = TheSession();
  // Comes first, because Subclass and other handle calls find the peer through this map and do
  // nothing without it.
  session.peers[peer->self.id()] = peer;
  if (peer->IsTopLevel()) {
    // The front of the list is the topmost window, whereas a child goes to the back of its
    // parent's list and so comes last in tab order.
    session.stacking.insert(session.stacking.begin(), peer->self);
    const WindowClass* windowClass = FindClass(peer->className);
    if (windowClass && !windowClass->icon.empty())
      peer->SetPicture(Bitmap::Load(windowClass->icon));
  } else {
    peer->parent->children.push_back(peer->self);
  }
  peer->ApplyFont();
  peer->ApplyStyles();
  peer->ApplyBounds();
  peer->ApplyText();
  peer->ApplyEnabled();
  // Attached after the state is applied, so the procedure sees no message from the setup. An empty
  // procedure is ignored.
  peer->self.Subclass(std::move(procedure));
}

Window Window::Create(WindowOptions options) {
  const bool needsParent = options.styles.Has(Style::Child) || options.parent != Window();
  // Tells a parent that was never given from one that has gone. An owner destroyed earlier differs
  // from Window() but tests false, so creation fails; a top-level window without an owner passes.
  if (needsParent && !options.parent) return {};
  const WindowClass* windowClass = FindClass(options.className);
  // A procedure in the options takes precedence over the class. Otherwise the factory is called
  // for each window, so each gets a procedure of its own.
  if (!options.procedure && windowClass && windowClass->makeProcedure) {
    options.procedure = windowClass->makeProcedure();
  }
  const std::shared_ptr<Peer> peer = MakePeer(options, windowClass);
  Enrol(peer, std::move(options.procedure));

  const Window window = peer->self;
  if (window.Send(WM_CREATE) == Reply::Refused) window.Destroy();
  if (options.styles.Has(Style::Visible)) window.Show();
  // The window may have been refused, or destroyed by its own procedure. The dead id is then
  // replaced by an empty handle; the Show before this does nothing on a dead one.
  return window ? window : Window();
}

void Window::Destroy() const {
  // The handle itself may be part of what the procedure holds.
  const Window window = *this;
  const auto peer = FindPeer(window);
  // The flag is set and tested in one step, so a procedure that calls Destroy again while handling
  // WM_DESTROY returns at once.
  if (!peer || std::exchange(peer->beingDestroyed, true)) return;
  DestroyOwnedWindows(window);
  // When the focus is inside a dying child, its parent takes it. The remembered focus is cleared
  // and the child marked as hidden first, so that the focus does not return to it. If the parent
  // is going too, there is nobody to hand it to.
  if (!peer->IsTopLevel() && !peer->parent->beingDestroyed && IsWithin(FocusWindow(), window)) {
    const auto top = Find<TopLevelPeer>(window.TopLevel());
    if (top) top->lastFocus = {};
    peer->styles.Clear(Style::Visible);
    peer->parent->self.SetFocus();
  }
  window.Send(WM_DESTROY);
  // The first pass took the windows owned before WM_DESTROY; this one takes any that the procedure
  // made while handling it.
  DestroyOwnedWindows(window);
  peer->styles.Clear(Style::Visible);
  // Children go after the parent has handled WM_DESTROY, so its procedure can still read their
  // text and state.
  for (const Window child : window.Children()) child.Destroy();
  // No message follows WM_DESTROY, and the procedures last until the window has gone.
  const auto procedures = std::exchange(peer->procedures, {});
  if (peer->IsTopLevel()) PassOnActivation(window);
  Retire(peer);
}

Window::operator bool() const {
  return TheSession().peers.contains(id_);
}

Reply Window::Send(Msg& message) const {
  const auto peer = FindPeer(*this);
  if (!peer) return Reply::Default;
  // The handle in the message is overwritten, so one message can be sent to several windows in
  // turn.
  message.window = peer->self;
  Reply reply = Reply::Default;
  CallProgram([&] {
    // A copy, because a procedure may subclass or destroy the window while it runs. The shared
    // pointers keep each function alive until the loop ends, and a procedure added meanwhile first
    // sees the next message.
    const auto procedures = peer->procedures;
    // Newest first: if B was added after A, B gets the message, A gets it when B returns Default,
    // and the peer's own handling follows when A does too. The chain also stops once the window
    // has gone.
    for (auto next = procedures.rbegin(); next != procedures.rend(); ++next) {
      reply = (**next)(message);
      if (reply != Reply::Default || !peer->self) return;
    }
    const size_t waiting = TheSession().notices.size();
    peer->HandleByDefault(message);
    // Notices that the default handling has added are delivered before Send returns, so the caller
    // finds their effects done.
    if (TheSession().notices.size() > waiting) DeliverNotices();
  });
  return reply;
}

Reply Window::Send(MessageId id, std::any payload) const {
  // The message is local, so changes that a procedure makes to the payload are lost. Use the
  // overload that takes a Msg to read them back.
  Msg message{*this, id, std::move(payload)};
  return Send(message);
}

void Window::Subclass(WindowProcedure procedure) const {
  const auto peer = FindPeer(*this);
  if (!peer || !procedure) return;
  peer->procedures.push_back(std::make_shared<WindowProcedure>(std::move(procedure)));
}

Window Window::Parent() const {
  const auto peer = FindPeer(*this);
  return peer && peer->parent ? peer->parent->self : Window();
}

Window Window::TopLevel() const {
  auto peer = FindPeer(*this);
  while (peer && !peer->IsTopLevel()) peer = peer->parent;
  return peer ? peer->self : Window();
}

// Looks at direct children only. When ids repeat, the first in tab order is returned.
Window Window::Item(int controlId) const {
  for (const Window child : Children()) {
    if (child.ControlId() == controlId) return child;
  }
  return {};
}

std::vector<Window> Window::Children() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->children : std::vector<Window>();
}

Window Window::LastActivePopup() const {
  if (!*this) return {};
  for (const Window window : TheSession().stacking) {
    if (!window.IsVisible()) continue;
    // Climbs the chain of owners: if A owns B and B owns a visible C, then C counts for A. The
    // stacking list starts at the top, so the topmost match is returned.
    for (Window owner = window.Parent(); owner; owner = owner.Parent()) {
      if (owner == *this) return window;
    }
  }
  return *this;
}

int Window::ControlId() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->controlId : 0;
}

std::string Window::ClassName() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->className : "";
}

Styles Window::GetStyles() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->styles : Styles();
}

// Only records and applies the style. Visible and Disabled go through Show and Enable, which also
// see to the focus.
void Window::SetStyle(Style style, bool on) const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  peer->styles.Set(style, on);
  peer->ApplyStyles();
}

std::string Window::Text() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->text : "";
}

void Window::SetText(std::string_view text) const {
  if (const auto peer = FindPeer(*this)) peer->SetText(text);
}

Font Window::GetFont() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->font : Font();
}

void Window::SetFont(const Font& font) const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  peer->font = font;
  peer->ApplyFont();
  peer->ApplyText();
}

void Window::SetColors(Color text, Color background) const {
  if (const auto peer = FindPeer(*this)) peer->SetColors(text, background);
}

void Window::SetPicture(const Bitmap& picture) const {
  if (const auto peer = FindPeer(*this)) peer->SetPicture(picture);
}

void Window::SetCursor(const Bitmap& picture, Point hotSpot) const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  // An empty picture takes the window's own cursor away again and sets Qt's default one.
  peer->hasOwnCursor = static_cast<bool>(picture);
  peer->clientWidget()->setCursor(
      picture ? QCursor(QPixmap::fromImage(picture.data()->image), hotSpot.x, hotSpot.y)
              : QCursor());
}

Rect Window::Bounds() const {
  const auto peer = FindPeer(*this);
  return peer ? peer->bounds : Rect();
}

Rect Window::ScreenBounds() const {
  // Works its way up through ClientToScreen of each parent. With a top-level window at 100, 50
  // whose client area begins at 4, 23, a child at 10, 10 lies at 114, 83 on the screen.
  return GetStyles().Has(Style::Child) ? Bounds().Moved(Parent().ClientToScreen({})) : Bounds();
}

Rect Window::ClientRect() const {
  const auto peer = FindPeer(*this);
  return peer ? Rect::At({}, peer->ClientArea().size()) : Rect();
}

Point Window::ClientToScreen(Point point) const {
  const auto peer = FindPeer(*this);
  return peer ? point + peer->ClientArea().topLeft() + ScreenBounds().topLeft() : point;
}

Point Window::ScreenToClient(Point point) const {
  // The mapping is a pure shift, so subtracting the screen position of the client origin reverses
  // it.
  return point - ClientToScreen({});
}

void Window::Move(const Rect& bounds) const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  const Size size{std::max(0, bounds.width()), std::max(0, bounds.height())};
  const Rect moved = Rect::At(bounds.topLeft(), size);
  // The new bounds are in place before any message goes out, so a procedure that asks for them
  // gets the new ones. Negative sizes have become 0 by now, and unchanged bounds send nothing.
  const Rect previous = std::exchange(peer->bounds, moved);
  if (moved == previous) return;
  peer->ApplyBounds();
  if (moved.topLeft() != previous.topLeft()) peer->self.Send(WM_MOVE);
  if (size != previous.size()) peer->self.Send(WM_SIZE, peer->ClientArea().size());
}

void Window::Show(bool shown) const {
  const Window window = *this;
  SetVisible(window, shown);
  // Only a top-level window is activated. If showing it ended the window, TopLevel returns an
  // empty handle and the test fails.
  if (shown && window.TopLevel() == window) window.Activate();
}

void Window::ShowWithoutActivating() const {
  SetVisible(*this, true);
}

void Window::Minimize() const {
  const auto peer = Find<TopLevelPeer>(*this);
  if (!peer) return;
  ShowWithoutActivating();
  peer->Minimize();
  if (ActiveWindow() == peer->self) YieldToOtherWidget();
}

bool Window::IsVisible() const {
  const Styles styles = GetStyles();
  // A child is visible only if its whole chain of parents is. For a top-level window the owner's
  // state does not count.
  return styles.Has(Style::Visible) && (!styles.Has(Style::Child) || Parent().IsVisible());
}

bool Window::IsMinimized() const {
  const auto peer = Find<TopLevelPeer>(*this);
  return peer && peer->minimized;
}

void Window::Enable(bool enabled) const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  peer->styles.Set(Style::Disabled, !enabled);
  peer->ApplyEnabled();
  RestoreToolkitFocus();
}

bool Window::IsEnabled() const {
  // Looks at the window's own style only; a disabled parent does not change the answer.
  return *this && !GetStyles().Has(Style::Disabled);
}

void Window::Invalidate() const {
  Invalidate(ClientRect());
}

void Window::Invalidate(const Region& region) const {
  if (const auto peer = FindPeer(*this)) peer->Invalidate(region.data().region);
}

void Window::Update() const {
  const auto peer = FindPeer(*this);
  if (!peer) return;
  // Lets the procedures paint first; repaint then shows the result at once instead of waiting for
  // the event loop.
  PaintTree(peer->self);
  peer->widget()->repaint();
}

Surface Window::GetSurface() const {
  if (const auto canvas = Find<CanvasPeer>(*this)) return canvas->GetSurface();
  // Windows that are not a canvas get a surface in memory, which has the window's font so that
  // text measures correctly.
  Surface measuring = Surface::InMemory();
  if (*this) measuring.font = GetFont();
  return measuring;
}

void Window::Scroll(Point by) const {
  if (const auto canvas = Find<CanvasPeer>(*this)) canvas->Scroll(by);
}

void Window::SetScrollRange(Axis axis, int minimum, int maximum, int page) const {
  if (const auto canvas = Find<CanvasPeer>(*this)) {
    canvas->SetScrollRange(axis, minimum, maximum, page);
  }
}

std::pair<int, int> Window::ScrollRange(Axis axis) const {
  const auto canvas = Find<CanvasPeer>(*this);
  if (!canvas) return {};
  return {canvas->scrollBar(axis).minimum, canvas->scrollBar(axis).maximum};
}

void Window::SetScrollPosition(Axis axis, int position) const {
  if (const auto canvas = Find<CanvasPeer>(*this)) canvas->SetScrollPosition(axis, position);
}

int Window::ScrollPosition(Axis axis) const {
  const auto canvas = Find<CanvasPeer>(*this);
  return canvas ? canvas->scrollBar(axis).position : 0;
}

}  // namespace gui
