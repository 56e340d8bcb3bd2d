/*
 * Looks up the file that a display element names, starts it, and ends fatally with one message
 * whether the file is missing or will not play.
 */
#include "driver/shell/krvsound.h"

#include "engine/common/alert.h"
#include "engine/common/file_names.h"
#include "platform/gui/sound.h"
#include "render/display/display_element.h"

namespace krv {

Status PlaySoundElement(DisplayElement& soundButton) {
  const std::optional<std::string> file = LocateFile(soundButton.name);
  if (!file || !gui::PlaySound(*file))
    return FailFatally(Message::CannotPlaySound, soundButton.name, 0);
  soundButton.As<ItemButton>().autoPlay = false;
  return {};
}

}  // namespace krv
