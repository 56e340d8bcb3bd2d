/*
 * Computes expressions by operator precedence in one pass over the tokens of an ExprCursor. Values
 * and waiting operators lie on two stacks, and an arriving operator first applies those that bind
 * at least as tightly. In 1 + 2 * 3 the product is applied first, then the sum, giving 7. A
 * subscript runs a nested evaluation on the same cursor, and a quoted text goes through
 * ExpandFieldText, which comes back here for each reference. Failures end the whole evaluation at
 * once, and the work done is charged to the context's WorkCount where there is one.
 */
#include "engine/expression/eval.h"

#include <vector>

#include "engine/expression/operators.h"
#include "engine/expression/tokens.h"
#include "platform/system/ascii.h"
#include "platform/system/clock.h"

namespace krv {
namespace {

using enum TokenId;

// These bound what waits at one time, not the length: 1 + 1 + 1 holds two values at most, because
// each plus applies the one before it.
constexpr size_t kMostOperands = 19;
constexpr size_t kMostOperators = 19;
constexpr size_t kMostParentheses = 18;
constexpr int kMostNestedSubscripts = 64;

bool IsOperand(TokenId id) {
  return id == Special || id == Name || id == Number || id == String;
}

Result<ExprValue> SpecialValue(std::string_view name) {
  if (sys::EqualsNoCase(name, "$curtime")) return static_cast<int32_t>(sys::Now());
  if (sys::EqualsNoCase(name, "$curpage")) return 1;
  return Fail(ReportError::UndefinedVariable);
}

void CountValue(const EvalContext& context, const ExprValue& value) {
  if (context.work) context.work->CountValue(value.TextLength());
}

// Whether a subscript is given must agree with the variable's kind, or the expression fails. An
// element that is missing is no failure but an empty text.
Result<ExprValue> VariableValue(const EvalContext& context, const Variable& variable,
                                const std::optional<ExprValue>& key) {
  if (!key) {
    if (variable.IsArray()) return Fail(ReportError::UndefinedVariable);
    return variable.value;
  }
  if (!variable.IsArray()) return Fail(ReportError::ArrayRequired);
  int64_t looked = 0;
  const VariableElement* element = FindElement(variable, *key, looked);
  if (context.work) context.work->CountElements(looked);
  return element ? element->value : "";
}

// The index keeps 16 bits, so 65537 arrives as 1.
FieldSubscript ToFieldSubscript(const std::optional<ExprValue>& value) {
  if (!value) return {};
  FieldSubscript subscript{.index = static_cast<int16_t>(ValueToNumber(*value))};
  if (!value->IsNumber()) subscript.key = ValueToString(*value);
  return subscript;
}

// A loop value hides a variable, and a variable hides a field. A variable that is found settles
// the matter even when its subscript does not fit: the fields are not asked then.
Result<ExprValue> LookupNameValue(const EvalContext& context, std::string_view name,
                                  const std::optional<ExprValue>& subscript) {
  if (context.report) {
    if (std::optional<ExprValue> value = context.report->FindLoopValue(name)) return *value;
  }
  if (const VariableStore* store = context.variables) {
    const Variable* variable = store->FindVariable(name, store->VisibleOwner());
    if (variable) return VariableValue(context, *variable, subscript);
  }
  if (context.fields) {
    const auto text = context.fields->GetFieldValue(name, ToFieldSubscript(subscript));
    if (text) return ValueFromText(*text);
  }
  return Fail(ReportError::FieldNotDefined);
}

// One expression, by operator precedence. A subscript is an evaluation of its own.
class Evaluation {
 public:
  Evaluation(ExprCursor& cursor, int depth) : cursor_(cursor), depth_(depth) {}

  // Needs the first token already read. The token that ends the expression is left in the cursor,
  // so that the caller can check for its bracket or format.
  Result<ExprValue> Run() {
    for (;;) {
      if (IsOperand(cursor_.token().id)) {
        TRY(PushOperand());
        continue;
      }
      const Operator& next = FindOperator(MeaningOf(cursor_.token().id));
      TRY(TakeOperator(next));
      if (next.id == End) break;
      afterOperand_ = next.id == CloseParenthesis;
      cursor_.NextExprToken();
    }
    // An unclosed parenthesis is still on the operator stack here, as Reduce stops at it. An empty
    // expression leaves no value, and two operands in a row leave two.
    if (!operators_.empty() || values_.size() != 1) return Fail(ReportError::BadExpression);
    return std::move(values_.back());
  }

 private:
  enum class Parenthesis { Group, Arguments };

  // Tells a sign from a subtraction by what stood before: in 3 - -2 the second minus negates,
  // giving 5. A closing parenthesis or comma that belongs to nothing opened here ends the
  // expression.
  TokenId MeaningOf(TokenId id) const {
    if (id == Minus && !afterOperand_) return Negate;
    if (id == CloseParenthesis && open_.empty()) return End;
    if (id == Comma && (open_.empty() || open_.back() != Parenthesis::Arguments)) return End;
    return id;
  }

  Status PushOperand() {
    if (values_.size() == kMostOperands) return Fail(ReportError::StackOverflow);
    values_.push_back(TRY(ReadOperand()));
    CountValue(cursor_.context(), values_.back());
    afterOperand_ = true;
    return {};
  }

  Result<ExprValue> ReadOperand() {
    const Token token = cursor_.token();
    cursor_.NextExprToken();
    if (token.id == Number) return token.number;
    if (token.id == Special) return SpecialValue(token.text);
    if (token.id == String)
      return ValueFromText(TRY(ExpandFieldText(cursor_.context(), token.text)));
    std::optional<ExprValue> subscript;
    if (cursor_.token().id == OpenBracket) subscript = TRY(ReadSubscript());
    return LookupNameValue(cursor_.context(), token.text, subscript);
  }

  Result<ExprValue> ReadSubscript() {
    // Nested evaluations have fresh stacks, so this depth is what bounds their recursion: 64
    // levels pass and the next one fails.
    if (depth_ == kMostNestedSubscripts) return Fail(ReportError::StackOverflow);
    if (WorkCount* work = cursor_.context().work) work->CountSubscript();
    cursor_.NextExprToken();
    ExprValue subscript = TRY(Evaluation(cursor_, depth_ + 1).Run());
    if (cursor_.token().id != CloseBracket) return Fail(ReportError::BracketMissing);
    cursor_.NextExprToken();
    return subscript;
  }

  Status TakeOperator(const Operator& next) {
    // What stands before its operands cannot complete an earlier operator.
    if (next.precedence != Precedence::Prefix && next.precedence != Precedence::Function) {
      // Without the exception, the second minus of - -3 would apply the first before any value was
      // there for it.
      TRY(Reduce(next.precedence));
    }
    switch (next.id) {
      // A colon is not kept. Its Reduce stops at the waiting question mark, which binds less
      // tightly, so condition and first branch stay on the value stack until the second branch
      // completes the three operands.
      case Colon:
      case Comma:
      case End: return {};
      case CloseParenthesis:
        // Reduce has applied all that stood inside, so the top is the open parenthesis itself.
        // MeaningOf lets this case through only while open_ has an entry.
        operators_.pop_back();
        open_.pop_back();
        return {};
      case OpenParenthesis: TRY(Open()); break;
      default: break;
    }
    if (operators_.size() == kMostOperators) return Fail(ReportError::StackOverflow);
    operators_.push_back(&next);
    return {};
  }

  Status Open() {
    if (open_.size() == kMostParentheses) return Fail(ReportError::StackOverflow);
    const bool isCall =
        !operators_.empty() && operators_.back()->precedence == Precedence::Function;
    open_.push_back(isCall ? Parenthesis::Arguments : Parenthesis::Group);
    return {};
  }

  // Applies the waiting operators that bind at least as tightly, back to an open parenthesis.
  Status Reduce(Precedence precedence) {
    while (!operators_.empty() && operators_.back()->id != OpenParenthesis &&
           operators_.back()->precedence >= precedence) {
      TRY(ApplyOperator(*operators_.back()));
      operators_.pop_back();
    }
    return {};
  }

  Status ApplyOperator(const Operator& waiting) {
    if (!waiting.apply) return Fail(ReportError::Internal);
    // Catches a missing operand, as in 1 + with nothing after it, before the span below is taken.
    if (values_.size() < waiting.operandCount) return Fail(ReportError::BadExpression);
    // This is a view into values_, so the result must be complete before the operands are removed.
    const Operands operands = Operands(values_).last(waiting.operandCount);
    ExprValue result = TRY(waiting.apply(cursor_.context(), operands));
    CountValue(cursor_.context(), result);
    values_.resize(values_.size() - waiting.operandCount);
    values_.push_back(std::move(result));
    return {};
  }

  ExprCursor& cursor_;
  int depth_;
  std::vector<ExprValue> values_;
  std::vector<const Operator*> operators_;
  // One entry for each open parenthesis in operators_; both are pushed and popped together.
  std::vector<Parenthesis> open_;
  bool afterOperand_ = false;
};

}  // namespace

Result<ExprValue> EvalExpression(ExprCursor& cursor) {
  return Evaluation(cursor, 0).Run();
}

Result<ExprValue> EvalToValue(const EvalContext& context, std::string_view text) {
  ExprCursor cursor(context, text);
  cursor.NextExprToken();
  return TRY(EvalExpression(cursor));
}

// A numeric value is returned as it is, not reduced to 0 or 1: 5 gives 5.
Result<int32_t> EvalCondition(const EvalContext& context, std::string_view text) {
  const ExprValue value = TRY(EvalToValue(context, text));
  const std::string written = ValueToString(value);
  if (value.IsNumber() || IsNumericText(written)) return ValueToNumber(value);
  return !written.empty();
}

}  // namespace krv
