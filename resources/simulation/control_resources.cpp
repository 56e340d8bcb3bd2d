#include "resources/simulation/control_resources.h"

namespace halvorn {
namespace {

constexpr sys::StringResource Entry(ControlText id, std::string_view text) {
  return {static_cast<int>(id), text};
}

using enum ControlText;

constexpr sys::StringResource kStrings[] = {
    Entry(Yes, "&Yes"),
    Entry(No, "&No"),
    Entry(Ok, "&OK"),
    Entry(Cancel, "&Cancel"),
    Entry(Abort, "&Abort"),
    Entry(Retry, "&Retry"),
    Entry(Ignore, "&Ignore"),
    Entry(All, "All"),
    Entry(Help, "&Help"),
    Entry(Restore, "&Restore"),
    Entry(Move, "&Move"),
    Entry(Size, "&Size"),
    Entry(Minimize, "Mi&nimize"),
    Entry(Maximize, "Ma&ximize"),
    Entry(Close, "&Close"),
    Entry(CloseShortCut, "Alt+F4"),
    Entry(Next, "&Next"),
};

}  // namespace

constexpr sys::ResourceTable kControlResources = {.strings = kStrings};

}  // namespace halvorn
