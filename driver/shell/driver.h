// Everything that the driver knows while it delivers one test. There is one object of it, handed
// to every screen and command.
#pragma once

#include <optional>
#include <string>

#include "driver/shell/help_contexts.h"
#include "driver/shell/item_dialog_state.h"
#include "driver/shell/screen_state.h"
#include "driver/shell/script_state.h"
#include "driver/shell/time_state.h"
#include "engine/dialogs/ermsg.h"
#include "engine/run/run.h"
#include "platform/gui/message.h"
#include "render/display/display_context.h"
#include "render/windows/item_response_state.h"

namespace krv {

// To the main window.
inline constexpr gui::MessageId WM_DELIVERYSTEP = gui::UserMessage(1000);
inline constexpr gui::MessageId WM_CLOSEEXHIBIT = gui::UserMessage(1001);  // gui::Window

// What the command line says beyond the RunOptions.
struct DriverOptions {
  bool offerExit = true;         // on the test introduction
  std::optional<bool> feedback;  // replaces the test's setting when the test is opened
  int commentMinutes = 0;
  bool keepWorkFiles = false;
  int capMinutes = 0;
  int extraMinutes = 0;
  bool printReport = true;
};

struct Driver {
  // Only once the test is open.
  DisplayContext& displays() { return *displayContext; }

  Run run;
  Dialogs dialogs;
  DriverOptions options;
  std::string homeDirectory;  // where the program is
  std::optional<DisplayContext> displayContext;
  TimeState time;
  ScriptState scripts;
  ScreenState screens;

  ItemResponseState response{run};
  ItemDialogState items;

  gui::Window mainWindow;
  gui::Window itemDialog;   // while items are delivered
  gui::Window clockWindow;  // the clock popup
  // The one whose keys the main loop passes through IsDialogMessage.
  gui::Window activeModelessDialog;

  // The state to go on with after a section introduction.
  DeliveryState returnState = DeliveryState::DELIVERY_START;
  bool closing = false;  // no state runs any more, and every nested loop should end
  bool errorMailEnabled = true;
};

// Only the state stored last counts: two posts that are both waiting run it twice.
inline void PostDeliveryState(Driver& driver, DeliveryState state) {
  driver.run.deliveryState = state;
  driver.mainWindow.Post(WM_DELIVERYSTEP);
}

inline void SetErrorMailEnabled(Driver& driver, bool enabled) {
  driver.errorMailEnabled = enabled;
}

}  // namespace krv
