/*
 * Keeps the error stack in one fixed array shared by the whole program. Fail and PassOn add a
 * record at each step of a failing chain and return the code to pass up, ErrorStackMark cuts the
 * stack back, and WriteErrorStack prints what is left.
 */
#include "engine/common/failure.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "platform/system/format.h"
#include "platform/system/path.h"

namespace krv {
namespace {

constexpr int kMostRecords = 100;

struct {
  std::array<ErrorRecord, kMostRecords> records;
  int depth = 0;
} stack;

void Record(ErrorCode code, std::source_location where) {
  PushErrorRecord({.code = code.value,
                   .fileName = sys::StemOf(where.file_name()),
                   .line = static_cast<int>(where.line())});
}

}  // namespace

Failure Fail(ErrorCode code, std::source_location where) {
  Record(code, where);
  return {code};
}

Failure PassOn(const ErrorCode& code, std::source_location where) {
  // The record says only that the failure came through here. The original code is returned, with
  // its shown flag, so callers still see the cause.
  Record(Internal::PassedOn, where);
  return {code};
}

void PushErrorRecord(const ErrorRecord& record) {
  // When the stack is full the newer records are lost, which keeps those nearest the first cause.
  if (stack.depth < kMostRecords) stack.records[stack.depth++] = record;
}

int ErrorStackDepth() {
  return stack.depth;
}

std::span<const ErrorRecord> ErrorRecords() {
  return std::span(stack.records).first(stack.depth);
}

std::string_view ErrorLabel(int code) {
  switch (static_cast<Internal>(code)) {
    case Internal::Require: return "REQUIRE";
    case Internal::PassedOn: return "OK";
    case Internal::Assert:
    case Internal::AssertData: return "ASSERT";
    case Internal::Ensure: return "ENSURE";
  }
  return {};
}

void WriteErrorStack(std::ostream& stream) {
  if (stack.depth == 0) return;
  stream << kErrorStackHeading << "\n  Source    Label  File           Line  Version\n";
  for (const ErrorRecord& record : ErrorRecords()) {
    const std::string_view label = ErrorLabel(record.code);
    // A label and a bare number both fill seven columns, so the table stays aligned.
    stream << sys::Format("  %6d  ", record.sourceId)
           << (label.empty() ? sys::Format("%7d", record.code) : sys::Format("%7.7s", label))
           << sys::Format("  %-12.12s  %5d  %s\n", record.fileName, record.line, record.revision);
  }
  stream.flush();
}

void ErrorStackMark::Restore() const {
  // The stack may already be lower than the mark: with a mark at 5 and a depth of 2 it stays at 2,
  // as a plain assignment would bring dropped records back.
  stack.depth = std::min(stack.depth, depth_);
}

}  // namespace krv
