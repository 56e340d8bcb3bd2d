// What the sizable dialogs have in common: one control that takes all the room and the focus, above
// a row of buttons.
#pragma once

#include <initializer_list>
#include <memory>

#include "engine/dialogs/button_row.h"
#include "platform/gui/message.h"
#include "render/display/display_record.h"

namespace krv {

class StretchingDialog {
 public:
  StretchingDialog() = default;
  // For WM_INITDIALOG.
  StretchingDialog(gui::Window dialog, int contentId, std::initializer_list<int> buttonIds,
                   int roomBesideButtons, int leastHeight);

  // Deals with sizing and the focus, and leaves the rest to Default.
  gui::Reply Handle(gui::Msg& message);

  gui::Window window;
  gui::Window content;
  ButtonRow buttons;
  gui::Size leastSize;

 private:
  void Stretch(gui::Size client);

  gui::Size client_;
};

// One whose control is a scroll box with a display of its own.
class DisplayDialog : public StretchingDialog {
 public:
  DisplayDialog() = default;
  DisplayDialog(gui::Window dialog, int boxId, std::initializer_list<int> buttonIds);

  // From the object's position. Both fail fatally.
  Status Compile(DisplayContext& context, ObjectHandle& object);
  Status FitToDisplay(int* leastHeight = nullptr);
  // Once the dialog has its size.
  void ShowDisplay() const;

  gui::Reply Handle(gui::Msg& message);

 private:
  std::unique_ptr<DisplayRecord> display_;
};

}  // namespace krv
