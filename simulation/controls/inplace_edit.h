// The edit in which a name is changed where it is shown.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/edits.h"

namespace halvorn {

// Enter and the loss of the focus commit; Esc cancels. Either hides it.
class InplaceEdit : public forms::Edit {
 public:
  InplaceEdit();

  void StartEdit(forms::Control& host, const gui::Rect& rect, std::string_view text,
                 std::function<void(const std::string&)> commit);
  bool editing() const { return commit_ != nullptr; }
  void Commit();
  void Cancel();

 protected:
  bool KeyDown(const gui::KeyEvent& event) override;
  void FocusChanged(bool focused) override;

 private:
  std::function<void(const std::string&)> commit_;
};

using TGInplaceEdit = InplaceEdit;

// The grid's editor also ends at the keys that move to another cell, and leaves them to the grid.
class TVeskInplaceEdit : public InplaceEdit {
 protected:
  bool KeyDown(const gui::KeyEvent& event) override;
};

}  // namespace halvorn
