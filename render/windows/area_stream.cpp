/*
 * Reads the part that hot-area and free-form objects share, and paints it. OpenAreaObject consumes
 * the compiled display at the start and hands back the object, from which the loader goes on
 * reading in sequence.
 */
#include "render/windows/area_stream.h"

#include "engine/store/pcode.h"
#include "render/display/display_compiler.h"
#include "render/display/display_painter.h"

namespace krv {

Result<ObjectHandle> OpenAreaObject(DisplayContext& context, gui::Window window,
                                    std::string_view type, std::string_view name,
                                    AnswerArea& area) {
  ObjectHandle object = TRY(context.store.OpenObject(type, name));
  // The code has to be consumed before CompileDisplay takes over the object. An object that starts
  // otherwise is refused.
  if (TRY(ReadPropertyCode(object)) != Property::BeginDisplay) return Fail(Internal::AssertData);
  area.display = TRY(CompileDisplay(context, window, object, Expand::No));
  return object;
}

Result<gui::Size> ReadAreaSize(ObjectHandle& object) {
  // One byte precedes the size. It is read and dropped, or the words after it would be read out of
  // step.
  TRY(ReadPcodeByte(object));
  const auto [width, height] = TRY(ReadPoint(object));
  return gui::Size{width, height};
}

Result<gui::Point> ReadPoint(ObjectHandle& object) {
  // Two statements, so that x is surely read before y.
  const int x = TRY(ReadPcodeWord(object));
  const int y = TRY(ReadPcodeWord(object));
  return gui::Point{x, y};
}

Result<gui::Rect> ReadRect(ObjectHandle& object) {
  const auto [left, top] = TRY(ReadPoint(object));
  const auto [right, bottom] = TRY(ReadPoint(object));
  return gui::Rect{left, top, right, bottom};
}

Status PaintArea(const AnswerArea& area, gui::Msg& paint) {
  const auto& event = paint.As<gui::PaintEvent>();
  TRY(PaintDisplay(*area.display, *event.surface,
                   {PaintFlag::Paint, paint.window.ClientRect(), event.region.bounds()}));
  return {};
}

}  // namespace krv
