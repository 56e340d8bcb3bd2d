// Reads a formatted text as the things that take room on a line, and applies the codes between
// them.
#pragma once

#include <string>
#include <string_view>

#include "render/text/text_state.h"

namespace krv {

inline constexpr std::string_view kAnswerBlank = "^^^^";

enum class TokenKind {
  Characters,
  Blanks,
  AnswerBlank,
  Picture,
  Mark,   // has no width
  Limit,  // there were only codes before the limit
  Tab,
  LineEnd,  // a line or page break, or the end of the paragraph or the text
};

struct TextToken {
  TokenKind kind = TokenKind::Limit;
  size_t start = 0;  // after the codes that lead up to it
  size_t end = 0;
  CharacterFormat format;
  std::string_view text;  // of a picture, its block
  // Of an answer blank. A named item's name is empty when its quotes are faulty.
  char choiceKind = 0;
  std::string itemName;

  bool EndsRun() const { return kind >= TokenKind::Limit; }
};

class TextScanner {
 public:
  TextScanner(std::string_view text, const TextRules& rules, FormattedTextState& state)
      : text_(text), rules_(rules), state_(state) {}

  // NUL at and beyond the end.
  char ByteAt(size_t position) const { return position < text_.size() ? text_[position] : '\0'; }

  // Applies codes up to a character, a break code or the limit, and gives that position.
  Result<size_t> SkipFormatCodes(size_t position, size_t limit = std::string_view::npos);
  // The first token from `position` on. Only an answer blank can reach past the limit; characters
  // come in tokens of about `mostBytes`, and at least one.
  Result<TextToken> Next(size_t position, size_t limit, size_t mostBytes);

 private:
  size_t NextTextChar(size_t position) const;
  std::optional<size_t> MatchAnswerBlank(size_t position) const;
  std::optional<size_t> ReadQuotedName(size_t position, std::string& name) const;
  Status ApplyCodesBetween(size_t position, size_t end);
  Status ReadAnswerBlank(TextToken& token, size_t afterCarets);
  void ReadCharacters(TextToken& token, size_t limit) const;
  void ReadBreakCode(TextToken& token) const;

  std::string_view text_;
  const TextRules& rules_;
  FormattedTextState& state_;
};

}  // namespace krv
