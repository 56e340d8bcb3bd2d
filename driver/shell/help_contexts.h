// The topics of krv.hlp.
#pragma once

#include "engine/common/alert.h"

namespace krv::help {

// The contents page, by what the test holds.
inline constexpr HelpContext kAdaptiveContents{105};
inline constexpr HelpContext kFullContents{106};
inline constexpr HelpContext kChoiceContents{107};

inline constexpr HelpContext kCopyFailed{113};
inline constexpr HelpContext kSectionScores{131};
inline constexpr HelpContext kResults{132};
inline constexpr HelpContext kTimeUp{133};

}  // namespace krv::help
