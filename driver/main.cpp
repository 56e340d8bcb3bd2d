// krv, the test driver.
#include "driver/delivery/krv.h"
#include "platform/desktop/session.h"
#include "platform/gui/application.h"
#include "platform/system/path.h"

int main(int argc, char** argv) {
  gui::Application application("krv");
  const desktop::Session session;
  application.OnOutOfMemory([] { krv::FatalError(krv::Message::OutOfMemory); });

  krv::Driver driver;
  driver.homeDirectory = sys::ProgramDirectory();
  return krv::WinMain(driver, {argv + 1, argv + argc});
}
