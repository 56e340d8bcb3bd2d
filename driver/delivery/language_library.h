// Takes the driver's texts and dialogs from the library of the candidate's language.
#pragma once

#include <optional>
#include <string_view>

#include "engine/common/failure.h"
#include "platform/system/library.h"

namespace krv {

inline constexpr std::string_view kResourceVersion = "155";

using LanguageLibrary = std::optional<sys::Library>;

// Makes the library the resource module. Gives none, and leaves the module as it is, when the
// library is missing or of another version; an alert then says so, unless English is merely not
// installed. Fails fatally.
Result<LanguageLibrary> LoadLanguageLibrary(std::string_view code);

}  // namespace krv
