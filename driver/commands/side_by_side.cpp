#include "driver/commands/side_by_side.h"

namespace krv {

using gui::Rect;

Rect ShareOfScreen(gui::Size screen, ScreenSide side, int percent) {
  const int width = percent * screen.width / kWholeScreen;
  const int height = percent * screen.height / kWholeScreen;
  switch (side) {
    case ScreenSide::Right: return {screen.width - width, 0, screen.width, screen.height};
    case ScreenSide::Top: return {0, 0, screen.width, height};
    case ScreenSide::Bottom: return {0, screen.height - height, screen.width, screen.height};
    default: return {0, 0, width, screen.height};
  }
}

SideBySide PlaceSideBySide(gui::Size screen, ScreenSide side, const Rect& program,
                           gui::Size dialogMinimum) {
  const int restWidth = screen.width - program.width();
  const int restHeight = screen.height - program.height();
  switch (side) {
    case ScreenSide::Right:
      return {Rect::At({restWidth, program.top}, program.size()), {0, 0, restWidth, screen.height}};
    case ScreenSide::Top: {
      const int top = screen.height - std::max(restHeight, dialogMinimum.height);
      return {program, {0, top, screen.width, screen.height}};
    }
    case ScreenSide::Bottom:
      return {Rect::At({program.left, restHeight}, program.size()),
              {0, 0, screen.width, restHeight}};
    default:
      if (restWidth < dialogMinimum.width) {
        return {program, {screen.width - dialogMinimum.width, 0, screen.width, screen.height}};
      }
      return {program, Rect::At({program.right, 0}, {restWidth, screen.height})};
  }
}

}  // namespace krv
