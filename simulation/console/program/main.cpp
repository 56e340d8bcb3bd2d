// HALVORN: the simulated management console, run by a test's commands over DDE.
#include <cstdlib>

#include "platform/desktop/dde.h"
#include "platform/desktop/session.h"
#include "platform/gui/application.h"
#include "resources/simulation/simulation_resources.h"
#include "simulation/console/frame/command_server.h"
#include "simulation/console/frame/splash_screen.h"
#include "simulation/console/program/standard_dialogs.h"

namespace halvorn {
namespace {

desktop::DdeService ServiceOf(CommandServer& commands) {
  return {
      .name = std::string(CommandServer::kService),
      .topic = std::string(CommandServer::kTopic),
      .request = [&](const std::string& item) { return commands.Request(item); },
      .poke = [&](const std::string& item,
                  const std::string& data) { return commands.Poke(item, data); },
  };
}

int RunSimulation() {
  sys::SetResources(sys::ResourceModule(SimulationResources()));
  const gui::Application application("Ostrada Managment Console");
  const desktop::Session session;

  FileDialogs files;
  StandardDialogs dialogs(files);
  TMainForm frame(dialogs, files);
  CommandServer commands(frame);
  // Nothing but a command ends the program, so it must not run where none can reach it.
  const auto server = desktop::DdeServer::Start(ServiceOf(commands));
  if (!server) {
    forms::MessageDialog("The DDE server cannot be started.", forms::MessageType::Error);
    return EXIT_FAILURE;
  }

  frame.Show();
  TSplashScreen splash;
  splash.Show();
  forms::Run();
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace halvorn

int main() {
  return halvorn::RunSimulation();
}
