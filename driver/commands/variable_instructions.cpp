// The instructions that only compute: parameters, expressions and the search for a word.
#include <algorithm>
#include <vector>

#include "driver/commands/instructions.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

struct Parameter {
  ExprValue value = "";
  VariableKind kind = VariableKind::Value;
};

Parameter ParameterFrom(const CommandArgument& argument, const VariableStore& variables) {
  if (const auto* text = std::get_if<std::string>(&argument)) return {*text};
  if (const auto* word = std::get_if<int16_t>(&argument)) return {*word};
  if (const auto* real = std::get_if<float>(&argument)) return {sys::Format("%f", *real)};
  if (const auto* number = std::get_if<int32_t>(&argument)) return {*number};

  const int callerLevel = variables.commandLevel - 1;
  const Variable* variable =
      variables.FindVariable(std::get<VariableName>(argument).name, -callerLevel);
  return variable ? Parameter{variable->value, variable->kind} : Parameter{};
}

// Takes the word off the front of the text. Empty when there is none left.
std::string_view NextWord(std::string_view& text) {
  const auto start = std::ranges::find_if_not(text, sys::IsSpace);
  const auto end = std::find_if(start, text.end(), sys::IsSpace);
  text = {end, text.end()};
  return {start, end};
}

// Each test sees lower-case texts. A word that passes an earlier one wins, wherever it stands.
using WordTest = bool (*)(std::string_view word, std::string_view search);
constexpr WordTest kWordTests[] = {
    [](std::string_view word, std::string_view search) { return search.starts_with(word); },
    [](std::string_view word, std::string_view search) { return word.ends_with(search); },
    [](std::string_view word, std::string_view search) { return word.find(search) != word.npos; },
};

std::optional<std::string> FindWord(std::string_view text, std::string_view search) {
  const std::string wanted = sys::AsciiLower(search);
  for (const WordTest matches : kWordTests) {
    std::string_view rest = text;
    for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
      if (matches(sys::AsciiLower(word), wanted)) return std::string(word);
    }
  }
  return std::nullopt;
}

}  // namespace

Status BindParameters(CommandFrame& frame, std::span<const CommandArgument> arguments) {
  VariableStore& variables = frame.driver.run.variables;
  const size_t count = TRY(frame.ReadCount());
  for (size_t index = 0; index < count; ++index) {
    const std::string name = TRY(frame.ReadName());
    const Parameter parameter =
        index < arguments.size() ? ParameterFrom(arguments[index], variables) : Parameter{};
    variables.SetVariable(name, std::nullopt, parameter.value, parameter.kind,
                          variables.commandLevel);
  }
  return {};
}

Status CmdEvaluate(CommandFrame& frame) {
  const std::string target = TRY(frame.ReadName());
  const std::string expression = TRY(frame.ReadName());
  const Result<ExprValue> value = EvalToValue(frame.ExpressionContext(), expression);
  if (!value) {
    return FailFatally(Message::ReportHandlerError, ReportErrorText(value.error()),
                       frame.driver.run.templateLineCount);
  }
  frame.Store(target, *value);
  return {};
}

Status CmdFindWord(CommandFrame& frame) {
  const std::string sourceName = TRY(frame.ReadName());
  const std::string search = TRY(frame.ReadStringArgument());
  const std::string target = TRY(frame.ReadName());
  const Variable* source = frame.FindVariable(sourceName, VariableKind::Value);
  if (!source || source->value.IsNumber()) return {};
  if (const auto word = FindWord(ValueToString(source->value), search)) frame.Store(target, *word);
  return {};
}

}  // namespace krv
