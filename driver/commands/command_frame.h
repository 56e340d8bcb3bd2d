// One running command: the instructions still to be read, their arguments, and the variables that
// they see.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "driver/commands/startfin.h"
#include "driver/shell/driver.h"
#include "engine/store/object_store.h"

namespace krv {

struct VariableName {
  std::string name;
};
// A text has had its keywords expanded.
using CommandArgument = std::variant<std::string, int16_t, float, VariableName, int32_t>;

// Whatever fails here has been shown, except for an argument of an unknown kind.
class CommandFrame {
 public:
  CommandFrame(Driver& driver, std::string_view name, CommandContext context, ObjectHandle object)
      : driver(driver), name(name), context(context), object_(std::move(object)) {}

  // Nothing at the end of the command.
  Result<std::optional<Property>> ReadOpcode();
  Status SkipArguments(Property opcode);
  Result<std::string> ReadName();
  Result<int16_t> ReadWord();
  Result<uint16_t> ReadCount();
  Result<CommandArgument> ReadCommandArgument();
  Result<int32_t> ReadNumberArgument();
  Result<std::string> ReadStringArgument();
  [[nodiscard]] Failure ReadFailed() const;

  // The command's own variable, else the test-wide one. Null unless it is of the kind.
  const Variable* FindVariable(std::string_view variable, VariableKind kind) const;
  // Of any kind; the fallback when there is none. An array has no value, and fails.
  Result<ExprValue> ValueOf(const VariableName& variable, ExprValue fallback) const;
  // A new variable is test-wide.
  void Store(std::string_view variable, ExprValue value, VariableKind kind = VariableKind::Value);
  EvalContext ExpressionContext() const;

  Driver& driver;
  const std::string name;
  const CommandContext context;
  std::span<const CommandArgument> arguments;  // the caller's

 private:
  template <class T>
  Result<T> Checked(Result<T> read) const {
    if (!read) return ReadFailed();
    return read;
  }

  ObjectHandle object_;
};

// Toward zero; what does not fit becomes the largest number of its sign.
int32_t TruncateToInteger(float number);

}  // namespace krv
