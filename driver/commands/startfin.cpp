#include "driver/commands/startfin.h"

#include <algorithm>
#include <vector>

#include "driver/commands/dde.h"
#include "driver/commands/instructions.h"
#include "driver/commands/item_control.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

using enum Property;

enum class Flow { GoOn, Stop };
enum class Branch { Then, Else };

Result<Flow> CallCommand(Driver& driver, std::string_view name, CommandContext context,
                         std::optional<Property>& lastOpcode,
                         std::span<const CommandArgument> arguments);

// Walks one command's instructions. Open if-blocks are kept in a list, so that no file can nest
// them deeply enough to exhaust the stack.
class Interpreter {
 public:
  Interpreter(CommandFrame& frame, std::optional<Property>& lastOpcode)
      : frame_(frame), lastOpcode_(lastOpcode) {}

  Result<Flow> Run();

 private:
  Result<Flow> ExecuteInstruction(Property opcode);
  Status ExecutePlainInstruction(Property opcode);
  Result<Flow> Call();
  Result<Flow> Navigate(Property opcode);
  Status OpenBlock();
  Status EndBranch(Property opcode);
  Result<Property> SkipToMatchingCode(bool stopAtElse);

  CommandFrame& frame_;
  std::optional<Property>& lastOpcode_;
  std::vector<Branch> blocks_;
};

Result<Flow> Interpreter::Run() {
  while (const std::optional<Property> opcode = TRY(frame_.ReadOpcode())) {
    if (!blocks_.empty() && (opcode == CMD_ELSE || opcode == CMD_END)) {
      TRY(EndBranch(*opcode));
      continue;
    }
    // The driver may have closed, and its test with it, while the instruction waited.
    if (TRY(ExecuteInstruction(*opcode)) == Flow::Stop || frame_.driver.closing) return Flow::Stop;
  }
  if (!blocks_.empty()) return frame_.ReadFailed();
  return Flow::GoOn;
}

Result<Flow> Interpreter::ExecuteInstruction(Property opcode) {
  lastOpcode_ = opcode;
  switch (opcode) {
    case CMD_CALL: return Call();
    case CMD_ITEM_STOP:
    case CMD_ITEM_REVIEW:
    case CMD_NEXT_ITEM:
    case CMD_PREVIOUS_ITEM: return Navigate(opcode);
    default: TRY(ExecutePlainInstruction(opcode)); return Flow::GoOn;
  }
}

Status Interpreter::ExecutePlainInstruction(Property opcode) {
  switch (opcode) {
    case CMD_IF: return OpenBlock();
    case CMD_PARAMETERS:
      return BindParameters(frame_, blocks_.empty() ? frame_.arguments : frame_.arguments.first(0));
    case CMD_EVALUATE: return CmdEvaluate(frame_);
    case CMD_FIND_WORD: return CmdFindWord(frame_);
    case CMD_ABORT: return CmdAbort(frame_);
    case CMD_MESSAGE: return CmdMessage(frame_);
    case CMD_ASK_YES_NO: return CmdAskYesNo(frame_);
    case CMD_MAIL: return CmdMailFile(frame_);
    case CMD_RUN_APP:
    case CMD_RUN_APP_IN_DIR: return CmdRunApplication(frame_, opcode);
    case CMD_CLOSE_APP: return CmdCloseApplication(frame_);
    case CMD_ACTIVATE_APP: return CmdActivateApplication(frame_);
    case CMD_MOVE_APP_WINDOW: return CmdMoveApplicationWindow(frame_);
    case CMD_DDE_CONNECT: return CmdDdeConnect(frame_);
    case CMD_DDE_EXECUTE: return CmdDdeExecute(frame_);
    case CMD_DDE_POKE: return CmdDdePoke(frame_);
    case CMD_DDE_REQUEST: return CmdDdeRequest(frame_);
    case CMD_DDE_DISCONNECT: return CmdDdeDisconnect(frame_);
    case CMD_DDE_DISCONNECT_ALL: return CmdDdeDisconnectAll(frame_);
    case CMD_DDE_TIMEOUT: return CmdSetDdeTimeout(frame_);
    case CMD_COPY_FILE: return CmdCopyFile(frame_);
    case CMD_DELETE_FILES: return CmdDeleteFiles(frame_);
    case CMD_READ_PROFILE: return CmdReadProfile(frame_);
    case CMD_WRITE_PROFILE: return CmdWriteProfile(frame_);
    case CMD_SET_RESPONSE: return CmdSetResponse(frame_);
    case CMD_SET_SCORE: return CmdSetScore(frame_);
    case CMD_SET_COMPLETE: return CmdSetComplete(frame_);
    case CMD_GET_RESPONSE: return CmdGetResponse(frame_);
    case CMD_GET_SCORE: return CmdGetScore(frame_);
    default: return FailFatally(Message::InternalError);
  }
}

Result<Flow> Interpreter::Call() {
  const std::string name = TRY(frame_.ReadName());
  std::vector<CommandArgument> arguments;
  for (int left = TRY(frame_.ReadCount()); left > 0; --left) {
    arguments.push_back(TRY(frame_.ReadCommandArgument()));
  }
  return CallCommand(frame_.driver, name, frame_.context, lastOpcode_, arguments);
}

Result<Flow> Interpreter::Navigate(Property opcode) {
  if (frame_.context == CommandContext::TestEvent) {
    return FailFatally(Message::ItemOnlyInstruction, frame_.name);
  }
  if (frame_.context != CommandContext::ItemWindow) return Flow::Stop;

  Driver& driver = frame_.driver;
  if (opcode == CMD_NEXT_ITEM) PostNextItem(driver);
  if (opcode == CMD_PREVIOUS_ITEM) PostPreviousItem(driver);
  if (opcode == CMD_ITEM_REVIEW && driver.run.deliveryState == DeliveryState::DELIVERY_ITEMS) {
    PostItemReview(driver);
  }
  return Flow::Stop;
}

Status Interpreter::OpenBlock() {
  const std::string condition = TRY(frame_.ReadName());
  const Result<int32_t> holds = EvalCondition(frame_.ExpressionContext(), condition);
  if (!holds) {
    return FailFatally(Message::BadIfExpression, ReportErrorText(holds.error()), condition);
  }
  if (*holds != 0) {
    blocks_.push_back(Branch::Then);
  } else if (TRY(SkipToMatchingCode(/*stopAtElse=*/true)) == CMD_ELSE) {
    blocks_.push_back(Branch::Else);
  }
  return {};
}

Status Interpreter::EndBranch(Property opcode) {
  if (opcode == CMD_ELSE) {
    if (blocks_.back() == Branch::Else) return FailFatally(Message::InternalError);
    TRY(SkipToMatchingCode(/*stopAtElse=*/false));
  }
  blocks_.pop_back();
  return {};
}

Result<Property> Interpreter::SkipToMatchingCode(bool stopAtElse) {
  int nested = 0;
  while (const std::optional<Property> opcode = TRY(frame_.ReadOpcode())) {
    if (nested == 0 && (opcode == CMD_END || (stopAtElse && opcode == CMD_ELSE))) return *opcode;
    TRY(frame_.SkipArguments(*opcode));
    if (opcode == CMD_IF) ++nested;
    if (opcode == CMD_END) --nested;
  }
  return frame_.ReadFailed();
}

// False when the candidate gives up.
bool WaitWhileDdeBusy(const Driver& driver) {
  constexpr AlertStyle kStyle{AlertIcon::Exclamation, AlertButtons::OkCancel};
  while (IsDdeBusy(driver)) {
    if (ShowAlert(kStyle, help::kDdeBusy, Message::DdeBusy) != AlertAnswer::Ok) return false;
  }
  return true;
}

Result<Flow> CallCommand(Driver& driver, std::string_view name, CommandContext context,
                         std::optional<Property>& lastOpcode,
                         std::span<const CommandArgument> arguments) {
  if (driver.closing || !WaitWhileDdeBusy(driver)) return Flow::Stop;
  std::vector<std::string>& running = driver.scripts.runningCommands;
  if (std::ranges::count(running, name) > 0) return FailFatally(Message::CommandRecursion, name);
  Result<ObjectHandle> object = driver.run.test.store->OpenObject(td::kCommand, name);
  if (!object) return FailFatally(Message::CannotOpenCommand, name);

  VariableStore& variables = driver.run.variables;
  running.emplace_back(name);
  const int level = variables.commandLevel = std::ssize(running);
  const sys::ScopeExit leave([&] {
    variables.DeleteOwnerVariables(level);
    variables.commandLevel = level - 1;
    running.pop_back();
  });

  CommandFrame frame(driver, name, context, *std::move(object));
  frame.arguments = arguments;
  return Interpreter(frame, lastOpcode).Run();
}

}  // namespace

Result<CommandOutcome> RunCommand(Driver& driver, std::string_view name, CommandContext context) {
  CommandOutcome outcome;
  outcome.ranToEnd = TRY(CallCommand(driver, name, context, outcome.lastOpcode, {})) == Flow::GoOn;
  return outcome;
}

}  // namespace krv
