// The dialogs that open beside an item: exhibits, feedback and comments.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kSideDialogResources;

namespace exhibit_dialog {
inline constexpr std::string_view kName = "Exhibit";
enum Control { kClose = 1, kComment = 99, kBox = 7301, kTile = 7302, kExhibit = 7303 };
}  // namespace exhibit_dialog

namespace exhibit_list_dialog {
inline constexpr std::string_view kName = "ExhibitListDlg";
enum Control { kOk = 1, kCancel = 2, kList = 7901 };
}  // namespace exhibit_list_dialog

namespace feedback_dialog {
inline constexpr std::string_view kName = "Feedback";
enum Control { kOk = 1, kComment = 99, kBox = 7401 };
}  // namespace feedback_dialog

namespace comment_dialog {
inline constexpr std::string_view kName = "Comment";
enum Control { kOk = 1, kCancel = 2, kText = 8001 };
}  // namespace comment_dialog

}  // namespace krv
