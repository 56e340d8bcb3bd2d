// Shares the screen between an outside program's window and the item dialog.
#pragma once

#include "platform/gui/geometry.h"

namespace krv {

// Where the program goes.
enum class ScreenSide { Left = 0, Right = 1, Top = 2, Bottom = 3 };

inline constexpr int kWholeScreen = 100;  // per cent

gui::Rect ShareOfScreen(gui::Size screen, ScreenSide side, int percent);

struct SideBySide {
  gui::Rect program;
  gui::Rect dialog;
};
// `program` is where the window went when it was given its share, which its own limits may have
// changed. The dialog gets the rest, and overlaps a program on the left or at the top rather than
// be smaller than its minimum.
SideBySide PlaceSideBySide(gui::Size screen, ScreenSide side, const gui::Rect& program,
                           gui::Size dialogMinimum);

}  // namespace krv
