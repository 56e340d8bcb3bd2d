// The test launcher, brelvak.
#include "launcher/screens/brelvak.h"
#include "platform/desktop/session.h"
#include "platform/gui/application.h"
#include "platform/system/path.h"

int main() {
  gui::Application application("brelvak");
  const desktop::Session session;
  application.OnOutOfMemory([] { krv::FatalError(krv::Message::OutOfMemory); });
  return brelvak::RunLauncher(sys::ProgramDirectory());
}
