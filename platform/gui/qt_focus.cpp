/*
 * Keeps the session's record of the active window, the focus, the stacking and the order of
 * activation in step with the toolkit, and sends the messages that tell windows of changes. The
 * program's requests come in through Window::Activate and Window::SetFocus, the toolkit's own
 * changes through FollowKeyboardFocus; both lead to MakeActive, which hands the focus on to
 * MoveFocus. The record is changed before messages go out, and their handlers may call back into
 * this code, so the record is compared again after sending.
 */
#include "platform/gui/qt_focus.h"

#include <QApplication>
#include <QWindow>
#include <algorithm>

#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_session.h"
#include "platform/gui/qt_top_level.h"
#include "platform/gui/qt_window.h"

namespace gui {
namespace {

// A window that is not in the list yet is added, and one that is there moves without leaving a
// duplicate.
void MoveToFront(std::vector<Window>& windows, Window window) {
  std::erase(windows, window);
  windows.insert(windows.begin(), window);
}

// The windows that it owns stay above it.
void Raise(Window window) {
  std::vector<Window>& stacking = TheSession().stacking;
  // A copy, since each recursive call reorders the list. Going from the lowest up keeps the order
  // of the owned windows: with B over A over their owner W, raising W gives W B A, then A W B,
  // then B A W.
  const std::vector<Window> lowestFirst(stacking.rbegin(), stacking.rend());
  MoveToFront(stacking, window);
  for (const Window other : lowestFirst) {
    if (other.Parent() == window) Raise(other);
  }
}

void AnnounceActivation(Window window, bool active) {
  const auto peer = Find<TopLevelPeer>(window);
  if (!peer) return;
  peer->RepaintCaption();
  window.Send(WM_ACTIVATE, active);
}

void SetProgramActive(bool active) {
  // Storing the new state first makes a repeated call do nothing, so WM_ACTIVATEAPP goes out once
  // for each change.
  if (std::exchange(TheSession().programIsActive, active) == active) return;
  for (const Window window : TopLevelWindows()) window.Send(WM_ACTIVATEAPP, active);
}

void MoveFocus(Window window) {
  Session& session = TheSession();
  const Window previous = std::exchange(session.focus, window);
  const auto top = Find<TopLevelPeer>(window.TopLevel());
  // Remembered so that MakeActive can return the focus here when the window is activated again.
  // The top-level window itself is not recorded.
  if (top && top->self != window) top->lastFocus = window;
  RestoreToolkitFocus();
  if (previous == window) return;
  if (top) ShowDefaultButton(top->self);
  previous.Send(WM_KILLFOCUS);
  // A handler of WM_KILLFOCUS may have moved the focus on; this window then gets no WM_SETFOCUS.
  if (session.focus == window) window.Send(WM_SETFOCUS);
}

// Any of the messages sent here may activate yet another window, which then stands.
void MakeActive(Window window, Window focus = {}) {
  Session& session = TheSession();
  const Window previous = std::exchange(session.active, window);
  // Read before SetProgramActive changes it, as both announcements below depend on it.
  const bool wasActive = session.programIsActive;
  if (window) {
    Raise(window);
    MoveToFront(session.activations, window);
  }
  if (window && previous != window) {
    QWidget* front = QApplication::activeWindow();
    // Remembers a toolkit window that is none of ours and was in front while no window here was
    // active, so that PassOnActivation can give the keyboard back to it.
    Find<TopLevelPeer>(window)->displaced = previous || WindowOf(front) ? nullptr : front;
  }
  if (previous != window) {
    ReleaseCapture();
    // If the program was in the background, FollowKeyboardFocus has already told the window that
    // it is inactive.
    if (wasActive) AnnounceActivation(previous, false);
  }
  if (window) SetProgramActive(true);
  if (session.active != window) return;
  // The same window is announced again when the program returns from the background.
  if (previous != window || !wasActive) AnnounceActivation(window, true);
  if (session.active != window) return;

  if (focus) return MoveFocus(focus);
  // A focus that already lies inside the window stays; else the last focus there is used, or the
  // window itself.
  if (IsWithin(session.focus, window)) return RestoreToolkitFocus();
  const auto peer = Find<TopLevelPeer>(window);
  MoveFocus(peer && peer->lastFocus ? peer->lastFocus : window);
}

// Leaves out whether the window is enabled: FrontEnabledWindow checks that too, while
// PassOnActivation accepts a disabled successor.
bool CanBeActive(Window window) {
  return window.IsVisible() && !window.IsMinimized();
}

Window FrontEnabledWindow() {
  for (const Window window : TheSession().activations) {
    if (CanBeActive(window) && window.IsEnabled()) return window;
  }
  return {};
}

Window WindowWithKeyboard() {
  for (const Window window : TheSession().stacking) {
    const QWindow* handle = FindPeer(window)->widget()->windowHandle();
    // The handle is null for a widget without a native window, and would equal a null
    // focusWindow() if it were not tested first.
    if (handle && handle == QGuiApplication::focusWindow()) return window;
  }
  return {};
}

}  // namespace

void Window::Activate() const {
  const auto top = Find<TopLevelPeer>(TopLevel());
  if (!top || !top->Has(Style::Visible)) return;
  top->RequestActivation();
  MakeActive(top->self);
}

void Window::SetFocus() const {
  const auto top = Find<TopLevelPeer>(TopLevel());
  if (!top) return;
  // In a window that is active or still hidden only the focus moves, and no activation takes
  // place.
  if (top->self == ActiveWindow() || !top->Has(Style::Visible)) return MoveFocus(*this);
  top->RequestActivation();
  // The focus goes along with the activation, so that it does not stop first at the window's last
  // focus.
  MakeActive(top->self, *this);
}

Window FocusWindow() {
  return TheSession().focus ? TheSession().focus : Window();
}

Window ActiveWindow() {
  return TheSession().active ? TheSession().active : Window();
}

std::vector<Window> TopLevelWindows() {
  std::vector<Window> windows = TheSession().stacking;
  // Topmost windows come first, and each part keeps its order. The session's own list is
  // untouched.
  std::ranges::stable_partition(
      windows, [](Window window) { return window.GetStyles().Has(Style::TopMost); });
  return windows;
}

// The successor may be disabled still, by the caller of a modal dialog that is just ending.
void PassOnActivation(Window leaving) {
  Session& session = TheSession();
  // Taken out before the search below, so that the leaving window cannot succeed itself.
  std::erase(session.activations, leaving);
  if (session.active != leaving) return;
  if (QWidget* displaced = Find<TopLevelPeer>(leaving)->displaced;
      displaced && displaced->isVisible()) {
    if (session.programIsActive) displaced->activateWindow();
    return YieldToOtherWidget();
  }
  const auto next = std::ranges::find_if(session.activations, CanBeActive);
  if (next == session.activations.end()) return MakeActive({});
  if (session.programIsActive) return next->Activate();
  // Another program is in front, and stays there.
  session.active = *next;
  const Window focus = Find<TopLevelPeer>(*next)->lastFocus;
  MoveFocus(focus ? focus : *next);
}

void YieldToOtherWidget() {
  TheSession().awaitingActivation = false;
  MakeActive({});
}

void FollowKeyboardFocus() {
  Session& session = TheSession();
  session.awaitingActivation = false;
  if (!QGuiApplication::focusWindow()) {
    // The active window stays on record while the program is in the background, so that it can be
    // announced again later.
    if (!session.programIsActive) return;
    ReleaseCapture();
    AnnounceActivation(session.active, false);
    return SetProgramActive(false);
  }
  const auto chosen = Find<TopLevelPeer>(WindowWithKeyboard());
  if (!chosen) {
    // An open popup of the toolkit takes the keyboard only for a while, so the active window keeps
    // its place.
    if (!QApplication::activePopupWidget()) YieldToOtherWidget();
    return SetProgramActive(true);
  }
  if (!chosen->Has(Style::Visible)) return;
  // A click on a disabled window, such as the owner of a modal dialog, leads to the enabled window
  // that was active last.
  if (chosen->Has(Style::Disabled)) return ActivateEnabledWindow();
  // A bare window is only the backdrop of the dialogs that it owns.
  const Window popup = chosen->self.LastActivePopup();
  if (!chosen->dialog && chosen->children.empty() && popup != chosen->self) return popup.Activate();
  MakeActive(chosen->self);
}

void RestoreToolkitFocus() {
  if (const auto peer = FindPeer(TheSession().focus)) peer->ApplyFocus();
}

Window KeyboardTarget() {
  const Session& session = TheSession();
  // When the active window is disabled, keys go to the enabled window that was active last.
  const Window front = session.active.IsEnabled() ? session.active : FrontEnabledWindow();
  const auto top = Find<TopLevelPeer>(front);
  if (!top) return {};
  const auto focus = FindPeer(IsWithin(session.focus, front) ? session.focus : top->lastFocus);
  // A focus that takes no input leaves the keys to the top-level window.
  return focus && focus->TakesInput() ? focus->self : front;
}

void ActivateEnabledWindow() {
  FrontEnabledWindow().Activate();
}

}  // namespace gui
