/*
 * Creates a dialog without a message loop of its own, and hands its ownership to the caller, whose
 * result keeps it on the screen.
 */
#include "driver/shell/status_window.h"

#include "driver/shell/driver.h"
#include "platform/system/resources.h"

namespace krv {
namespace {

gui::Reply StatusProcedure(gui::Msg& message) {
  if (message.id == gui::WM_INITDIALOG) CenterWindow(message.window);
  // Claiming WM_CLOSE without acting on it keeps the user from closing the window while the work
  // goes on.
  return message.id == gui::WM_CLOSE ? gui::Reply::Handled : gui::Reply::Default;
}

}  // namespace

Result<gui::OwnedWindow> CreateStatusWindow(Driver& driver, std::string_view dialogName) {
  const sys::DialogTemplate* layout = sys::Resources().FindDialog(dialogName);
  const gui::Window owner =
      driver.mainWindow ? driver.mainWindow : gui::Window();  // it may be gone
  // A missing template gives an empty window, so it fails below just as a failed creation does.
  gui::OwnedWindow window =
      layout ? gui::CreateDialog(*layout, owner, StatusProcedure) : gui::Window();
  if (!window) return FailFatally(Message::CannotCreateDialog, dialogName);
  window.Show();
  // Paints at once, because the caller may be too busy to handle messages.
  window.Update();
  return window;
}

}  // namespace krv
