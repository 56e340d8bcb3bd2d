/*
 * Runs a modal dialog for the derived screens and turns a failed Status from their handlers or
 * painters into a message and the end of the dialog. Messages come in through Procedure, which
 * passes initialization and button clicks to the handlers. A display goes through
 * LoadSummaryDisplay first, which compiles it and hooks the window's painting, and then
 * ShowDisplay, which lays it out and sets the focus. MeasureButtons has to come before the display
 * is laid out, because the row's height is taken off the display's area.
 */
#include "driver/screens/end_screen.h"

#include "driver/screens/comment.h"
#include "driver/screens/krvexhib.h"
#include "render/display/display_compiler.h"
#include "render/display/display_painter.h"
#include "render/report/template_text.h"
#include "render/windows/item_button.h"
#include "resources/driver/result_dialogs.h"

namespace krv {

Result<int> EndScreen::RunDialog(std::string_view name, gui::Window owner,
                                 const Handlers& handlers) {
  gui::RegisterClass(
      {.name = std::string(kResultsAreaClass), .background = gui::system_color::kButtonFace});
  gui::RegisterClass({.name = std::string(kScoresAreaClass)});
  // The lambda holds the handlers by reference, which works because the modal call returns only
  // when the dialog is over.
  return driver_.dialogs.RunModalDialog(
      name, owner, [&](gui::Msg& message) { return Procedure(message, handlers); });
}

gui::Reply EndScreen::Procedure(gui::Msg& message, const Handlers& handlers) {
  switch (message.id) {
    case gui::WM_INITDIALOG:
      // Stored before the initializer runs, since the handlers and EndOnFailure work on dialog_.
      dialog_ = message.window;
      EndOnFailure(handlers.initialize());
      return gui::Reply::Handled;
    case gui::WM_COMMAND:
      if (const auto command = message.As<gui::Command>();
          command.notification == gui::Notification::Clicked) {
        EndOnFailure(handlers.command(command.id));
      }
      return gui::Reply::Handled;
    case gui::WM_DESTROY: CloseAllExhibits(driver_); return gui::Reply::Default;
    default: return gui::Reply::Default;
  }
}

void EndScreen::EndOnFailure(const Status& status) const {
  if (status) return;
  ShowFailure(status.error());
  gui::EndDialog(dialog_, kDialogFailed);
}

void EndScreen::PaintWith(gui::Window window, std::function<Status(gui::Surface&)> painter) {
  // The hook captures this, so the screen object must outlive the window's painting. Messages
  // other than WM_PAINT go on to the window's default handling.
  window.Subclass([this, painter = std::move(painter)](gui::Msg& message) {
    if (message.id != gui::WM_PAINT) return gui::Reply::Default;
    EndOnFailure(painter(*message.As<gui::PaintEvent>().surface));
    return gui::Reply::Handled;
  });
}

void EndScreen::MeasureButtons(std::initializer_list<int> controlIds) {
  buttons_ = ButtonRow::MeasureButtonRow(dialog_, controlIds);
  buttons_.Show(end_screen::kComment, settings().allowComments);
}

int EndScreen::ButtonRowHeight() const {
  // The first entry stands for the whole row. Before MeasureButtons has filled the row the height
  // is 0, and a display would get the full window.
  return buttons_.entries().empty() ? 0 : buttons_.entries().front().fromBottom;
}

Status EndScreen::ExpandWindowTitle(gui::Window window) {
  window.SetText(TRY(
      ExpandTemplateText(driver_.run, window.Text(), TemplateLayout::Raw, FieldOutputMode::Ansi)));
  return {};
}

int EndScreen::FitLabelToText(gui::Window label) {
  const gui::Rect before = label.Bounds();
  const gui::TextFormats format{gui::TextFormat::WordBreak, gui::TextFormat::NoPrefix};
  const gui::Size text = label.GetSurface().MeasureText(label.Text(), before.width(), format);
  // The label never shrinks. With a height of 20, text that needs 52 gives 52 and a growth of 32,
  // while text that needs 13 leaves 20 and gives 0.
  const int height = std::max(before.height(), text.height);
  label.Move(gui::Rect::At(before.topLeft(), {before.width(), height}));
  return height - before.height();
}

Status EndScreen::LoadSummaryDisplay(gui::Window window, const std::string& name) {
  // The old display goes first, so after a failed load there is none, and PaintCurrentDisplay then
  // paints nothing.
  display_.reset();
  Result<ObjectHandle> object = driver_.displays().store.OpenObject(td::kDisplay, name);
  if (!object) return FailFatally(Message::ScriptNotFound, name);
  auto compiled = CompileDisplay(driver_.displays(), window, *object, Expand::Yes);
  if (!compiled) return FailFatally(compiled.error(), name);
  display_ = *std::move(compiled);
  displayName_ = name;
  // The window is hooked only when it differs from the one before. Loading another display into
  // the same window would otherwise add a second painter on top of the first.
  if (std::exchange(displayWindow_, window) != window) {
    PaintWith(window,
              [this](gui::Surface& surface) { return PaintCurrentDisplay(surface, false); });
  }
  return {};
}

gui::Rect EndScreen::DisplayArea() const {
  gui::Rect area = displayWindow_.ClientRect();
  area.bottom -= ButtonRowHeight();
  return area;
}

Status EndScreen::ShowDisplay(int fallbackButton) {
  // Painting shows the display's controls, so that one of them can take the focus.
  gui::Surface surface = displayWindow_.GetSurface();
  // Needs a loaded display: painting without one succeeds quietly, but the next line dereferences
  // display_.
  TRY(PaintCurrentDisplay(surface, /*layOut=*/true));
  const std::vector<gui::Window> controls = TabControls(*display_);
  const gui::Window button = controls.empty() ? dialog_.Item(fallbackButton) : controls.front();
  // A scroll box comes first, so that the keys scroll its text.
  (display_->firstScrollBox ? display_->firstScrollBox : button).SetFocus();
  return {};
}

Status EndScreen::PaintCurrentDisplay(gui::Surface& surface, bool layOut) {
  if (!display_) return {};
  // Layout keeps clear of the buttons, while the update area is the whole client area. With a
  // client height of 400 and a button row of 40, the display is laid out in the upper 360.
  PaintRequest request{
      .flags = PaintFlag::Paint, .layout = DisplayArea(), .update = displayWindow_.ClientRect()};
  if (layOut) request.flags.Set(PaintFlag::Layout);
  TRY(PaintDisplay(*display_, surface, request));
  return {};
}

Status EndScreen::Comment(CommentContext context) {
  return OpenCommentDialog(driver_, dialog_, context, displayName_);
}

}  // namespace krv
