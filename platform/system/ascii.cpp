/*
 * Changes case, compares, splits and reads leading numbers in byte strings, without keeping state.
 * Functions that return views, alone or in a vector, point into the caller's text, which must
 * outlive them; those that return strings make copies. The case-blind tests rest on CompareNoCase,
 * and SplitLines on Split.
 */
#include "platform/system/ascii.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace sys {

std::string AsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    const int difference =
        static_cast<unsigned char>(AsciiLower(a[i])) - static_cast<unsigned char>(AsciiLower(b[i]));
    if (difference != 0) return difference;
  }
  // When one text begins the other, the shorter comes first.
  return (a.size() > b.size()) - (a.size() < b.size());
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix is compared whole and fails on its size.
  return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  if (text.empty()) return pieces;
  for (size_t end; (end = text.find(separator)) != text.npos; text.remove_prefix(end + 1)) {
    pieces.push_back(text.substr(0, end));
  }
  // What follows the last separator is a piece even when empty: "a," gives "a" and "".
  pieces.push_back(text);
  return pieces;
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    if (IsSpace(c) && !quoted) {
      inWord = false;
      continue;
    }
    // A quote starts a word as well, so "" yields an empty one. Quotes may also open inside a
    // word: a"b c"d is the single word ab cd.
    if (!std::exchange(inWord, true)) words.emplace_back();
    if (c == '"') {
      quoted = !quoted;
    } else {
      words.back() += c;
    }
  }
  return words;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // A final line break ends the last line and does not start another: "a\r\nb\n" gives a and b.
  if (text.ends_with('\n')) lines.pop_back();
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

int32_t LeadingInteger(std::string_view text, int base) {
  // The copy supplies the terminator that strtoll needs. strtoll stops at the 64-bit limits, and
  // the clamp then narrows the value.
  const long long value = std::strtoll(std::string(text).c_str(), nullptr, base);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double LeadingReal(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a minus but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  // "inf" and "nan" are words here, not numbers.
  const size_t first = text.starts_with('-') ? 1 : 0;
  if (first >= text.size() || IsLetter(text[first])) return 0;
  double value = 0;
  // Uses a decimal point in any locale. On failure, including a number out of range, the value
  // stays 0.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace sys
