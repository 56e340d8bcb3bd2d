/*
 * Connects the displays of a run to the window procedures and answer areas of this directory.
 * MakeProcedure picks the procedure for an element's window by its kind, and LoadArea reads the
 * area which that procedure later paints from.
 */
#include "render/windows/answer_windows.h"

#include "engine/run/run.h"
#include "render/windows/free_form.h"
#include "render/windows/hot_area.h"
#include "render/windows/item_button.h"
#include "render/windows/krvitem.h"
#include "render/windows/scroll_box.h"

namespace krv {

void AnswerWindows::RegisterClasses() {
  RegisterItemDisplayClass(state_);
  RegisterScrollBoxClass();
}

// The hot-area and free-form procedures keep references to state_ and element, so both must
// outlive the window.
gui::WindowProcedure AnswerWindows::MakeProcedure(DisplayRecord& display, DisplayElement& element) {
  switch (element.kind) {
    case Property::ScrollBox: return SCROLLDISPPROC();
    case Property::HotAreaSet: return HOTAREAWINDOWPROC(state_, element);
    case Property::FreeFormArea: return FreeFormWndProc(state_, element);
    default:
      return ITEMBUTTONWINDOWPROC(display.context.actions, element, state_.run.inCommentPeriod);
  }
}

Result<std::unique_ptr<AnswerArea>> AnswerWindows::LoadArea(DisplayContext& context,
                                                            DisplayElement& element) {
  using Area = std::unique_ptr<AnswerArea>;
  // Whatever is not a hot-area set is read as a free-form area here, so the caller must pass one
  // of these two kinds.
  if (element.kind == Property::HotAreaSet) {
    return Area(TRY(LoadHotAreaSet(context, element.window, element.name)));
  }
  return Area(TRY(LoadFreeFormArea(context, element.window, element.name)));
}

}  // namespace krv
