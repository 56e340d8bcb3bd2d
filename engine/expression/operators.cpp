#include "engine/expression/operators.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/system/directory.h"
#include "platform/system/file.h"

namespace krv {
namespace {

using Value = Result<ExprValue>;

constexpr size_t kFileNameSize = 260;

// No operation on two 32-bit numbers overflows 64 bits, and narrowing wraps.
template <class Operation>
Value Arithmetic(const EvalContext&, Operands operands) {
  const int64_t left = ValueToNumber(operands[0]);
  const int64_t right = ValueToNumber(operands[1]);
  return static_cast<int32_t>(Operation{}(left, right));
}

template <class Operation>
Value Division(const EvalContext& context, Operands operands) {
  if (ValueToNumber(operands[1]) == 0) return 0;
  return Arithmetic<Operation>(context, operands);
}

template <class Relation>
Value Comparison(const EvalContext& context, Operands operands) {
  if (operands[0].IsNumber() || operands[1].IsNumber()) {
    return Arithmetic<Relation>(context, operands);
  }
  return Relation{}(ValueToString(operands[0]), ValueToString(operands[1]));
}

Value Negate(const EvalContext&, Operands operands) {
  return static_cast<int32_t>(-int64_t{ValueToNumber(operands[0])});
}

Value Not(const EvalContext&, Operands operands) {
  return !ValueIsTrue(operands[0]);
}

Value Choose(const EvalContext&, Operands operands) {
  return ValueIsTrue(operands[0]) ? operands[1] : operands[2];
}

Value Concatenate(const EvalContext&, Operands operands) {
  std::string joined = ValueToString(operands[0]) + ValueToString(operands[1]);
  if (joined.size() > kLongestExprText) return Fail(ReportError::OutOfMemory);
  return joined;
}

// Each character is looked up in a table of the set's, so long texts cost their lengths.
Value Within(const EvalContext&, Operands operands) {
  std::bitset<std::numeric_limits<unsigned char>::max() + 1> inSet;
  for (const unsigned char c : ValueToString(operands[1])) inSet.set(c);
  return std::ranges::all_of(ValueToString(operands[0]),
                             [&](unsigned char c) { return inSet.test(c); });
}

Value Substring(const EvalContext&, Operands operands) {
  const std::string text = ValueToString(operands[0]);
  const int32_t start = ValueToNumber(operands[1]);
  const int32_t length = ValueToNumber(operands[2]);
  if (start < 1 || start > std::ssize(text) || length < 0) return "";
  return text.substr(start - 1, length);
}

// Where the part first stands in the text, in time of their lengths whatever they hold (a search
// that compares the part at each place may take the product).
std::optional<size_t> FindText(std::string_view text, std::string_view part) {
  if (part.empty()) return 0;
  // Of each start of the part: the length of its longest end that is also a start of it.
  std::vector<size_t> border(part.size(), 0);
  for (size_t at = 1, matched = 0; at < part.size(); ++at) {
    while (matched > 0 && part[at] != part[matched]) matched = border[matched - 1];
    if (part[at] == part[matched]) ++matched;
    border[at] = matched;
  }
  for (size_t at = 0, matched = 0; at < text.size(); ++at) {
    while (matched > 0 && text[at] != part[matched]) matched = border[matched - 1];
    if (text[at] == part[matched]) ++matched;
    if (matched == part.size()) return at + 1 - part.size();
  }
  return std::nullopt;
}

Value Index(const EvalContext&, Operands operands) {
  const std::optional<size_t> found =
      FindText(ValueToString(operands[0]), ValueToString(operands[1]));
  return found ? static_cast<int32_t>(*found + 1) : 0;
}

void CountQuestion(const EvalContext& context) {
  if (context.work) context.work->CountQuestion();
}

// A name that is not spelt as on the disk has its directories read, which may take the bulk of
// a run's work; a run that passes its bound there fails at once.
Value Exists(const EvalContext& context, Operands operands) {
  if (operands[0].IsNumber()) return Fail(ReportError::StringRequired);
  CountQuestion(context);
  std::string name = ValueToString(operands[0]);
  if (context.keywords) name = TRY(ExpandKeywords(*context.keywords, name, kFileNameSize));
  sys::LookupWork lookup;
  if (context.work) lookup.mostEntries = context.work->EntriesLeft();
  const bool opens = sys::IsFile(name, lookup) &&
                     sys::File::Open(name, sys::OpenMode::Read, sys::Share::DenyWrite, lookup).ok();
  if (!context.work) return opens;
  context.work->CountLookup(lookup);
  if (context.work->IsExhausted()) return Fail(ReportError::OutOfMemory);
  return opens;
}

Value Active(const EvalContext& context, Operands operands) {
  const auto task = static_cast<uint16_t>(ValueToNumber(operands[0]));
  CountQuestion(context);
  return context.programs && context.programs->IsTaskRunning(task);
}

// Every process of the system is read to tell whether a program runs, which with many of them may
// take the bulk of a run's work.
Value AppLoaded(const EvalContext& context, Operands operands) {
  if (operands[0].IsNumber()) return Fail(ReportError::StringRequired);
  CountQuestion(context);
  if (!context.programs) return false;
  int64_t processesRead = 0;
  const bool running =
      context.programs->IsProgramRunning(ValueToString(operands[0]), processesRead);
  if (!context.work) return running;
  context.work->CountProcessesRead(processesRead);
  if (context.work->IsExhausted()) return Fail(ReportError::OutOfMemory);
  return running;
}

constexpr Operator kEnd = {TokenId::End, Precedence::End};

constexpr Operator kOperators[] = {
    {TokenId::CloseParenthesis, Precedence::Closing},
    {TokenId::Comma, Precedence::Argument},
    {TokenId::Question, Precedence::Condition, 3, Choose},
    {TokenId::Colon, Precedence::Branch},
    {TokenId::Or, Precedence::Or, 2, Arithmetic<std::logical_or<>>},
    {TokenId::And, Precedence::And, 2, Arithmetic<std::logical_and<>>},
    {TokenId::Equal, Precedence::Comparison, 2, Comparison<std::equal_to<>>},
    {TokenId::NotEqual, Precedence::Comparison, 2, Comparison<std::not_equal_to<>>},
    {TokenId::Less, Precedence::Comparison, 2, Comparison<std::less<>>},
    {TokenId::LessOrEqual, Precedence::Comparison, 2, Comparison<std::less_equal<>>},
    {TokenId::Greater, Precedence::Comparison, 2, Comparison<std::greater<>>},
    {TokenId::GreaterOrEqual, Precedence::Comparison, 2, Comparison<std::greater_equal<>>},
    {TokenId::Within, Precedence::Within, 2, Within},
    {TokenId::Plus, Precedence::Sum, 2, Arithmetic<std::plus<>>},
    {TokenId::Minus, Precedence::Sum, 2, Arithmetic<std::minus<>>},
    {TokenId::Concatenate, Precedence::Sum, 2, Concatenate},
    {TokenId::Times, Precedence::Product, 2, Arithmetic<std::multiplies<>>},
    {TokenId::Divide, Precedence::Product, 2, Division<std::divides<>>},
    {TokenId::Substring, Precedence::Function, 3, Substring},
    {TokenId::Index, Precedence::Function, 2, Index},
    {TokenId::Modulo, Precedence::Function, 2, Division<std::modulus<>>},
    {TokenId::Not, Precedence::Prefix, 1, Not},
    {TokenId::Negate, Precedence::Prefix, 1, Negate},
    {TokenId::Exists, Precedence::Prefix, 1, Exists},
    {TokenId::Active, Precedence::Prefix, 1, Active},
    {TokenId::AppLoaded, Precedence::Prefix, 1, AppLoaded},
    {TokenId::OpenParenthesis, Precedence::Opening},
    {TokenId::OpenBracket, Precedence::Opening},
};

}  // namespace

const Operator& FindOperator(TokenId id) {
  const auto found = std::ranges::find(kOperators, id, &Operator::id);
  return found == std::end(kOperators) ? kEnd : *found;
}

}  // namespace krv
