// The program's presence on the session bus.
#pragma once

#include <memory>

namespace desktop {

class TaskService;

// Make one in main, after the gui::Application. While it exists, other programs can find, move,
// activate and close this program's windows. When there is no session bus it starts a private one,
// which the programs started from here share, and which ends with the last of them.
class Session {
 public:
  Session();
  ~Session();

 private:
  std::unique_ptr<TaskService> service_;
};

}  // namespace desktop
