// Stepping through and searching the texts of a test, in which a character may be a pair of bytes.
#pragma once

#include <string>
#include <string_view>

#include "engine/common/failure.h"
#include "platform/system/code_page.h"

namespace krv {

// The values of a test's Charset option. Any other is a character-set number itself.
enum class CharsetId {
  None = 0,
  EasternEurope = -1,
  Russian = -2,
  ShiftJis = -4,
  Hangeul = -5,
  Big5 = -6,
  Gb2312 = -7,
};

// The rules of one code page. A small value: each run holds its own and hands it on.
class TextRules {
 public:
  // Single-byte text, until SetDbcsCodePage names a double-byte code page.
  TextRules() = default;
  explicit TextRules(CharsetId id) { SetDbcsCodePage(id); }

  void SetDbcsCodePage(CharsetId id) { id_ = id; }
  bool DbcsMode() const;
  bool IsLeadByte(unsigned char byte) const;
  bool IsTrailByte(unsigned char byte) const;
  bool IsDbcsPair(unsigned char first, unsigned char second) const;

  // The position after the character at `position`.
  size_t AdvanceChar(std::string_view text, size_t position) const;
  // The position of a one- or two-byte character, or npos.
  size_t FindCharDbcs(std::string_view text, std::string_view character) const;
  // The length of the leading part that holds no character of the set.
  size_t SpanToAnyCharDbcs(std::string_view text, std::string_view set) const;
  // The longest leading part of whole characters within `most` bytes.
  std::string_view Prefix(std::string_view text, size_t most) const;

  bool IsQuoteChar(unsigned char byte) const;
  bool MatchQuotePair(unsigned char opening, unsigned char closing) const;

 private:
  CharsetId id_ = CharsetId::None;
};

// What a test's Platform and Charset options come to on this machine.
struct TestText {
  bool TestCharsetActive = false;
  sys::CharacterSet TestCharacterSet = sys::CharacterSet::Ansi;
  TextRules rules;
};

// Fails fatally when the test needs a character set other than the machine's.
Result<TestText> CheckTestCharacterSet(int platform, CharsetId charset);

// Upper case by the fixed table, which takes bytes above 127 for code page 437.
char UpperCaseChar(char c);
std::string UpperCaseString(std::string_view text);

}  // namespace krv
