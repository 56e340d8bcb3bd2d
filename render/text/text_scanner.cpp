/*
 * Splits formatted text into tokens while keeping the caller's state in step with the control
 * codes. Next applies the codes that lead up to a token, copies the resulting character format
 * into it, and reads a break code, an answer blank or a stretch of characters. The search for a
 * blank is const and only skips codes, as it may find plain text; once a blank is certain, its
 * codes are applied. The position is not kept but the state is, so text has to be read in order.
 */
#include "render/text/text_scanner.h"

#include "render/text/choice_record.h"

namespace krv {
namespace {

constexpr size_t kMaxItemName = 31;

}  // namespace

Result<size_t> TextScanner::SkipFormatCodes(size_t position, size_t limit) {
  while (position < std::min(limit, text_.size()) && IsControlByte(text_[position])) {
    const auto control = ReadControlCode(text_, position);
    if (!control) return Fail(Message::InternalError);
    // An end code that is not a NUL byte counts as the end of the whole text, so the position
    // moves there.
    if (control->code == FormatCode::End) return text_[position] == '\0' ? position : text_.size();
    if (IsBreakCode(control->code)) {
      if (control->escaped) return Fail(Message::InternalError);
      break;
    }
    ApplyFormatCode(state_, *control);
    position = control->end;
    const bool isRun = control->code == FormatCode::Header || control->code == FormatCode::Footer;
    // A header or footer can be followed by its own end mark, which would otherwise come out as a
    // token of kind Mark.
    if (isRun && FormatCode(ByteAt(position)) == FormatCode::EndRun) ++position;
  }
  return position;
}

Result<TextToken> TextScanner::Next(size_t position, size_t limit, size_t mostBytes) {
  position = TRY(SkipFormatCodes(position, limit));
  TextToken token{.start = position, .end = position, .format = state_.character};
  if (position >= limit) return token;

  if (IsControlByte(ByteAt(position))) {
    ReadBreakCode(token);
  } else if (const auto afterCarets = MatchAnswerBlank(position)) {
    TRY(ReadAnswerBlank(token, *afterCarets));
  } else {
    // A caret that starts no blank is read here as a character: "a^b" gives "a" and then "^b".
    ReadCharacters(token, std::min(limit, position + mostBytes));
  }
  return token;
}

// Steps over codes without applying them, and stops at a break code.
size_t TextScanner::NextTextChar(size_t position) const {
  while (IsControlByte(ByteAt(position)) && !IsBreakCode(FormatCode(ByteAt(position)))) {
    const auto next = SKIPFORMATCODE(text_, position);
    if (!next) break;
    position = *next;
  }
  return position;
}

std::optional<size_t> TextScanner::MatchAnswerBlank(size_t position) const {
  for (const char caret : kAnswerBlank) {
    position = NextTextChar(position);
    if (ByteAt(position++) != caret) return {};
  }
  return position;
}

std::optional<size_t> TextScanner::ReadQuotedName(size_t position, std::string& name) const {
  position = NextTextChar(position);
  const char opening = ByteAt(position);
  if (!rules_.IsQuoteChar(opening)) return {};

  std::string read;
  for (position = NextTextChar(position + 1); !IsControlByte(ByteAt(position));) {
    if (rules_.MatchQuotePair(opening, text_[position])) {
      // `name` is set only once the closing quote is found, and without the codes that stood
      // inside it.
      name = rules_.Prefix(read, kMaxItemName);
      return position + 1;
    }
    const size_t next = rules_.AdvanceChar(text_, position);
    read += text_.substr(position, next - position);
    position = NextTextChar(next);
  }
  return {};
}

// Each turn applies the codes at `position` and then steps over one byte of text. Without this, a
// style switched between two carets would be lost to the text after the blank.
Status TextScanner::ApplyCodesBetween(size_t position, size_t end) {
  while (position < end) position = TRY(SkipFormatCodes(position, end)) + 1;
  return {};
}

Status TextScanner::ReadAnswerBlank(TextToken& token, size_t afterCarets) {
  const size_t decider = NextTextChar(afterCarets);
  token.kind = TokenKind::AnswerBlank;
  token.choiceKind = ByteAt(decider);
  token.end = afterCarets;
  if (token.choiceKind == ChoiceRecord::kCurrentItem) token.end = decider + 1;
  if (token.choiceKind == ChoiceRecord::kNamedItem) {
    token.end = ReadQuotedName(decider + 1, token.itemName).value_or(decider + 1);
  }
  TRY(ApplyCodesBetween(token.start, token.end));
  token.format = state_.character;
  return {};
}

void TextScanner::ReadCharacters(TextToken& token, size_t limit) const {
  const bool blanks = text_[token.start] == ' ';
  const auto continues = [&](char byte) {
    return blanks ? byte == ' ' : byte != ' ' && byte != '^' && !IsControlByte(byte);
  };
  do {
    // The first character is taken whatever it is, so a token is never empty. Only whole
    // characters are taken: with a limit of 3 bytes, two double-byte characters give 4.
    token.end = rules_.AdvanceChar(text_, token.end);
  } while (token.end < limit && continues(ByteAt(token.end)));
  token.kind = blanks ? TokenKind::Blanks : TokenKind::Characters;
  token.text = text_.substr(token.start, token.end - token.start);
}

void TextScanner::ReadBreakCode(TextToken& token) const {
  token.end = token.start + 1;
  switch (FormatCode(ByteAt(token.start))) {
    case FormatCode::HardSpace:
      token.kind = TokenKind::Characters;
      token.text = " ";
      break;
    case FormatCode::HardHyphen:
      token.kind = TokenKind::Characters;
      token.text = "-";
      break;
    case FormatCode::Picture: {
      // SkipFormatCodes has read this code without failure before it stopped here, so the result
      // holds a value.
      const ControlCode picture = *ReadControlCode(text_, token.start);
      token.kind = TokenKind::Picture;
      token.text = picture.arguments;
      token.end = picture.end;
      break;
    }
    case FormatCode::ZeroWidth:
    case FormatCode::EndRun: token.kind = TokenKind::Mark; break;
    case FormatCode::Tab: token.kind = TokenKind::Tab; break;
    default: token.kind = TokenKind::LineEnd;
  }
}

}  // namespace krv
