/*
 * Finds how far formatted text goes on before a line may break. LoadWordBreakRules reads the
 * settings from string resources. FindLineBreak then asks the language library's procedure or, if
 * that is not in use or gives no usable answer, a Piece that judges one character, blank or
 * picture at a time. Other control codes stay in the piece without being judged, unless they end
 * it.
 */
#include "render/text/word_break.h"

#include <utility>

#include "engine/common/alert.h"
#include "platform/system/resources.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

Result<std::string> LoadList(Message number) {
  std::string list = sys::LoadString(number);
  if (list.empty()) return FailFatally(Message::StringMissing, static_cast<int>(number));
  return list;
}

// The text that a library is stepping through. Its callback has no argument to carry this in.
struct LibraryCall {
  std::string_view text;
  const TextRules& rules;
};
// Points at a local of AskLibrary while the library runs, so it must be cleared on every way out.
thread_local const LibraryCall* libraryCall = nullptr;

const char* StepForLibrary(const char* position) {
  if (!libraryCall) return nullptr;
  const auto [text, rules] = *libraryCall;
  const auto next = StepFormattedText(text, position - text.data(), rules);
  return next ? text.data() + *next : nullptr;
}

// Nothing when its answer would not move the layout on.
std::optional<size_t> AskLibrary(const FormattedText& text, size_t start,
                                 WordBreakProcedure& findWordBreak, const TextRules& rules) {
  const LibraryCall call{text, rules};
  libraryCall = &call;
  const sys::ScopeExit forget([] { libraryCall = nullptr; });
  const char* const end = findWordBreak(text.c_str() + start, StepForLibrary);
  // The end of the text is a valid answer, but the start is not. After a refusal FindLineBreak
  // goes on with its own rules.
  if (end <= text.c_str() + start || end > text.c_str() + text.size()) return {};
  return end - text.c_str();
}

bool EndsPiece(FormatCode code) {
  using enum FormatCode;
  return code == End || code == Tab || code == EndParagraph || code == LineBreak ||
         code == PageBreak;
}

// Decides, character by character, what still belongs to a piece.
class Piece {
 public:
  Piece(const WordBreakRules& breaks, const TextRules& rules) : breaks_(breaks), rules_(rules) {}

  bool TakesBlank() {
    mayBreak_ = true;
    // Leading blanks belong to the piece, and the first blank after other content ends it: "  ab
    // cd" gives "  ab".
    return empty_;
  }

  bool TakesPicture() {
    // A picture is taken if it opens the piece or follows a character that may not end a line;
    // even a leading blank leaves it to the next piece.
    const bool taken = joined_ || (empty_ && !mayBreak_);
    empty_ = joined_ = false;
    afterPicture_ = true;
    return taken;
  }

  bool TakesCharacter(std::string_view character) {
    const bool first = std::exchange(empty_, false);
    const bool joined = std::exchange(joined_, false);
    // Checked before `afterPicture_`, so that such a character also stays with a picture before
    // it.
    if (IsListed(breaks_.noBegin, character)) {
      mayBreak_ = true;
      return true;
    }
    if (afterPicture_) return false;
    if (IsListed(breaks_.noEnd, character)) {
      joined_ = true;
      // Once the piece holds a blank, the break falls before this character, so that it moves on
      // with what follows: with "(" in the list, " (" gives only the blank.
      return joined || !mayBreak_;
    }
    // With `noBreak`, a double-byte character X starts a new piece but a single-byte one does not:
    // "aX" may break in the middle, "Xa" may not.
    return first || joined || !breaks_.noBreak || character.size() == 1;
  }

 private:
  bool IsListed(std::string_view list, std::string_view character) const {
    return breaks_.noBreak && rules_.FindCharDbcs(list, character) != list.npos;
  }

  const WordBreakRules& breaks_;
  const TextRules& rules_;
  bool empty_ = true;      // but for blanks and codes
  bool mayBreak_ = false;  // it holds a blank or a character that never begins a line
  bool joined_ = false;    // its last character never ends a line
  bool afterPicture_ = false;
};

}  // namespace

Result<WordBreakRules> LoadWordBreakRules(const std::optional<sys::Library>& languageLibrary) {
  const std::string setting = sys::LoadString(Message::UseNoBreakRules);
  if (setting.empty()) return FailFatally(Message::InternalError);

  WordBreakRules rules{.noBreak = setting.front() == '1'};
  if (rules.noBreak) {
    rules.noEnd = TRY(LoadList(Message::NoEndCharacters));
    rules.noBegin = TRY(LoadList(Message::NoBeginCharacters));
  }
  if (!sys::LoadString(Message::UseFindWordBreak).empty()) {
    rules.library = languageLibrary;
    if (rules.library)
      rules.findWordBreak = rules.library->Find<WordBreakProcedure>("findWordBreak");
    if (!rules.findWordBreak) return FailFatally(Message::InternalError);
  }
  return rules;
}

size_t FindLineBreak(const FormattedText& text, size_t start, const WordBreakRules& breaks,
                     const TextRules& rules) {
  if (breaks.findWordBreak && !breaks.noBreak) {
    if (const auto end = AskLibrary(text, start, *breaks.findWordBreak, rules)) return *end;
  }
  Piece piece(breaks, rules);
  size_t at = start;
  // The first character, blank or picture is always taken, so the result lies beyond `start`
  // unless a piece-ending code or the end of the text is there.
  while (at < text.size() && !EndsPiece(FormatCode(text[at]))) {
    // An invalid code stays in the piece, for the layout to refuse.
    const size_t next = StepFormattedText(text, at, rules).value_or(at + 1);
    bool taken = true;
    if (text[at] == ' ') {
      taken = piece.TakesBlank();
    } else if (FormatCode(text[at]) == FormatCode::Picture) {
      taken = piece.TakesPicture();
    } else if (!IsControlByte(text[at])) {
      taken = piece.TakesCharacter(std::string_view(text).substr(at, next - at));
    }
    if (!taken) break;
    at = next;
  }
  return at;
}

}  // namespace krv
