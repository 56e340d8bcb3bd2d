/*
 * Turns an item's response, score and times into text fields of the response log and back. The
 * encoder and the decoder of a response both choose the form by the item's type, so the type must
 * be known before a field is decoded. Nothing here keeps state or raises an alert: what does not
 * parse or fit comes back as an empty optional or false, and the caller decides what that means.
 */
#include "engine/run/log_format.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/run/tdrlog.h"
#include "platform/system/ascii.h"
#include "platform/system/format.h"

namespace krv {
namespace {

constexpr size_t kMarksFieldSize = 274;  // with a terminator
constexpr int kYearBase = 1900;

bool HasMarks(const ItemEntry& item) {
  return item.type == ItemType::SingleHotArea || item.type == ItemType::MultipleHotArea;
}

// Needs at least Count pieces and ignores further ones. Each piece must start with a number that
// fits 16 bits: "12, 40" gives 12 and 40, while "40000,1" or an empty piece fails the whole text.
template <size_t Count>
std::optional<std::array<int, Count>> ParseNumbers(std::string_view text, char separator) {
  const std::vector<std::string_view> pieces = sys::Split(text, separator);
  if (pieces.size() < Count) return std::nullopt;
  std::array<int, Count> numbers;
  for (size_t i = 0; i < Count; ++i) {
    const std::string_view piece = sys::Trim(pieces[i]);
    int16_t number = 0;
    if (std::from_chars(piece.data(), piece.data() + piece.size(), number).ec != std::errc{}) {
      return std::nullopt;
    }
    numbers[i] = number;
  }
  return numbers;
}

// The letters "AB" with marks at 10,20 and 30,40 become "AB;10,20;30,40;". A mark beyond the last
// letter is written too, and DecodeMarks passes over it.
std::optional<std::string> EncodeMarks(const ItemEntry& item) {
  // The marks change at once and the response only on leaving, but the reader needs a pair for
  // each letter.
  const size_t letters = std::min(item.response->size(), item.marks.size());
  if (letters == 0) return "";
  std::string field = item.response->substr(0, letters) + ';';
  for (const HotAreaMark& mark : item.marks) field += sys::Format("%d,%d;", mark.x, mark.y);
  if (field.size() + 1 >= kMarksFieldSize) return std::nullopt;
  return field;
}

// Appends to the item's marks, so they must be empty on entry. A bad pair leaves the earlier marks
// in place and the response unset.
bool DecodeMarks(std::string_view field, ItemEntry& item) {
  const std::vector<std::string_view> pieces = sys::Split(field, ';');
  const std::string_view letters = pieces.front();
  // The letters, a pair for each, and what follows the last ';'.
  if (letters.empty() || pieces.size() < letters.size() + 2) return false;
  for (size_t i = 1; i <= letters.size(); ++i) {
    const auto point = ParseNumbers<2>(pieces[i], ',');
    if (!point) return false;
    item.marks.push_back({(*point)[0], (*point)[1]});
  }
  item.response = letters;
  item.markCount = static_cast<int>(letters.size());
  return true;
}

}  // namespace

// A count of 5 and the text "hello" give "5*hello". The limit applies to the whole, so a long text
// loses its end and never its count.
std::string CountedResponse(TextRules rules, const ItemEntry& item) {
  if (!item.response || item.type != ItemType::TypedText) return item.response.value_or("");
  const std::string counted = sys::Format("%d*%s", item.markCount, *item.response);
  return std::string(rules.Prefix(counted, kLongestResponse));
}

std::optional<std::string> EncodeResponse(TextRules rules, const ItemEntry& item) {
  return item.response && HasMarks(item) ? EncodeMarks(item) : CountedResponse(rules, item);
}

bool DecodeResponse(std::string_view field, ItemEntry& item) {
  item.response.reset();
  item.marks.clear();
  item.markCount = 0;
  if (field.empty()) return true;
  if (HasMarks(item)) return DecodeMarks(field, item);
  if (item.type == ItemType::TypedText) {
    // The first star ends the count and later ones belong to the text: "3*a*b" is a count of 3 and
    // "a*b". "0*" restores an empty response, whereas an empty field restores none.
    const size_t star = field.find('*');
    if (star == field.npos) return false;
    item.markCount = sys::LeadingInteger(field);
    field.remove_prefix(star + 1);
  }
  item.response = field;
  return true;
}

std::string EncodeScore(float score) {
  return sys::Format("%f", score);
}

// The year is written as an offset, so 2024 becomes "124", and ParseLogTime adds the base again.
DateTimeText FormatDateTime(sys::Time time) {
  const sys::DateTime local = sys::ToLocalTime(time);
  return {sys::Format("%02d/%02d/%02d", local.month, local.day, local.year - kYearBase),
          sys::Format("%02d:%02d:%02d", local.hour, local.minute, local.second)};
}

std::optional<sys::Time> ParseLogTime(std::string_view date, std::string_view time) {
  if (date.empty() || time.empty()) return 0;
  const auto dateNumbers = ParseNumbers<3>(date, '/');
  const auto timeNumbers = ParseNumbers<3>(time, ':');
  if (!dateNumbers || !timeNumbers) return std::nullopt;
  const auto [month, day, year] = *dateNumbers;
  const auto [hour, minute, second] = *timeNumbers;
  const sys::Time value = sys::ToTime({year + kYearBase, month, day, hour, minute, second});
  return value < 0 ? std::nullopt : std::optional(value);
}

}  // namespace krv
