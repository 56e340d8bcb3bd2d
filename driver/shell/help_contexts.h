// The topics of krv.hlp.
#pragma once

#include "engine/common/alert.h"

namespace krv::help {

// The review screen, exhibits, feedback and comments.
inline constexpr HelpContext kComment{101};
// The numbers in this group and those below must equal the topic numbers inside krv.hlp, so a
// topic can only be renumbered in both places at once.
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

// Items, by how they are answered and whether the test lets the candidate go back.
struct ItemTopics {
  // Comes first in the braces below, so kGroupedItem gives topic 103 when the candidate may go
  // back and 104 when not. Swapping the two members would silently swap the topics of every pair.
  HelpContext withReview;
  HelpContext withoutReview;
};
inline constexpr ItemTopics kGroupedItem{HelpContext{103}, HelpContext{104}};
inline constexpr ItemTopics kTypedItem{HelpContext{114}, HelpContext{115}};
// This pair interleaves with the next: 116 and 117 are the topics with review, 118 and 119 those
// without. The second topic therefore cannot be computed as the first plus one.
inline constexpr ItemTopics kOneMarkItem{HelpContext{116}, HelpContext{118}};
inline constexpr ItemTopics kSeveralMarksItem{HelpContext{117}, HelpContext{119}};
inline constexpr ItemTopics kOneChoiceItem{HelpContext{121}, HelpContext{122}};
inline constexpr ItemTopics kSeveralChoicesItem{HelpContext{123}, HelpContext{124}};
inline constexpr ItemTopics kTaskItem{HelpContext{138}, HelpContext{139}};
// A single topic, which does not depend on whether the candidate may go back.
inline constexpr HelpContext kInformationItem{136};
inline constexpr HelpContext kSkipForGood{100};
inline constexpr HelpContext kAnswerRequired{125};
inline constexpr HelpContext kTooFewAnswers{126};

// The contents page, by what the test holds.
inline constexpr HelpContext kAdaptiveContents{105};
inline constexpr HelpContext kFullContents{106};
inline constexpr HelpContext kChoiceContents{107};

inline constexpr HelpContext kCannotStartApplication{109};
// CopyFile shows it for each of its failures, whether in opening, reading or writing.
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
