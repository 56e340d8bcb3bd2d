#include "simulation/controls/inplace_edit.h"

namespace halvorn {

InplaceEdit::InplaceEdit() {
  SetFlat();
  SetVisible(false);
}

void InplaceEdit::StartEdit(forms::Control& host, const gui::Rect& rect, std::string_view text,
                            std::function<void(const std::string&)> commit) {
  PlaceIn(host, rect);
  SetText(text);
  SetVisible(true);
  SetFocus();
  SelectAll();
  commit_ = std::move(commit);
}

void InplaceEdit::Commit() {
  const auto commit = commit_;
  Cancel();
  if (commit) commit(text());
}

void InplaceEdit::Cancel() {
  if (!std::exchange(commit_, nullptr)) return;
  if (focused()) parent()->SetFocus();
  SetVisible(false);
}

bool InplaceEdit::KeyDown(const gui::KeyEvent& event) {
  if (event.key != gui::Key::Enter && event.key != gui::Key::Escape) return false;
  event.key == gui::Key::Enter ? Commit() : Cancel();
  return true;
}

void InplaceEdit::FocusChanged(bool focused) {
  if (!focused) Commit();
}

bool TVeskInplaceEdit::KeyDown(const gui::KeyEvent& event) {
  using enum gui::Key;
  // An edit has no use for these, and so they go on to its parent.
  if (event.key == Up || event.key == Down || event.key == PageUp || event.key == PageDown) {
    Commit();
    return false;
  }
  return InplaceEdit::KeyDown(event);
}

}  // namespace halvorn
