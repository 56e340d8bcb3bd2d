// What the command scripts, the driver's DDE and its outside programs keep between calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/dde.h"
#include "platform/desktop/task.h"

namespace krv {

inline constexpr std::chrono::milliseconds kDefaultDdeTimeout{3000};

// What a conversation variable holds. No two conversations of a run get the same.
using ConversationHandle = int32_t;

struct DdeConversation {
  ConversationHandle handle;
  desktop::DdeLink link;
};

struct DdeState {
  std::optional<desktop::DdeServer> server;
  std::list<DdeConversation> conversations;  // newest first
  ConversationHandle lastHandle = 0;
  std::chrono::milliseconds timeout = kDefaultDdeTimeout;
  bool busy = false;
};

struct LaunchedApp {
  std::string name;  // as the test gives it
  desktop::Task task = desktop::Task::None;
  bool askedToClose = false;
};

struct ScriptState {
  std::vector<std::string> runningCommands;  // outermost first
  DdeState dde;
  std::vector<LaunchedApp> launchedApps;
  bool anyLaunched = false;
};

}  // namespace krv
