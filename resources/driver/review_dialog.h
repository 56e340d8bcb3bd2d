// The review screen and the picture that stands for a mark in a hot area.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kReviewResources;

namespace review_dialog {
inline constexpr std::string_view kName = "ItemReview";
inline constexpr std::string_view kReticle = "reticle";
enum Control {
  kClock = 7111,
  kNumber = 7201,
  kReviewMarked = 7202,
  kReviewIncomplete = 7203,
  kItemCount = 7204,
  kTime = 7206,
  kEnd = 7207,
  kList = 7208,
  kReviewItem = 7209,
  kMarkedLegend = 7210,
  kIncompleteLegend = 7211,
};
}  // namespace review_dialog

}  // namespace krv
