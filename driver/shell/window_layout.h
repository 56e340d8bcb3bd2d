// Placing, sizing and framing the driver's windows.
#pragma once

#include "engine/common/failure.h"
#include "platform/gui/window.h"

namespace krv {

struct DisplayRecord;

enum class WindowFrame { Thin, Dialog };

// Over the screen, or over the 640 x 480 pixels at the centre of a larger one, with the frame just
// outside.
void PlaceFullScreenWindow(gui::Window window, WindowFrame frame);

void MoveControlBy(gui::Window dialog, gui::Window control, gui::Point offset, gui::Size growth);

// Fits the dialog round the display that `control` shows, or places it as the display asks.
// `minimumHeight` gets the least height that is of use, when the dialog is fitted. Fails fatally.
Status SizeDialogToDisplay(gui::Window dialog, gui::Window control, gui::Surface& surface,
                           DisplayRecord& display, int* minimumHeight = nullptr);

// A raised panel with a sunken edge 11 to 13 pixels inside it.
void DrawFrame3D(gui::Surface& surface, const gui::Rect& rect);

}  // namespace krv
