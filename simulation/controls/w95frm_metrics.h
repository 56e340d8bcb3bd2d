// The measures of a TWin95Form's frame and caption, which its drawing, hit testing and sizing
// share.
#pragma once

#include "platform/gui/font.h"
#include "platform/gui/geometry.h"

namespace halvorn::w95frm {

inline constexpr int kCaptionHeight = 20;
inline constexpr int kFrameWidth = 4;
inline constexpr int kDialogFrameWidth = 5;
inline constexpr int kCornerReach = 16;  // along an edge, within which both edges are sized
inline constexpr int kTitleIndent = 25;
inline constexpr gui::Size kButtonSize{16, 14};
inline constexpr gui::Size kLeastSize{
    2 * kCaptionHeight + kCaptionHeight - 1 + 2 * kButtonSize.width,
    2 * kFrameWidth + kCaptionHeight - 1};

const gui::Font& CaptionFont();

}  // namespace halvorn::w95frm
