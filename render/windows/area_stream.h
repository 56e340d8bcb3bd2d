// What the objects of hot-area sets and free-form areas have in common.
#pragma once

#include <string_view>

#include "render/display/display_record.h"

namespace krv {

// Opens the object and compiles the display that it starts with. The area's own codes follow.
Result<ObjectHandle> OpenAreaObject(DisplayContext& context, gui::Window window,
                                    std::string_view type, std::string_view name, AnswerArea& area);

Result<gui::Size> ReadAreaSize(ObjectHandle& object);
Result<gui::Point> ReadPoint(ObjectHandle& object);
Result<gui::Rect> ReadRect(ObjectHandle& object);

// Into the whole of the window that gets the WM_PAINT. Fails fatally.
Status PaintArea(const AnswerArea& area, gui::Msg& paint);

}  // namespace krv
