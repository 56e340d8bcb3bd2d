// Texts are bytes in a code page. These routines convert them and know their letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

enum class CodePage {
  Oem = 437,
  ShiftJis = 932,
  Gb2312 = 936,
  Hangeul = 949,
  Big5 = 950,
  EasternEurope = 1250,
  Russian = 1251,
  Western = 1252,
};

// The numbers by which fonts and tests name a code page.
enum class CharacterSet : uint8_t {
  Ansi = 0,
  Default = 1,
  Symbol = 2,
  ShiftJis = 128,
  Hangeul = 129,
  Gb2312 = 134,
  Big5 = 136,
  Russian = 204,
  EasternEurope = 238,
  Oem = 255,
};

// CodePage of section [intl] in WIN.INI, as it was when first asked for.
CodePage ActiveCodePage();
void SetActiveCodePage(CodePage page);

CharacterSet CharacterSetOf(CodePage page);
// The active code page for a set that names none.
CodePage CodePageOf(CharacterSet set);

// A character that the target lacks, or a malformed one, becomes '?'.
std::string ToUtf8(std::string_view text, CodePage page = ActiveCodePage());
std::string FromUtf8(std::string_view utf8, CodePage page = ActiveCodePage());
bool IsUtf8(std::string_view text);

// From 437 to the active code page and back; a double-byte code page is its own OEM code page.
std::string OemToAnsi(std::string_view text);
// A letter that 437 lacks becomes the nearest it has (Ø becomes O, Œ becomes OE), and a character
// with nothing near becomes '?'.
std::string AnsiToOem(std::string_view text);

// The bytes in the first character of a text: 2 for a double-byte pair, 0 for an empty text.
size_t CharacterLength(std::string_view text, CodePage page = ActiveCodePage());
// The longest leading part of whole characters within `most` bytes.
std::string_view WholeCharacters(std::string_view text, size_t most);

// Whether the byte is a letter of the active code page, whether it has a capital or not.
bool IsAnsiLetter(char byte);
// Change the case of every single-byte letter of the active code page.
std::string AnsiUpper(std::string_view text);
std::string AnsiLower(std::string_view text);

}  // namespace sys
