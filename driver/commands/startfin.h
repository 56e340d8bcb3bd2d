// Runs the test's command scripts, its tdCommand objects.
#pragma once

#include <optional>
#include <string_view>

#include "engine/common/failure.h"
#include "engine/store/property.h"

namespace krv {

struct Driver;

enum class CommandContext {
  TestEvent = 0,   // the test's start and finish commands
  ItemEvent = 1,   // an item's entry and exit commands
  ItemWindow = 2,  // a command button, or a DDE execute
};

struct CommandOutcome {
  // False when an instruction stopped it, the candidate gave up waiting, or the driver is closing.
  bool ranToEnd = false;
  // Of the last instruction started, in this command or one that it called.
  std::optional<Property> lastOpcode;
};

// Dispatches messages whenever an instruction waits. Fails fatally.
Result<CommandOutcome> RunCommand(Driver& driver, std::string_view name, CommandContext context);

}  // namespace krv
