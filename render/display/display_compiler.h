// Turns the display codes of a property stream into a DisplayRecord.
#pragma once

#include <memory>

#include "render/display/display_record.h"

namespace krv {

// Whether the display's texts are run as report templates.
enum class Expand { No, Yes };

// Reads from the object's position up to and with the end code, and makes the elements' windows,
// hidden, as children of `window`. A display for a printer has no window and can have no such
// elements. Fails fatally.
Result<std::unique_ptr<DisplayRecord>> CompileDisplay(DisplayContext& context, gui::Window window,
                                                      gui::Surface& surface, ObjectHandle& object,
                                                      Expand expand);
// The same with the window's own surface.
Result<std::unique_ptr<DisplayRecord>> CompileDisplay(DisplayContext& context, gui::Window window,
                                                      ObjectHandle& object, Expand expand);

// The number of the first cell: positions count from 1, sizes from 0.
enum class UnitBase { Size = 0, Position = 1 };

// A value above 0 counts cells, any other is minus twips. Gives pixels.
gui::Point ConvertDisplayUnits(const DisplayRecord& display, gui::Point units, UnitBase base);

}  // namespace krv
