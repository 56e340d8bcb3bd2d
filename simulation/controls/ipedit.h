// An edit that holds a dotted address in a fixed layout of 15 characters.
#pragma once

#include <string>
#include <string_view>

#include "platform/forms/edits.h"

namespace halvorn {

class TCustomIPEdit : public forms::Edit {
 public:
  static constexpr std::string_view kEmpty = "   .   .   .   ";

  TCustomIPEdit();

 protected:
  void Change() override;
  bool KeyDown(const gui::KeyEvent& event) override;
  void MouseUp(const forms::MouseEvent& event) override;

 private:
  void SetSel(int start, int end);
  void SetCaret(int position);

  std::string lastGood_{kEmpty};
  int caret_ = 0;
};

class TIPEdit : public TCustomIPEdit {};

}  // namespace halvorn
