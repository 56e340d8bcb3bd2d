// Evaluates the expressions of a test, and the field references in its texts.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "engine/common/failure.h"
#include "engine/expression/keyword.h"
#include "engine/expression/report_error.h"
#include "engine/expression/value.h"
#include "engine/expression/vh.h"
#include "platform/system/path.h"

namespace krv {

// What stands in brackets after a field's name.
struct FieldSubscript {
  int index = -1;                  // -1 without a subscript; of a text, its leading number
  std::optional<std::string> key;  // only when it is a text
};

// Gives the names that are no variables their values.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;

  // Nothing makes the expression fail with FieldNotDefined.
  virtual std::optional<std::string> GetFieldValue(std::string_view name,
                                                   const FieldSubscript& subscript) = 0;
};

// Answers $active and $apploaded.
class RunningPrograms {
 public:
  virtual ~RunningPrograms() = default;

  virtual bool IsTaskRunning(uint16_t task) const = 0;
  // Adds to `processesRead` each process of the system that it looked at.
  virtual bool IsProgramRunning(std::string_view program, int64_t& processesRead) const = 0;
};

// What a running report template adds to the language.
class ReportScope {
 public:
  virtual ~ReportScope() = default;

  // The value of the innermost open loop of that name.
  virtual std::optional<ExprValue> FindLoopValue(std::string_view name) const = 0;
  // The position after the formatting code that starts at `position` with a byte below 32.
  virtual size_t StepFormatCode(std::string_view text, size_t position) const = 0;
};

// The work of evaluations and of the lines around them, for a caller that bounds it, in steps of
// about the same time; and the bytes that the variables come to hold, so that a bound on the steps
// also bounds the memory.
struct WorkCount {
  static constexpr int64_t kStepsPerValue = 3;       // an operand read or an operator applied
  static constexpr int64_t kStepsPerElement = 2;     // an array element compared
  static constexpr int64_t kStepsPerSubscript = 3;   // the evaluation that one opens
  static constexpr int64_t kStepsPerLine = 8;        // a line read
  static constexpr int64_t kStepsPerLinePut = 1000;  // a line put out, which a printer draws
  static constexpr int64_t kStepsPerQuestion = 400;  // to the system: a file, a running program
  // Looking a file's name up: each component tried, each directory read to match one in any case,
  // and each entry read there.
  static constexpr int64_t kStepsPerNameTried = 100;
  static constexpr int64_t kStepsPerDirectoryRead = 400;
  static constexpr int64_t kStepsPerEntryRead = 25;
  // Each process whose environment is read to tell whether a program runs.
  static constexpr int64_t kStepsPerProcessRead = 300;
  static constexpr size_t kValueBytesPerStep = 16;  // of the text that a value holds
  static constexpr size_t kLineBytesPerStep = 4;    // of a text read character by character
  static constexpr int64_t kStepsPerHeldByte = 2;   // that the variables come to hold

  void CountValue(size_t textLength) {
    steps += kStepsPerValue + static_cast<int64_t>(textLength / kValueBytesPerStep);
  }
  void CountText(size_t length) { steps += static_cast<int64_t>(length / kLineBytesPerStep); }
  void CountLine(size_t length) {
    steps += kStepsPerLine;
    CountText(length);
  }
  void CountLinePut() { steps += kStepsPerLinePut; }
  void CountQuestion() { steps += kStepsPerQuestion; }
  void CountLookup(const sys::LookupWork& lookup) {
    steps += kStepsPerNameTried * lookup.namesTried +
             kStepsPerDirectoryRead * lookup.directoriesRead +
             kStepsPerEntryRead * lookup.entriesRead;
  }
  // Those a lookup may read before the bound is passed, so that one in a large directory stops
  // there.
  int64_t EntriesLeft() const {
    return IsExhausted() ? 0 : (most - steps) / kStepsPerEntryRead + 1;
  }
  void CountProcessesRead(int64_t processes) { steps += kStepsPerProcessRead * processes; }
  void CountElements(int64_t compared) { steps += kStepsPerElement * compared; }
  void CountSubscript() { steps += kStepsPerSubscript; }
  void CountHeld(size_t bytes) { steps += kStepsPerHeldByte * static_cast<int64_t>(bytes); }
  bool IsExhausted() const { return steps > most; }

  int64_t steps = 0;
  int64_t most = std::numeric_limits<int64_t>::max();  // the bound, which the caller checks
};

// All that an expression can see. It owns nothing, and any pointer may be null: there is then no
// such field, variable, keyword of a run or running program.
struct EvalContext {
  TextRules rules;
  FieldResolver* fields = nullptr;
  const VariableStore* variables = nullptr;
  const KeywordSource* keywords = nullptr;
  const RunningPrograms* programs = nullptr;
  const ReportScope* report = nullptr;
  WorkCount* work = nullptr;
  int templateLineCount = 0;  // the line that Message::ReportHandlerError names
};

// These fail with a ReportError, which the caller shows (ReportErrorText). Only a bad keyword in
// the operand of $exists has been shown already.
Result<ExprValue> EvalToValue(const EvalContext& context, std::string_view text);
// A text that is not numeric gives 1, or 0 when it is empty.
Result<int32_t> EvalCondition(const EvalContext& context, std::string_view text);
// Replaces each <expression%format> by its formatted value.
Result<std::string> ExpandFieldText(const EvalContext& context, std::string_view text);

}  // namespace krv
