// Prints its window's handle, then a line for each registered message: "name wParam lParam".
#include <iostream>

#include "platform/desktop/registered_message.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"

int main() {
  const gui::Application application("listener");
  const desktop::MessagePort port([](const desktop::RegisteredMessage& message) {
    std::cout << message.name << ' ' << message.wParam << ' ' << message.lParam << std::endl;
  });
  std::cout << "window " << port.handle() << std::endl;
  gui::DispatchUntil([] { return false; });
}
