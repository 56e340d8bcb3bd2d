#include "simulation/console/model/answer_writer.h"

#include <utility>

#include "platform/system/format.h"
#include "simulation/console/model/numbers.h"

namespace halvorn {

using sys::Format;

void AnswerWriter::EmitStringAnswer(const std::string& text) {
  AppendAnswerText(label_ + '@');
  AppendAnswerText(text);
  AppendAnswerText("@@");
}

void AnswerWriter::EmitBooleanAnswer(bool value) {
  EmitIntegerAnswer(value ? 1 : 0);
}

void AnswerWriter::EmitIntegerAnswer(int32_t value) {
  AppendAnswerText(Format("%s@%d@@", label_, value));
}

void AnswerWriter::EmitFloatAnswer(double value) {
  AppendAnswerText(Format("%s@%s@@", label_, FormatFloat(value)));
}

void AnswerWriter::EmitListAnswer(const StringList& list) {
  if (list.empty()) AppendAnswerText(label_ + "0@@@");
  for (size_t i = 0; i < list.size(); ++i) {
    AppendAnswerText(Format("%s%d@%s@@", label_, i + 1, list[i]));
  }
}

void AnswerWriter::EmitAccessListAnswer(const AccessList& list) {
  if (list.empty()) AppendAnswerText(label_ + "0@@@@");
  for (size_t i = 0; i < list.size(); ++i) {
    const int64_t kindFromOne = int64_t{list[i].Kind} + 1;
    AppendAnswerText(Format("%s%d@%d@%s@@", label_, i + 1, kindFromOne, list[i].GetDisplayText()));
  }
}

bool AnswerWriter::EmitCustomErrorAnswer(const ContentFields& node, int32_t row) {
  const StringList* const columns[] = {&node.ErrorCodes, &node.ErrorKinds, &node.ErrorContents};
  for (const StringList* column : columns) {
    if (row < 0 || std::cmp_greater_equal(row, column->size())) return false;
  }
  AppendAnswerText(label_ + '@');
  for (const StringList* column : columns) AppendAnswerText((*column)[row] + '@');
  AppendAnswerText("@");
  return true;
}

void AnswerWriter::EmitNotAvailableAnswer(std::string_view path) {
  AppendAnswerText(Format("%s@%s N/A@@", label_, path));
}

// Only a piece that is too long for any line is split.
void AnswerWriter::AppendAnswerText(std::string_view piece) {
  while (!piece.empty()) {
    if (!lines_.back().empty() && lines_.back().size() + piece.size() > kMaxText) {
      lines_.emplace_back();
    }
    const std::string_view part = piece.substr(0, kMaxText);
    lines_.back() += part;
    piece.remove_prefix(part.size());
  }
}

}  // namespace halvorn
