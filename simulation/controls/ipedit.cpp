#include "simulation/controls/ipedit.h"

#include <algorithm>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

constexpr int kFieldWidth = 4;  // three digits and a dot
constexpr int kLength = static_cast<int>(TCustomIPEdit::kEmpty.size());
constexpr int kWidth = 120;

bool FitsLayout(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const bool wantsDot = i % kFieldWidth == kFieldWidth - 1;
    if (wantsDot ? text[i] != '.' : !sys::IsDigit(text[i]) && text[i] != ' ') return false;
  }
  return true;
}

}  // namespace

TCustomIPEdit::TCustomIPEdit() : Edit(kEmpty) {
  SetMaxLength(kLength);
  SetWidth(kWidth);
}

void TCustomIPEdit::Change() {
  if (FitsLayout(text())) {
    lastGood_ = text();
    return Edit::Change();
  }
  const forms::Ref<TCustomIPEdit> self = this;
  SetText(std::string(lastGood_));
  if (self) SetCaret(caret_);
}

bool TCustomIPEdit::KeyDown(const gui::KeyEvent& event) {
  int start = caret_ = selection().start;
  if (event.text == ".") {
    const int field = start / kFieldWidth * kFieldWidth;
    const bool isBlank = sys::Trim(text().substr(field, kFieldWidth - 1)).empty();
    if (!isBlank && field + kFieldWidth <= kLength) SetCaret(field + kFieldWidth);
    // A dot is wanted only where the end of the text has been deleted.
    return std::ssize(text()) == kLength;
  }
  if (event.text.size() == 1 && sys::IsDigit(event.text[0])) {
    if ((start + 1) % kFieldWidth == 0) ++start;
    if (start < kLength) SetSel(start, start + 1);
  }
  return false;
}

void TCustomIPEdit::MouseUp(const forms::MouseEvent&) {
  const std::string all = text();
  caret_ = selection().start;
  int position = caret_;
  while (position > 0 && all[position - 1] == ' ') --position;
  if (position != caret_) SetCaret(position);
}

void TCustomIPEdit::SetSel(int start, int end) {
  caret_ = start;
  Select({start, end});
}

void TCustomIPEdit::SetCaret(int position) {
  position = std::clamp<int>(position, 0, text().size());
  SetSel(position, position);
}

}  // namespace halvorn
