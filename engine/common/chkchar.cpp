/*
 * Decides which bytes of a text belong together as one character, and whether a test's character
 * set suits the machine. CheckTestCharacterSet maps the test's option to a character set, compares
 * it with that of the active code page and hands out TextRules for the machine. The searches all
 * step with AdvanceChar, which rests on the lead and trail byte ranges, so a change to those
 * ranges reaches every one of them. Upper-casing is separate and works byte by byte.
 */
#include "engine/common/chkchar.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

using sys::CharacterSet;

constexpr int kWindowsPlatform = 1;

constexpr std::pair<CharsetId, CharacterSet> kCharacterSets[] = {
    {CharsetId::ShiftJis, CharacterSet::ShiftJis},
    {CharsetId::Hangeul, CharacterSet::Hangeul},
    {CharsetId::Big5, CharacterSet::Big5},
    {CharsetId::Gb2312, CharacterSet::Gb2312},
    {CharsetId::Russian, CharacterSet::Russian},
    {CharsetId::EasternEurope, CharacterSet::EasternEurope},
};

// Each accented letter of the first text has its capital at the same place in the second.
constexpr std::string_view kOemSmall =
    "\x81\x82\x84\x86\x87\x91\x94\xA4\x83\x85\xA0\x88\x89\x8A\x8B\x8C\x8D\xA1\x93\x95\xA2\x96\x97"
    "\xA3\x98";
// The literal is broken before the plain letters because a hex escape takes in all the hex digits
// that follow it, and A and E are hex digits.
constexpr std::string_view kOemCapital =
    "\x9A\x90\x8E\x8F\x80\x92\x99\xA5"
    "AAAEEEIIIIOOOUUUY";
// UpperCaseChar uses a position found in the first text as an index into the second, so a shorter
// second text would be read past its end.
static_assert(kOemSmall.size() == kOemCapital.size());

constexpr bool Within(unsigned char byte, int low, int high) {
  return byte >= low && byte <= high;
}
constexpr bool IsCurlySingleQuote(unsigned char byte) {
  return Within(byte, 145, 146);
}
constexpr bool IsCurlyDoubleQuote(unsigned char byte) {
  return Within(byte, 147, 148);
}

CharacterSet CharacterSetNamedBy(CharsetId id) {
  for (const auto& [known, set] : kCharacterSets) {
    if (known == id) return set;
  }
  // An id outside the table is passed on as the character-set number itself. IdOf does not reverse
  // this: it gives None for such a set, which means single-byte rules.
  return static_cast<CharacterSet>(id);
}

CharsetId IdOf(CharacterSet set) {
  for (const auto& [id, known] : kCharacterSets) {
    if (known == set) return id;
  }
  return CharsetId::None;
}

}  // namespace

bool TextRules::DbcsMode() const {
  // The ids are negative, so the range runs upwards from Gb2312 (-7) to ShiftJis (-4). Russian
  // (-2) and EasternEurope (-1) lie above it and count as single-byte.
  return id_ <= CharsetId::ShiftJis && id_ >= CharsetId::Gb2312;
}

bool TextRules::IsLeadByte(unsigned char byte) const {
  // The gap between the two ranges holds the single-byte katakana.
  if (id_ == CharsetId::ShiftJis) return Within(byte, 0x81, 0x9F) || Within(byte, 0xE0, 0xFC);
  return DbcsMode() && Within(byte, 0xA1, 0xFE);
}

bool TextRules::IsTrailByte(unsigned char byte) const {
  if (id_ == CharsetId::ShiftJis) return Within(byte, 0x40, 0x7E) || Within(byte, 0x80, 0xFC);
  if (id_ == CharsetId::Big5 && Within(byte, 0x40, 0x7E)) return true;
  return DbcsMode() && Within(byte, 0xA1, 0xFE);
}

bool TextRules::IsDbcsPair(unsigned char first, unsigned char second) const {
  return IsLeadByte(first) && IsTrailByte(second);
}

size_t TextRules::AdvanceChar(std::string_view text, size_t position) const {
  // A lead byte at the end of the text, or before a byte that cannot trail, counts as one
  // character. The position thus moves by at least one, which ends the loops below.
  const bool isPair = position + 1 < text.size() && IsDbcsPair(text[position], text[position + 1]);
  return position + (isPair ? 2 : 1);
}

size_t TextRules::FindCharDbcs(std::string_view text, std::string_view character) const {
  for (size_t at = 0, next; at < text.size(); at = next) {
    next = AdvanceChar(text, at);
    // Whole characters are compared, so a trail byte is not mistaken for a single one: in
    // Shift-JIS, a search for 0x5C in the pair 0x83 0x5C finds nothing.
    if (character.starts_with(text.substr(at, next - at))) return at;
  }
  return text.npos;
}

size_t TextRules::SpanToAnyCharDbcs(std::string_view text, std::string_view set) const {
  for (size_t at = 0, next; at < text.size(); at = next) {
    next = AdvanceChar(text, at);
    if (FindCharDbcs(set, text.substr(at, next - at)) != set.npos) return at;
  }
  return text.size();
}

std::string_view TextRules::Prefix(std::string_view text, size_t most) const {
  // A pair that would cross the limit is left out whole: of two pairs, a limit of 3 keeps 2 bytes.
  size_t end = 0;
  while (end < text.size() && AdvanceChar(text, end) <= most) end = AdvanceChar(text, end);
  return text.substr(0, end);
}

bool TextRules::IsQuoteChar(unsigned char byte) const {
  return MatchQuotePair(byte, byte);
}

bool TextRules::MatchQuotePair(unsigned char opening, unsigned char closing) const {
  if (opening == '"' || opening == '\'') return closing == opening;
  // Curly quotes count in single-byte text only, since 147, for one, is a Shift-JIS lead byte.
  // Either curly form may open or close, so 146 followed by 145 matches.
  return !DbcsMode() && ((IsCurlySingleQuote(opening) && IsCurlySingleQuote(closing)) ||
                         (IsCurlyDoubleQuote(opening) && IsCurlyDoubleQuote(closing)));
}

Result<TestText> CheckTestCharacterSet(int platform, CharsetId charset) {
  const bool active = platform == kWindowsPlatform;
  // For any other platform the Charset option is ignored, and the check below cannot fail.
  const CharacterSet wanted = active ? CharacterSetNamedBy(charset) : CharacterSet::Ansi;
  const CharacterSet machine = sys::CharacterSetOf(sys::ActiveCodePage());
  if (wanted != CharacterSet::Ansi && wanted != machine) {
    return FailFatally(Message::WrongCharacterSet, static_cast<int>(wanted),
                       static_cast<int>(machine));
  }
  // The rules follow the machine's code page and not the test's wish: a test that wants Ansi still
  // gets double-byte stepping on a Shift-JIS machine.
  return TestText{active, wanted, TextRules(IdOf(machine))};
}

char UpperCaseChar(char c) {
  const size_t accented = kOemSmall.find(c);
  return accented == kOemSmall.npos ? sys::AsciiUpper(c) : kOemCapital[accented];
}

std::string UpperCaseString(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), UpperCaseChar);
  return upper;
}

}  // namespace krv
