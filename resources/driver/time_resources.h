// The clock face, the time dialogs and the section chooser.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kTimeResources;

inline constexpr std::string_view kClockPicture = "clock";

// The three share their control ids.
namespace time_dialog {
inline constexpr std::string_view kCurrentTimeName = "CurrentTime";
inline constexpr std::string_view kTimeLimitsName = "TimeLimits";
inline constexpr std::string_view kTimeRemainingName = "TimeRemaining";
enum Control {
  kOk = 1,
  kSections = 8101,
  kCurrentTime = 8102,
  kSessionRemaining = 8103,
  kSectionRemaining = 8104,
  kFootnote = 8105,
  kLimit = 8108,
};
}  // namespace time_dialog

namespace chooser_dialog {
inline constexpr std::string_view kName = "ChooseSection";
enum Control { kOk = 1, kEnd = 2, kSections = 8201, kTimeText = 8202 };
}  // namespace chooser_dialog

}  // namespace krv
