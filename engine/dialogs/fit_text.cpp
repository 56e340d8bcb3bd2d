#include "engine/dialogs/fit_text.h"

namespace krv {

std::string FitTextToWidth(const gui::Surface& surface, std::string_view text, int width,
                           std::string_view trailer) {
  if (width < 0 || surface.TextWidth(text) <= width) return std::string(text);
  int room = width - surface.TextWidth(trailer);
  size_t end = 0;
  while (end < text.size()) {
    const std::string_view character = text.substr(end, sys::CharacterLength(text.substr(end)));
    room -= surface.TextWidth(character);
    if (room < 0) break;
    end += character.size();
  }
  return std::string(text.substr(0, end)).append(trailer);
}

}  // namespace krv
