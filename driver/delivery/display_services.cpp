#include "driver/delivery/display_services.h"

#include "driver/commands/dde.h"
#include "driver/commands/krvexapp.h"
#include "driver/commands/startfin.h"
#include "driver/screens/krvexhib.h"
#include "driver/shell/driver.h"
#include "driver/shell/krvsound.h"
#include "driver/shell/krvutils.h"
#include "driver/time/time_strip.h"

namespace krv {

DisplayServices::DisplayServices(Driver& driver)
    : driver_(driver), data_(driver.run), windows_(driver.response), graphs_(driver.run.test) {}

DisplayContext& DisplayServices::MakeContext() {
  TestData& test = driver_.run.test;
  return driver_.displayContext.emplace(
      DisplayContext{*test.store, data_, *this, windows_, graphs_, test.text});
}

Status DisplayServices::PlaySoundElement(DisplayElement& soundButton) {
  return krv::PlaySoundElement(soundButton);
}

Status DisplayServices::StartApplication(const ItemButton& button) {
  const std::string program = TRY(data_.ExpandPath(button.program));
  const std::string directory = TRY(data_.ExpandPath(button.workingDirectory));
  const std::string& home = driver_.run.startDirectory;
  if (!directory.empty() && !ChangeDirectory(directory)) {
    return FailFatally(Message::CannotChangeDirectory, directory, home);
  }
  const auto started =
      krv::StartApplication(driver_, program, button.parameters, button.filesToCopy);
  if (!directory.empty() && !ChangeDirectory(home)) {
    return FailFatally(Message::CannotChangeDirectory, home, directory);
  }
  if (!started) return PassOn(started.error());
  return {};
}

Status DisplayServices::OpenExhibit(std::string_view name) {
  return krv::OpenExhibit(driver_, name);
}

Status DisplayServices::RunCommand(std::string_view name, gui::Window) {
  TRY(krv::RunCommand(driver_, name, CommandContext::ItemWindow));
  return {};
}

bool DisplayServices::IsDdeBusy() const {
  return krv::IsDdeBusy(driver_);
}

gui::WindowProcedure DisplayServices::TimeRemainingProcedure(DisplayElement& element) {
  return MakeTimeStripProcedure(driver_, element);
}

}  // namespace krv
