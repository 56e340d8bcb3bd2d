// The driver's icon and its status windows.
#pragma once

#include <string_view>

#include "platform/system/resources.h"

namespace krv {

// The picture of the answer sheet is stored under this name.
inline constexpr std::string_view kDriverIcon = "krvicon";

// Each of these names picks a status window; the windows differ in their first line only.
inline constexpr std::string_view kPreparingProgress = "PreparingProgress";
inline constexpr std::string_view kScoringProgress = "ScoringProgress";
inline constexpr std::string_view kCommentProgress = "CommentProgress";
inline constexpr std::string_view kPerformingProgress = "PerformingProgress";

extern const sys::ResourceTable kShellResources;

}  // namespace krv
