// The topics of krv.hlp.
#pragma once

#include "engine/common/alert.h"

namespace krv::help {

// The review screen, exhibits, feedback and comments.
inline constexpr HelpContext kComment{101};
inline constexpr HelpContext kEndSession{108};
inline constexpr HelpContext kExhibit{110};
inline constexpr HelpContext kExhibitList{111};
inline constexpr HelpContext kFeedback{112};
inline constexpr HelpContext kIncompleteItems{120};
inline constexpr HelpContext kReview{128};
inline constexpr HelpContext kItemNumber{129};
inline constexpr HelpContext kSaveComment{130};
inline constexpr HelpContext kItemNotAvailable{140};
inline constexpr HelpContext kRequiredItem{141};
inline constexpr HelpContext kSectionReview{147};
inline constexpr HelpContext kCommentReview{149};
inline constexpr HelpContext kSectionCommentReview{150};

// The contents page, by what the test holds.
inline constexpr HelpContext kAdaptiveContents{105};
inline constexpr HelpContext kFullContents{106};
inline constexpr HelpContext kChoiceContents{107};

inline constexpr HelpContext kCannotStartApplication{109};
inline constexpr HelpContext kCopyFailed{113};
inline constexpr HelpContext kSectionScores{131};
inline constexpr HelpContext kResults{132};
inline constexpr HelpContext kTimeUp{133};
inline constexpr HelpContext kDdeBusy{137};
inline constexpr HelpContext kSectionTimes{142};
inline constexpr HelpContext kSectionStartedLate{143};
inline constexpr HelpContext kTimeLimits{144};
inline constexpr HelpContext kIntroduction{145};
inline constexpr HelpContext kSectionIntroduction{146};
inline constexpr HelpContext kSectionChooser{148};

}  // namespace krv::help
