#include "render/display/element_windows.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "platform/gui/application.h"
#include "render/display/display_painter.h"

namespace krv {
namespace {

using gui::Style;

// Until the painter places it.
constexpr gui::Size kProvisionalSize{10, 10};

bool CreateElementWindow(DisplayElement& element, gui::WindowOptions options) {
  options.styles.Set({Style::Child, Style::TabStop});
  options.bounds = gui::Rect::At(
      element.position.at, element.kind == Property::ScrollBox ? element.size : kProvisionalSize);
  element.window = gui::Window::Create(std::move(options));
  return static_cast<bool>(element.window);
}

bool CreateButtonWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element) {
  return parent && CreateElementWindow(element, {.className = kItemButtonClass,
                                                 .text = element.As<ItemButton>().label,
                                                 .parent = parent,
                                                 .procedure = display.context.windows.MakeProcedure(
                                                     display, element)});
}

// `only` is the display's place for its one area of the kind.
Status CreateAreaWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element,
                        std::string_view className, DisplayElement*& only) {
  DisplayWindows& windows = display.context.windows;
  if (only || !parent ||
      !CreateElementWindow(element, {.className = className,
                                     .styles = Style::Border,
                                     .parent = parent,
                                     .procedure = windows.MakeProcedure(display, element)})) {
    return FailFatally(Message::InternalError);
  }
  std::unique_ptr<AnswerArea> area = TRY(windows.LoadArea(display.context, element));
  area->display->parent = &display;
  element.payload = std::move(area);
  only = &element;
  return {};
}

// What the window would have if its parent grew to fill the screen.
Result<gui::Size> RoomIn(gui::Window window) {
  if (!window.Parent()) return FailFatally(Message::InternalError);
  const gui::Size screen = gui::ScreenSize();
  const gui::Rect outer = window.Parent().Bounds();
  const gui::Rect client = window.ClientRect();
  return gui::Size{screen.width - outer.width() + client.width(),
                   screen.height - outer.height() + client.height()};
}

// Both sides together.
Result<int> FrameOf(BoxStyle style) {
  switch (style) {
    case BoxStyle::Sunken: return 2 + 2 * gui::metric::kDialogFrame;
    case BoxStyle::Border: return 4;
    case BoxStyle::Plain: return 2;
  }
  return FailFatally(Message::InternalError);
}

Result<gui::Size> MeasureContent(DisplayRecord& nested, gui::Surface& surface, gui::Size given,
                                 gui::Size room) {
  const auto layOut = [&](gui::Size size) -> Result<gui::Size> {
    const gui::Rect extent =
        TRY(PaintDisplay(nested, surface, {PaintFlag::Layout, gui::Rect::At({}, size)})).extent;
    return gui::Size{extent.right, extent.bottom};
  };
  const int inch = nested.resolution.width;
  gui::Size area{given.width != 0 ? given.width : inch, given.height != 0 ? given.height : inch};
  if (given.width == 0 && nested.contentWidth != 0) {
    area.width = std::min(std::max(nested.contentWidth + 2 * nested.margin, inch), room.width);
  }
  gui::Size content = TRY(layOut(area));
  if (given.width == 0 && content.width > area.width) {
    content = TRY(layOut({std::min(content.width, room.width), area.height}));
  }
  if (std::ranges::count(nested.elements, Property::FormattedText, &DisplayElement::kind) > 0) {
    content = {std::max(content.width, inch), std::max(content.height, inch)};
  }
  return content;
}

// Fills in the sides that the stream left open.
Status SizeWindowToDisplay(gui::Window parent, gui::Surface& surface, DisplayElement& element) {
  const ScrollBox& box = element.As<ScrollBox>();
  const gui::Size room = TRY(RoomIn(parent));
  const gui::Size content = TRY(MeasureContent(*box.display, surface, element.size, room));
  const int frame = TRY(FrameOf(box.style));

  gui::Size& size = element.size;
  if (size.height == 0) size.height = std::min(content.height + frame, room.height);
  if (size.width == 0) {
    const int scrollBar = size.height < content.height + frame ? gui::metric::kScrollBar + 2 : 0;
    size.width = std::min(content.width + frame + scrollBar, room.width);
  }
  element.window.Move(gui::Rect::At(element.position.at, size));
  return {};
}

}  // namespace

Status CreateScrollBox(DisplayRecord& display, gui::Window parent, DisplayElement& element,
                       Expand expand) {
  DisplayContext& context = display.context;
  if (context.nestingDepth > 1) return FailFatally(Message::ScrollBoxesTooDeep);
  if (!parent) return FailFatally(Message::ScrollBoxNeedsWindow);

  ScrollBox& box = element.As<ScrollBox>();
  if (!CreateElementWindow(element,
                           {.className = kScrollBoxClass,
                            .styles = box.style == BoxStyle::Plain ? gui::Styles() : Style::Border,
                            .parent = parent,
                            .procedure = context.windows.MakeProcedure(display, element)})) {
    return FailFatally(Message::CannotCreateScrollBox);
  }
  Result<ObjectHandle> object = context.store.OpenObject(td::kDisplay, element.name);
  if (!object) return FailFatally(Message::CannotReadScrollBox, object.error().value);

  gui::Surface surface = element.window.GetSurface();
  box.display = TRY(CompileDisplay(context, element.window, surface, *object, expand));
  box.display->parent = &display;
  if (element.size.width == 0 || element.size.height == 0) {
    TRY(SizeWindowToDisplay(parent, surface, element));
  }
  element.window.Send(WM_SETDISPLAY, SetDisplay{box.display.get(), &element});
  if (!display.firstScrollBox) display.firstScrollBox = element.window;
  return {};
}

Status CreateItemButton(DisplayRecord& display, gui::Window parent, DisplayElement& element) {
  if (CreateButtonWindow(display, parent, element)) return {};
  return FailFatally(Message::CannotCreateSoundButton);
}

Status CreateApplicationButton(DisplayRecord& display, gui::Window parent,
                               DisplayElement& element) {
  if (!parent) return FailFatally(Message::ApplicationButtonNeedsWindow);
  if (CreateButtonWindow(display, parent, element)) return {};
  return FailFatally(Message::CannotCreateApplicationButton);
}

Status CreateTimeWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element) {
  DisplayActions& actions = display.context.actions;
  if (parent &&
      CreateElementWindow(element, {.className = kTimeRemainingClass,
                                    .styles = Style::Border,
                                    .parent = parent,
                                    .procedure = actions.TimeRemainingProcedure(element)})) {
    return {};
  }
  return FailFatally(Message::CannotCreateTimeWindow);
}

Status CreateHotAreaWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element) {
  return CreateAreaWindow(display, parent, element, kHotAreaClass, display.hotAreaElement);
}

Status CreateFreeFormWindow(DisplayRecord& display, gui::Window parent, DisplayElement& element) {
  return CreateAreaWindow(display, parent, element, kFreeFormClass, display.freeFormElement);
}

void PlaceDisplayWindow(gui::Window window, const DisplayRecord& display) {
  if (display.windowSizing == WindowSizing::Unchanged) return;
  const gui::Size screen = gui::ScreenSize();
  const gui::Size wanted =
      display.windowSizing == WindowSizing::Given ? display.windowSize : screen;
  const gui::Size size{std::min(wanted.width, screen.width),
                       std::min(wanted.height, screen.height)};
  const gui::Rect now = window.Bounds();
  gui::Point at{std::min(now.left, screen.width - size.width),
                std::min(now.top, screen.height - size.height)};
  if (display.windowSizing == WindowSizing::FullScreen) at = {};
  window.Move(gui::Rect::At(at, size));
}

}  // namespace krv
