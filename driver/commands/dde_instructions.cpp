// The instructions that converse with outside programs. Their trouble becomes a status code.
#include "driver/commands/dde_client.h"
#include "driver/commands/instructions.h"

namespace krv {
namespace {

constexpr std::string_view kDdeResult = "ddeResult";
constexpr uint32_t kMillisecondsPerSecond = 1000;

// Returns success whatever the code, so an instruction can end with this call and the command goes
// on.
Status SetDdeResult(CommandFrame& frame, DdeCode code) {
  frame.Store(kDdeResult, static_cast<int32_t>(code));
  return {};
}

// Hands the variable's conversation to the exchange, which gives the status.
Status Converse(CommandFrame& frame, const std::string& name, const auto& exchange) {
  // The kind is part of the search: a variable of this name that is not a conversation counts as
  // none.
  const Variable* variable = frame.FindVariable(name, VariableKind::Conversation);
  if (!variable) return SetDdeResult(frame, DdeCode::NoSuchConversation);
  // The number is read before the exchange starts. While it waits, the server may end and its
  // callback delete the variable, so the pointer must not be used afterwards.
  const DdeCode code = exchange(ValueToNumber(variable->value));
  // Stored without the conversation kind, so the old number is gone and the next use of the name
  // stops at the search above.
  if (code == DdeCode::NoSuchConversation) frame.Store(name, 0);
  return SetDdeResult(frame, code);
}

}  // namespace

Status CmdDdeConnect(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const std::string service = TRY(frame.ReadStringArgument());
  const std::string topic = TRY(frame.ReadStringArgument());
  // TRY passes on just the outer failure, that of a closing driver. A refused connection comes
  // back in the handle and leaves the named variable as it was.
  const auto handle = TRY(DdeConnectWithRetry(frame.driver, service, topic));
  if (!handle) return SetDdeResult(frame, handle.error());
  frame.Store(name, *handle, VariableKind::Conversation);
  return SetDdeResult(frame, DdeCode::Done);
}

Status CmdDdeExecute(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const std::string commands = TRY(frame.ReadStringArgument());
  return Converse(frame, name, [&](ConversationHandle handle) {
    return DdeExecuteText(frame.driver, handle, commands);
  });
}

Status CmdDdePoke(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const std::string item = TRY(frame.ReadStringArgument());
  const std::string data = TRY(frame.ReadStringArgument());
  return Converse(frame, name, [&](ConversationHandle handle) {
    return DdePokeText(frame.driver, handle, item, data);
  });
}

Status CmdDdeRequest(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const std::string item = TRY(frame.ReadStringArgument());
  const std::string target = TRY(frame.ReadName());
  return Converse(frame, name, [&](ConversationHandle handle) {
    const DdeAnswer<std::string> answer = DdeRequestText(frame.driver, handle, item);
    // The target variable keeps its old value when the request fails; ddeResult tells the script
    // which case it has.
    if (!answer) return answer.error();
    frame.Store(target, *answer);
    return DdeCode::Done;
  });
}

Status CmdDdeDisconnect(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  const Variable* variable = frame.FindVariable(name, VariableKind::Conversation);
  if (!variable) return SetDdeResult(frame, DdeCode::NoSuchConversation);
  // Copied first, because the next call deletes the variable that the pointer refers to, along
  // with others that hold the same conversation.
  const ConversationHandle handle = ValueToNumber(variable->value);
  DropConversationVariable(frame.driver, handle);
  // The code comes from the list, so a conversation that has already been removed there gives
  // NoSuchConversation.
  return SetDdeResult(frame, DdeDisconnectOne(frame.driver, handle));
}

Status CmdDdeDisconnectAll(CommandFrame& frame) {
  DdeDisconnectAll(frame.driver);
  // Without this, variables would go on naming conversations that no longer exist.
  frame.driver.run.variables.DeleteVariablesIf(
      [](const Variable& variable) { return variable.kind == VariableKind::Conversation; });
  return SetDdeResult(frame, DdeCode::Done);
}

Status CmdSetDdeTimeout(CommandFrame& frame) {
  const auto seconds = static_cast<uint32_t>(TRY(frame.ReadNumberArgument()));
  // 5 seconds become 5000 milliseconds; 0 stays 0 and so brings back the default. ddeResult is not
  // touched.
  SetDdeTimeout(frame.driver, seconds * kMillisecondsPerSecond);
  return {};
}

}  // namespace krv
