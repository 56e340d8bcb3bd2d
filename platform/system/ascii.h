// Text routines that know only ASCII and leave every other byte alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

// Negative, zero or positive, comparing the lower-case forms as unsigned bytes.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

std::string_view Trim(std::string_view text);
// The pieces between separators, empty ones included; an empty text has no pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);
// The lines without their CR LF or LF.
std::vector<std::string_view> SplitLines(std::string_view text);
// The words of a command line: blanks part them, except between double quotes, which are dropped.
std::vector<std::string> SplitWords(std::string_view line);

// The number at the start of a text, after any white space; 0 when there is none. An integer too
// large for 32 bits becomes the nearest that fits.
int32_t LeadingInteger(std::string_view text, int base = 10);
double LeadingReal(std::string_view text);

}  // namespace sys
