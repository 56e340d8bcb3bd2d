/*
 * Turns a field name into text, trying the candidate's data first and the engine's field table
 * second, so a candidate field hides a table field of the same name. The mode decides whether the
 * text is converted to ANSI.
 */
#include "engine/fields/tdgetfld.h"

#include "engine/fields/field_table.h"
#include "platform/system/code_page.h"
#include "platform/system/format.h"

namespace krv {

FieldOutputMode OutputModeOf(const TestData& test) {
  return test.text.TestCharsetActive ? FieldOutputMode::Ansi : FieldOutputMode::AsStored;
}

std::optional<std::string> TestFields::GetFieldValue(std::string_view name,
                                                     const FieldSubscript& subscript) {
  const bool toAnsi = mode_ == FieldOutputMode::Ansi;
  if (const CandidateField* field = run_.candidate.FindCandidateField(name)) {
    // Conversion goes first, because AnsiUpper expects ANSI characters.
    return toAnsi ? sys::AnsiUpper(sys::OemToAnsi(field->value)) : UpperCaseString(field->value);
  }
  const std::optional<FieldValue> value = ReadNamedField(run_, name, subscript);
  // At most 61 characters of the name are shown.
  if (!value) return sys::Format("?%.61s?", name);
  if (CallFailed(*value)) {
    error_ = value->error();
    return std::nullopt;
  }
  const std::string text = ValueToString(**value);
  // Texts of a test with an active character set are left as they are, since converting them again
  // would garble them.
  return toAnsi && !run_.test.text.TestCharsetActive ? sys::OemToAnsi(text) : text;
}

EvalContext TestFields::ExpressionContext() {
  EvalContext context = run_.ExpressionContext();
  // The context points at this object, which must therefore outlive it.
  context.fields = this;
  return context;
}

}  // namespace krv
