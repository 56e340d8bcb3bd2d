// Plays WAV files. The sound library is loaded at the first call; a machine without it is one
// without sound devices.
#pragma once

#include <string_view>

namespace gui {

int SoundDeviceCount();

// Stops the sound that is playing, starts this one and returns at once. False when the file cannot
// be read or is no WAV file, or when no device takes it.
[[nodiscard]] bool PlaySound(std::string_view file);

}  // namespace gui
