// The strings and dialogs that the driver and the launcher both hold.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kCommonResources;

inline constexpr int kHelpButton = 100;

namespace alert_dialog {
inline constexpr std::string_view kName = "alertDialog";
enum Control { kOk = 1, kCancel = 2, kYes = 6, kNo = 7, kText = 101, kIcon = 102 };
}  // namespace alert_dialog

namespace error_stack_dialog {
inline constexpr std::string_view kName = "DispErrStackDlg";
enum Control { kOk = 1, kList = 11000 };
}  // namespace error_stack_dialog

}  // namespace krv
