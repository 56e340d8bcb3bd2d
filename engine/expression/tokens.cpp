/*
 * Reads an expression one token at a time, with a cursor that stands behind the current token. The
 * first character after the blanks decides which reader takes over. All readers advance through
 * TakeCharacter, which also steps over and collects the report's formatting codes that follow, so
 * Peek shows the next character of the expression itself. NextExprToken must be called once before
 * token() holds anything read from the text.
 */
#include "engine/expression/tokens.h"

#include <algorithm>

#include "platform/system/ascii.h"
#include "platform/system/code_page.h"

namespace krv {
namespace {

using enum TokenId;

constexpr size_t kLongestToken = 256;

struct Spelling {
  std::string_view text;
  TokenId id;
};

constexpr Spelling kSymbols[] = {
    {"+", Plus},
    {"-", Minus},
    {"*", Times},
    {"/", Divide},
    {"?", Question},
    {":", Colon},
    {",", Comma},
    {"[", OpenBracket},
    {"]", CloseBracket},
    {"(", OpenParenthesis},
    {")", CloseParenthesis},
    {"==", Equal},
    {"!=", NotEqual},
    {"<", Less},
    {"<=", LessOrEqual},
    {">", Greater},
    {">=", GreaterOrEqual},
    {"!", Not},
    {"=", Assign},
    {"&", Concatenate},
    {"||", Or},
    {"&&", And},
    {"<:", Within},
};

constexpr Spelling kBuiltIns[] = {
    {"$active", Active},    {"$apploaded", AppLoaded}, {"$exists", Exists},
    {"$substr", Substring}, {"$index", Index},         {"$mod", Modulo},
};

TokenId FindSymbol(std::string_view text) {
  // The first characters differ for most, and are compared at a glance.
  const auto found = std::ranges::find_if(kSymbols, [&](const Spelling& symbol) {
    return !text.empty() && symbol.text.front() == text.front() && symbol.text == text;
  });
  return found == std::end(kSymbols) ? Unknown : found->id;
}

}  // namespace

size_t StepText(const EvalContext& context, std::string_view text, size_t position) {
  if (!context.report || !IsFormatCode(text[position])) {
    return context.rules.AdvanceChar(text, position);
  }
  // Moves on by at least one byte and never past the end, whatever the report answers, so loops
  // over the text finish. `position` must lie inside the text.
  return std::clamp(context.report->StepFormatCode(text, position), position + 1, text.size());
}

ExprCursor::ExprCursor(const EvalContext& context, std::string_view text, size_t position)
    : context_(context), text_(text), position_(position) {
  SkipFormatCodes();
}

std::string_view ExprCursor::TakeCharacter() {
  if (AtEnd()) return {};
  const size_t start = position_;
  position_ = context_.rules.AdvanceChar(text_, start);
  const std::string_view character = text_.substr(start, position_ - start);
  SkipFormatCodes();
  return character;
}

const Token& ExprCursor::NextExprToken() {
  // Outside a report there are no formatting codes, and a tab or a line end is a blank.
  while (Peek() == ' ' || IsFormatCode(Peek())) TakeCharacter();
  token_ = ReadToken();
  return token_;
}

void ExprCursor::SkipFormatCodes() {
  const size_t start = position_;
  while (context_.report && IsFormatCode(Peek())) position_ = StepText(context_, text_, position_);
  formatCodes_ += text_.substr(start, position_ - start);
}

bool ExprCursor::AtLetter() const {
  const bool isPair = context_.rules.AdvanceChar(text_, position_) > position_ + 1;
  // A double-byte character counts as a letter, so it can start or continue a name.
  return isPair || sys::IsAnsiLetter(Peek());
}

Token ExprCursor::ReadToken() {
  if (context_.rules.IsQuoteChar(Peek())) return ReadString();
  if (sys::IsDigit(Peek())) return ReadNumber();
  if (Peek() == '$') return ReadDollarName();
  if (AtLetter()) return {Name, ReadName()};
  return ReadSymbol();
}

Token ExprCursor::ReadString() {
  const char opening = TakeCharacter().front();
  std::string content;
  while (!AtEnd() && !context_.rules.MatchQuotePair(opening, Peek())) {
    if (content.size() >= kLongestToken) return {String, content};
    // The backslash is dropped and the character after it taken as it is, so an escaped quote does
    // not end the string.
    if (Peek() == '\\') TakeCharacter();
    content += TakeCharacter();
  }
  // The closing quote; a string left open ends with the text, where this takes nothing.
  TakeCharacter();
  return {String, content};
}

Token ExprCursor::ReadNumber() {
  // Unsigned, so that too many digits wrap round instead of overflowing: 4294967297 reads as 1.
  uint32_t number = 0;
  while (sys::IsDigit(Peek())) number = number * 10 + (TakeCharacter().front() - '0');
  return {.id = Number, .number = static_cast<int32_t>(number)};
}

Token ExprCursor::ReadDollarName() {
  std::string name(TakeCharacter());
  name += ReadName();
  for (const auto& [text, id] : kBuiltIns) {
    if (sys::EqualsNoCase(name, text)) return {id};
  }
  // The text keeps its '$', and a lone '$' ends up here too.
  return {Special, name};
}

Token ExprCursor::ReadSymbol() {
  const std::string first(TakeCharacter());
  // Two characters are tried before one, so "<=" is not read as "<" and "=". In "<5" no pair
  // matches, and the 5 stays for the next token. At the end Peek gives a zero byte, which
  // completes no symbol.
  if (const TokenId pair = FindSymbol(first + Peek()); pair != Unknown) {
    TakeCharacter();
    return {pair};
  }
  return {FindSymbol(first), first};
}

std::string ExprCursor::ReadName() {
  std::string name;
  while (name.size() < kLongestToken && (AtLetter() || sys::IsDigit(Peek()) || Peek() == '_')) {
    name += TakeCharacter();
  }
  return name;
}

}  // namespace krv
