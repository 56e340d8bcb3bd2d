// Writes the records of an answer and packs them into lines. See docs/formats.md.
#pragma once

#include "simulation/console/model/node_fields.h"

namespace halvorn {

class AnswerWriter {
 public:
  // There is always one, even if it is empty.
  const StringList& lines() const { return lines_; }

  // The label of the records that follow.
  void SetLabel(std::string_view label) { label_ = label; }

  void EmitStringAnswer(const std::string& text);
  void EmitBooleanAnswer(bool value);
  void EmitIntegerAnswer(int32_t value);
  void EmitFloatAnswer(double value);
  void EmitListAnswer(const StringList& list);
  void EmitAccessListAnswer(const AccessList& list);
  // Rows count from 0. Writes nothing, and is false, for a row that the node does not have.
  bool EmitCustomErrorAnswer(const ContentFields& node, int32_t row);
  void EmitNotAvailableAnswer(std::string_view path);

 private:
  void AppendAnswerText(std::string_view piece);

  StringList lines_{""};
  std::string label_;
};

}  // namespace halvorn
