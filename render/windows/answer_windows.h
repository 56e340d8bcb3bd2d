// Gives the displays of a run their scroll boxes, buttons and answer areas.
#pragma once

#include "render/windows/item_response_state.h"

namespace krv {

class AnswerWindows : public DisplayWindows {
 public:
  // Only keeps the reference, so the state may be constructed later.
  explicit AnswerWindows(ItemResponseState& state) : state_(state) {}

  // Those of the item display window and the scroll box, which dialog templates name.
  void RegisterClasses();

  gui::WindowProcedure MakeProcedure(DisplayRecord& display, DisplayElement& element) override;
  Result<std::unique_ptr<AnswerArea>> LoadArea(DisplayContext& context,
                                               DisplayElement& element) override;

 private:
  ItemResponseState& state_;
};

}  // namespace krv
