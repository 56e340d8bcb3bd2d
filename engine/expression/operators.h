// The operators of the expression language: how tightly each binds, and what it computes.
#pragma once

#include <span>

#include "engine/expression/tokens.h"

namespace krv {

enum class Precedence {
  End,
  Closing,
  Argument,
  Condition,
  Branch,
  Or,
  And,
  Comparison,
  Within,
  Sum,
  Product,
  Function,
  Prefix,
  Opening,
};

using Operands = std::span<const ExprValue>;

struct Operator {
  TokenId id;
  Precedence precedence;
  size_t operandCount = 0;
  // Null for punctuation.
  Result<ExprValue> (*apply)(const EvalContext&, Operands) = nullptr;
};

// A token that is no operator gives the one that ends an expression.
const Operator& FindOperator(TokenId id);

}  // namespace krv
