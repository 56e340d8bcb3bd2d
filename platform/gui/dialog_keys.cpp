// The keyboard in a dialog: Tab, the arrows, mnemonics, Enter and Esc.
#include <algorithm>

#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_top_level.h"

namespace gui {
namespace {

bool IsUsable(Window control) {
  // Asks for the control's own Visible style, so a tab stop can be found while the dialog itself
  // is still hidden.
  return control.GetStyles().Has(Style::Visible) && control.IsEnabled();
}

bool IsCaption(Window control) {
  return IsOfClass(control, sys::kLabelClass) || IsOfClass(control, sys::kGroupBoxClass);
}

bool IsToggle(Window control) {
  return IsOfClass(control, sys::kCheckBoxClass) || IsOfClass(control, sys::kRadioButtonClass);
}

// The first usable control that passes the test, going round from the one that holds `from`.
Window FindNext(std::vector<Window> controls, Window from, Direction direction,
                const std::function<bool(Window)>& test) {
  if (direction == Direction::Backward) std::ranges::reverse(controls);
  // Matches also when the focus lies in a child window of the control.
  const auto start = std::ranges::find_if(controls, [&](Window w) { return IsWithin(from, w); });
  // Puts the start last: from B in A, B, C, D the order is C, D, A, B, and backward it is A, D, C,
  // B. So B itself is found only when no other control passes.
  if (start != controls.end()) std::ranges::rotate(controls, start + 1);
  const auto next =
      std::ranges::find_if(controls, [&](Window w) { return IsUsable(w) && test(w); });
  return next == controls.end() ? Window() : *next;
}

void GoTo(Window control) {
  // Has no effect on controls that are not edits; a multi-line edit keeps its selection.
  if (!control.GetStyles().Has(Style::MultiLine)) Edit(control).SelectAll();
  control.SetFocus();
}

void MoveInGroup(Window from, Direction direction) {
  const Window next = FindNext(GroupOf(from), from, direction, [](Window control) {
    return !IsCaption(control) && !IsOfClass(control, sys::kIconClass);
  });
  GoTo(next);
  // Moving onto a radio button also chooses it. One that is already checked, as when the group has
  // no other member, is not clicked again.
  if (IsOfClass(next, sys::kRadioButtonClass) && !Toggle(next).IsChecked()) ClickButton(next);
}

}  // namespace

bool UseMnemonic(Window dialog, std::vector<Window> controls, const Msg& message) {
  const KeyEvent& key = message.As<KeyEvent>();
  // Starting behind the focused control lets a letter shared by two check boxes reach them in
  // turn.
  const Window control =
      FindNext(std::move(controls), message.window, Direction::Forward, [&](Window candidate) {
        const bool marked =
            IsCaption(candidate) || IsToggle(candidate) || IsOfClass(candidate, sys::kButtonClass);
        return marked && !candidate.GetStyles().Has(Style::NoPrefix) &&
               IsMnemonic(key, ToQt(candidate.Text()));
      });
  if (!control) return false;
  if (IsCaption(control)) {
    GoTo(NextTabStop(dialog, control, Direction::Forward));
  } else {
    // A push button is clicked without being given the focus.
    if (IsToggle(control)) control.SetFocus();
    ClickButton(control);
  }
  return true;
}

namespace {

void GiveCommand(Window dialog, int id) {
  const Window control = dialog.Item(id);
  // A disabled control swallows the command, but a missing one does not: Esc sends kIdCancel even
  // in a dialog without such a button.
  if (control && !control.IsEnabled()) return;
  dialog.Send(WM_COMMAND, Command{.id = id, .control = control});
}

bool PressEnter(Window dialog, const Msg& message) {
  const Styles styles = message.window.GetStyles();
  if (styles.Has(Style::MultiLine) && !styles.Has(Style::ReadOnly) &&
      (styles.Has(Style::WantReturn) || message.As<KeyEvent>().modifiers.Has(Modifier::Control))) {
    // The key then goes on to the edit, which adds a line break.
    return false;
  }
  if (const Window button = DefaultButton(dialog)) {
    ClickButton(button);
  } else {
    GiveCommand(dialog, kIdOk);
  }
  return true;
}

bool HandleKey(Window dialog, const Msg& message) {
  const KeyEvent& key = message.As<KeyEvent>();
  if (key.modifiers.Has(Modifier::Alt)) {
    const auto top = Find<TopLevelPeer>(dialog);
    return UseMnemonic(dialog, dialog.Children(), message) || (top && top->OpenMenu(key));
  }
  // The focused control says which keys it keeps. An edit answers with arrows and characters, so
  // Tab still moves on from it.
  Msg question{{}, WM_GETDLGCODE, WantedKeys()};
  message.window.Send(question);
  const WantedKeys wanted = question.As<WantedKeys>();
  if (wanted.Has(WantedKey::All)) return false;
  // Characters end here, so Tab, Enter and Esc act once, on key-down.
  if (message.id == WM_CHAR)
    return !wanted.Has(WantedKey::Characters) && UseMnemonic(dialog, dialog.Children(), message);

  switch (key.key) {
    case Key::Tab:
      if (wanted.Has(WantedKey::Tab)) return false;
      GoTo(NextTabStop(
          dialog, message.window,
          key.modifiers.Has(Modifier::Shift) ? Direction::Backward : Direction::Forward));
      return true;
    case Key::Left:
    case Key::Up:
    case Key::Right:
    case Key::Down:
      if (wanted.Has(WantedKey::Arrows) || message.window == dialog) return false;
      MoveInGroup(message.window, key.key == Key::Left || key.key == Key::Up ? Direction::Backward
                                                                             : Direction::Forward);
      return true;
    case Key::Enter: return PressEnter(dialog, message);
    case Key::Escape: GiveCommand(dialog, kIdCancel); return true;
    default: return false;
  }
}

}  // namespace

bool IsDialogMessage(Window dialog, Msg& message) {
  if (!IsWithin(message.window, dialog)) return false;
  const bool isKey = message.id == WM_KEYDOWN || message.id == WM_CHAR;
  // A key that was not used, and anything else such as a key-up, is dispatched here, so the caller
  // must not dispatch it again after true.
  if (!isKey || !HandleKey(dialog, message)) DispatchMessage(message);
  return true;
}

Window NextTabStop(Window dialog, Window from, Direction direction) {
  return FindNext(dialog.Children(), from, direction,
                  [](Window control) { return control.GetStyles().Has(Style::TabStop); });
}

}  // namespace gui
