// Splits the text of an expression into tokens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/expression/eval.h"

namespace krv {

enum class TokenId {
  Unknown,  // any other character, or the end of the text
  Special,  // a $-name that is no operator
  Name,
  Number,
  String,
  Plus,
  Minus,
  Times,
  Divide,
  Question,
  Colon,
  Comma,
  OpenBracket,
  CloseBracket,
  OpenParenthesis,
  CloseParenthesis,
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  Not,
  Assign,
  Exists,
  Concatenate,
  Active,
  AppLoaded,
  Or,
  And,
  Within,
  Substring,
  Index,
  Modulo,
  // The evaluator reads other tokens as these, by where they stand.
  Negate,
  End,
};

struct Token {
  TokenId id = TokenId::Unknown;
  std::string text;  // the name, the string's content, or the unknown character
  int32_t number = 0;
};

constexpr bool IsFormatCode(char byte) {
  return byte != '\0' && static_cast<unsigned char>(byte) < ' ';
}

// The position after the character, or the report's formatting code, at `position`.
size_t StepText(const EvalContext& context, std::string_view text, size_t position);

// A place in a text, and the token that ends there. The context and the text must outlive it.
class ExprCursor {
 public:
  ExprCursor(const EvalContext& context, std::string_view text, size_t position = 0);

  const EvalContext& context() const { return context_; }
  const Token& token() const { return token_; }
  size_t position() const { return position_; }
  std::string_view rest() const { return text_.substr(position_); }
  // The formatting codes stepped over so far, which may stand anywhere, even inside a token.
  const std::string& formatCodes() const { return formatCodes_; }

  bool AtEnd() const { return Peek() == '\0'; }
  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
  // One byte or a pair; empty at the end.
  std::string_view TakeCharacter();

  const Token& NextExprToken();

 private:
  void SkipFormatCodes();
  bool AtLetter() const;
  Token ReadToken();
  Token ReadString();
  Token ReadNumber();
  Token ReadDollarName();
  Token ReadSymbol();
  std::string ReadName();

  const EvalContext& context_;
  std::string_view text_;
  size_t position_;
  Token token_;
  std::string formatCodes_;
};

// Evaluates the expression that starts with the cursor's token, and leaves the cursor with the
// token that ended it.
Result<ExprValue> EvalExpression(ExprCursor& cursor);

}  // namespace krv
