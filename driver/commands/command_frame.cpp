/*
 * Reads a command's instructions one after another from its stored object. ReadOpcode yields a
 * property code, and the caller then reads the arguments that belong to it or passes over them
 * with SkipArguments, so that the next code is in turn. All readers advance the same object, so
 * calls must follow the order of the stored data. An argument that names a variable gets its value
 * from the run's variables when it is read. Reads that fail in the store go through Checked, which
 * reports them under the command's name.
 */
#include "driver/commands/command_frame.h"

#include <cmath>
#include <limits>

#include "engine/store/pcode.h"

namespace krv {
namespace {

constexpr size_t kArgumentSize = 512;

}  // namespace

// The limits are tested first because converting a float outside the integer's range is undefined.
// The limit is 2^31, as a float can't hold 2147483647 exactly. So 2.9 gives 2, -2.9 gives -2, 3e9
// gives 2147483647, and a NaN gives 0.
int32_t TruncateToInteger(float number) {
  constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  constexpr float kLimit = 2147483648.0f;
  if (std::isnan(number)) return 0;
  if (number >= kLimit) return kLargest;
  return number < -kLimit ? -kLargest : static_cast<int32_t>(number);
}

Failure CommandFrame::ReadFailed() const {
  return FailFatally(Message::CannotReadCommand, name);
}

Result<std::optional<Property>> CommandFrame::ReadOpcode() {
  return Checked(ReadPropertyCode(object_));
}

Status CommandFrame::SkipArguments(Property opcode) {
  TRY(Checked(SkipPcodeValue(object_, opcode)));
  return {};
}

Result<std::string> CommandFrame::ReadName() {
  const std::string text = TRY(Checked(ReadPcodeString(object_)));
  // Cuts at the first null character. Without one, find returns npos and the whole text is kept.
  return text.substr(0, text.find('\0'));
}

Result<int16_t> CommandFrame::ReadWord() {
  return Checked(ReadPcodeWord(object_));
}

Result<uint16_t> CommandFrame::ReadCount() {
  return Checked(ReadPcodeCount(object_));
}

Result<CommandArgument> CommandFrame::ReadCommandArgument() {
  switch (ArgumentKind{TRY(Checked(ReadPcodeByte(object_)))}) {
    case ArgumentKind::Text: {
      const std::string text = TRY(ReadName());
      // Only a literal text is expanded. A variable's name is returned as stored, and its value is
      // not looked up here.
      return TRY(ExpandKeywords(driver.run, text, kArgumentSize));
    }
    case ArgumentKind::Word: return TRY(ReadWord());
    case ArgumentKind::Float: return TRY(Checked(ReadPcodeFloat(object_)));
    case ArgumentKind::Variable: return VariableName{TRY(ReadName())};
    case ArgumentKind::Long: return TRY(Checked(ReadPcodeLong(object_)));
  }
  return Fail(Internal::Assert);
}

Result<int32_t> CommandFrame::ReadNumberArgument() {
  const CommandArgument argument = TRY(ReadCommandArgument());
  if (const auto* text = std::get_if<std::string>(&argument)) return ValueToNumber(*text);
  if (const auto* word = std::get_if<int16_t>(&argument)) return *word;
  if (const auto* real = std::get_if<float>(&argument)) return TruncateToInteger(*real);
  if (const auto* number = std::get_if<int32_t>(&argument)) return *number;
  // Only a variable's name is left by now, so std::get can't throw. A variable that doesn't exist
  // counts as 0.
  return ValueToNumber(TRY(ValueOf(std::get<VariableName>(argument), 0)));
}

Result<std::string> CommandFrame::ReadStringArgument() {
  const CommandArgument argument = TRY(ReadCommandArgument());
  if (const auto* text = std::get_if<std::string>(&argument)) return *text;
  const auto* variable = std::get_if<VariableName>(&argument);
  // A stored number is not turned into text but fails the command, whereas a variable's value is
  // converted, and a missing variable gives an empty text.
  if (!variable) return ReadFailed();
  return ValueToString(TRY(ValueOf(*variable, "")));
}

const Variable* CommandFrame::FindVariable(std::string_view variable, VariableKind kind) const {
  const VariableStore& variables = driver.run.variables;
  const Variable* found = variables.FindVariable(variable, variables.VisibleOwner());
  // A variable of another kind, or an array, is treated like one that doesn't exist.
  return found && found->kind == kind && !found->IsArray() ? found : nullptr;
}

Result<ExprValue> CommandFrame::ValueOf(const VariableName& variable, ExprValue fallback) const {
  const VariableStore& variables = driver.run.variables;
  const Variable* found = variables.FindVariable(variable.name, variables.VisibleOwner());
  if (!found) return fallback;
  if (found->IsArray()) return FailFatally(Message::InternalError);
  return found->value;
}

void CommandFrame::Store(std::string_view variable, ExprValue value, VariableKind kind) {
  VariableStore& variables = driver.run.variables;
  // Uses the same owner as the lookups above, so that a value stored here is found by later reads
  // in the command.
  variables.SetVariable(variable, std::nullopt, std::move(value), kind, variables.VisibleOwner());
}

EvalContext CommandFrame::ExpressionContext() const {
  EvalContext expressions = driver.run.ExpressionContext();
  // Points at the run's own variables, not a copy: expressions see what Store has changed, and the
  // context must not outlive the run.
  expressions.variables = &driver.run.variables;
  return expressions;
}

}  // namespace krv
