/*
 * Turns a dialog template into a hidden top-level window with its controls, then leaves it to the
 * caller's loop or runs it in a modal loop that returns a result. Both ways go through Build and
 * Initialize, so the procedure may end or destroy the dialog before it is ever shown. The result
 * lives in the peer's DialogState: EndDialog writes it and the modal loop watches it. Holding the
 * peer keeps that state readable after the window is gone.
 */
#include "platform/gui/dialog.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_session.h"
#include "platform/gui/qt_top_level.h"
#include "platform/system/ascii.h"
#include "platform/system/scope_exit.h"

namespace gui {
namespace {

constexpr Size kStandardBaseUnits{6, 13};
constexpr Size kUnitsPerCharacter{4, 8};
constexpr int kPointsPerInch = 72;

int Scale(int value, int numerator, int denominator) {
  // Rounds to the nearest, halves away from zero: 7 units across at a base width of 6 are 10.5
  // pixels and become 11.
  return static_cast<int>(std::lround(double(value) * numerator / denominator));
}

bool HasStandardFont(const sys::DialogTemplate& layout) {
  const sys::DialogTemplate standard;
  return layout.fontFace.empty() || (layout.fontPoints == standard.fontPoints &&
                                     sys::EqualsNoCase(layout.fontFace, standard.fontFace));
}

Font FontOf(const sys::DialogTemplate& layout) {
  if (HasStandardFont(layout)) return DialogFont();
  // 9 points at 96 pixels per inch are 12 pixels, stored as -12.
  return {.face = std::string(layout.fontFace),
          .height = -Scale(layout.fontPoints, DeviceInfo().pixelsPerInch.height, kPointsPerInch)};
}

Size BaseUnitsOf(const sys::DialogTemplate& layout) {
  if (HasStandardFont(layout)) return kStandardBaseUnits;
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  Surface surface = Surface::InMemory();
  surface.font = FontOf(layout);
  // The width is the average over the 52 letters: 364 pixels give 7.
  return {Scale(surface.TextWidth(kLetters), 1, kLetters.size()), surface.Metrics().height};
}

Rect ToPixels(sys::DialogBox box, Size base) {
  const auto across = [&](int units) { return Scale(units, base.width, kUnitsPerCharacter.width); };
  const auto down = [&](int units) { return Scale(units, base.height, kUnitsPerCharacter.height); };
  // Position and size are rounded apart, so an edge can differ from the rounded sum: at a base
  // width of 6, x 1 and width 1 end at 2 + 2 = 4, where 2 units alone give 3.
  return Rect::At({across(box.x), down(box.y)}, {across(box.width), down(box.height)});
}

// From the corner of the owner's client area, but on the screen.
Rect InitialBounds(const sys::DialogTemplate& layout, Size baseUnits, Window owner) {
  const Rect client = ToPixels(layout.box, baseUnits);
  const Size size = SizeWithFrame(client.size(), layout.styles);
  const Point wanted = owner.ClientToScreen(client.topLeft());
  const Size screen = ScreenSize();
  // The lower bound is applied last, so a dialog larger than the screen starts at 0 and overhangs
  // right and below. On a screen 1024 wide, a dialog 300 wide that is wanted at 900 moves to 724.
  return Rect::At({std::max(0, std::min(wanted.x, screen.width - size.width)),
                   std::max(0, std::min(wanted.y, screen.height - size.height))},
                  size);
}

bool AddControl(Window dialog, const sys::ControlTemplate& control) {
  if (!IsStandardClass(control.className) && !FindClass(control.className)) return false;
  const Window window = Window::Create({.className = control.className,
                                        .text = control.text,
                                        .styles = control.styles | Style::Child | Style::Visible,
                                        .bounds = DialogUnitsToPixels(dialog, control.box),
                                        .parent = dialog,
                                        .controlId = control.id});
  if (window.GetFont() != dialog.GetFont()) window.SetFont(dialog.GetFont());
  return static_cast<bool>(window);
}

// Hidden, and yet to be initialised. Null when it cannot be made.
std::shared_ptr<TopLevelPeer> Build(const sys::DialogTemplate& layout, Window owner,
                                    WindowProcedure procedure) {
  const Size baseUnits = BaseUnitsOf(layout);
  const auto peer = std::make_shared<TopLevelPeer>(
      WindowOptions{.className = layout.className,
                    .text = layout.caption,
                    .styles = layout.styles,
                    .bounds = InitialBounds(layout, baseUnits, owner),
                    .parent = owner},
      system_color::kButtonFace);
  // Must be in place before the controls are added, as AddControl converts their boxes with these
  // units; without them the standard ones would be used.
  peer->dialog = DialogState{.baseUnits = baseUnits};
  peer->font = FontOf(layout);
  Enrol(peer, nullptr);
  for (const sys::ControlTemplate& control : layout.controls) {
    if (AddControl(peer->self, control)) continue;
    peer->self.Destroy();
    return nullptr;
  }
  // Attached last, so the procedure gets none of the messages that the controls send while they
  // are made.
  peer->self.Subclass(std::move(procedure));
  return peer;
}

void Initialize(const TopLevelPeer& peer) {
  peer.self.Send(WM_INITDIALOG);
  // The procedure may have set the focus or ended the dialog during WM_INITDIALOG; either choice
  // stands.
  if (peer.lastFocus || peer.dialog->result) return;
  const Window first = NextTabStop(peer.self, {}, Direction::Forward);
  if (!first.GetStyles().Has(Style::MultiLine)) Edit(first).SelectAll();
  first.SetFocus();
}

int RunModalLoop(const TopLevelPeer& peer) {
  const Window dialog = peer.self;
  const auto ended = [&] { return !dialog || peer.dialog->result.has_value(); };
  if (!ended()) dialog.Show();
  while (std::optional<Msg> message = WaitMessage(ended)) {
    if (message->id == WM_QUIT) {
      // Queued again so that the loop outside this one ends too.
      PostQuitMessage(message->As<int>());
      break;
    }
    if (RunMessageFilters(*message)) continue;
    // Another dialog that is enabled, such as the help window, has its keys too.
    const auto top = Find<TopLevelPeer>(message->window.TopLevel());
    if (!top || !top->dialog || !IsDialogMessage(top->self, *message)) DispatchMessage(*message);
  }
  return peer.dialog->result.value_or(kIdCancel);
}

}  // namespace

Window CreateDialog(const sys::DialogTemplate& layout, Window owner, WindowProcedure procedure) {
  const auto peer = Build(layout, owner, std::move(procedure));
  if (!peer) return {};
  Initialize(*peer);
  if (layout.styles.Has(Style::Visible) && !peer->dialog->result) peer->self.Show();
  return peer->self ? peer->self : Window();
}

std::optional<int> RunDialog(const sys::DialogTemplate& layout, Window owner,
                             WindowProcedure procedure) {
  const auto peer = Build(layout, owner, std::move(procedure));
  if (!peer) return std::nullopt;
  peer->dialog->modal = true;

  // An owner that an outer dialog has already disabled is left out, or closing this one would
  // enable it too early.
  const Window blocked = owner.TopLevel().IsEnabled() ? owner.TopLevel() : Window();
  blocked.Enable(false);
  // Runs only when an exception leaves the function. The procedures go first, since they may refer
  // to variables of the callers and must not hear of the destruction.
  sys::ScopeExit abandon([&] {
    peer->procedures.clear();
    blocked.Enable();
    peer->self.Destroy();
  });
  Initialize(*peer);
  const int result = RunModalLoop(*peer);
  abandon.Dismiss();
  // The owner is enabled before the dialog goes, so that it can become active again.
  blocked.Enable();
  peer->self.Destroy();
  return result;
}

void EndDialog(Window dialog, int result) {
  const auto peer = Find<TopLevelPeer>(dialog);
  if (!peer || !peer->dialog) return;
  // The modal loop sees this through `ended`; a dialog from CreateDialog is only hidden.
  peer->dialog->result = result;
  dialog.Hide();
}

void SetDefaultButton(Window dialog, int controlId) {
  for (const Window child : dialog.Children()) {
    child.SetStyle(Style::DefaultButton, child.ControlId() == controlId);
  }
}

Rect DialogUnitsToPixels(Window dialog, sys::DialogBox box) {
  const auto peer = Find<TopLevelPeer>(dialog);
  return ToPixels(box, peer && peer->dialog ? peer->dialog->baseUnits : kStandardBaseUnits);
}

}  // namespace gui
