// The dialog in which the candidate sees and answers items.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kItemDialogResources;

namespace item_dialog {
inline constexpr std::string_view kName = "ITEMDIALOG";
enum Control {
  kComment = 99,
  kNext = 7101,
  kPrevious = 7102,
  kExhibit = 7103,
  kItemReview = 7104,
  kTimeText = 7106,
  kMark = 7107,
  kDisplay = 7108,
  kInstruction = 7109,
  kAnswerKey = 7110,
  kClock = 7111,
};
}  // namespace item_dialog

}  // namespace krv
