// The dialog of the introductions, and the about box.
#pragma once

#include "platform/system/resources.h"

namespace krv {

extern const sys::ResourceTable kIntroResources;

namespace intro_dialog {
inline constexpr std::string_view kName = "Intro";
enum Control {
  kStart = 1,
  kExit = 2,
  kComment = 99,
  kTextArea = 7001,
  kTitleArea = 7002,
  kPrompt = 7003,
  kPrevious = 7004,
};
}  // namespace intro_dialog

namespace about_dialog {
inline constexpr std::string_view kName = "aboutDialog";
enum Control {
  kOk = 1,
  kDriverVersion = 7801,
  kLanguage = 7802,
  kResourceVersion = 7803,
  kPcodeVersion = 7804,
};
}  // namespace about_dialog

}  // namespace krv
