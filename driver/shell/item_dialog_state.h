// What commands, exhibits and feedback share with the item dialog. Its window is
// Driver::itemDialog.
#pragma once

#include <cstdint>

#include "platform/gui/geometry.h"
#include "resources/driver/item_dialog.h"

namespace krv {

// Where CompileDisplay finds the feedback displays in the current item's tdItem object; 0 for none.
struct FeedbackPositions {
  int32_t feedbackAny = 0;
  int32_t feedbackCorrect = 0;
  int32_t feedbackIncorrect = 0;
};

struct ItemDialogState : FeedbackPositions {
  // Where a command wants the dialog, on the screen. While it is empty the dialog fills the screen.
  gui::Rect dialogRect;
};

}  // namespace krv
