// Expands the field references of a text: '<', an expression, a format that starts with '%', '>'.
#include <algorithm>
#include <ctime>

#include "engine/expression/eval.h"
#include "engine/expression/tokens.h"
#include "platform/system/ascii.h"
#include "platform/system/clock.h"
#include "platform/system/format.h"

namespace krv {
namespace {

constexpr size_t kLongestFormat = 127;
// Both the buffer for one conversion and the most that a whole formatted time may hold.
constexpr size_t kLongestTime = 256;
constexpr int kWidestField = 32'255;
constexpr std::string_view kTimeFormat = "%t";
constexpr std::string_view kTimeLetters = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
constexpr std::string_view kValueLetters = "diuoxXcs";

// The C library sees one known conversion at a time. Any other stays as it stands.
std::string FormatTime(std::string_view format, sys::Time time) {
  if (time < 0) return "?time?";
  const std::tm calendar = sys::ToCalendar(sys::ToLocalTime(time));
  std::string text;
  for (size_t at = 0; at < format.size(); ++at) {
    // A conversion outside the list would be undefined for strftime, so its percent sign is copied
    // like any character, as is one at the very end.
    if (format[at] == '%' && at + 1 < format.size() &&
        kTimeLetters.find(format[at + 1]) != format.npos) {
      const char conversion[] = {'%', format[++at], '\0'};
      char piece[kLongestTime];
      text.append(piece, std::strftime(piece, sizeof piece, conversion, &calendar));
    } else {
      text += format[at];
    }
  }
  return text.substr(0, kLongestTime);
}

// The number that a conversion sees: all 32 bits only when it says 'l'.
int32_t NumberFor(std::string_view conversion, const ExprValue& value) {
  const int32_t number = ValueToNumber(value);
  if (conversion.find('l') != conversion.npos) return number;
  if (conversion.ends_with('d') || conversion.ends_with('i')) return static_cast<int16_t>(number);
  return static_cast<uint16_t>(number);
}

Result<std::string> Convert(std::string_view conversion, const ExprValue& value) {
  // Skips the flags, a leading 0 among them, so the width of %-040d is read from 40. It is checked
  // before formatting, so that a width such as 99999 fails without the text being built.
  const size_t width = std::min(conversion.find_first_of("123456789."), conversion.size());
  if (sys::LeadingInteger(conversion.substr(width)) > kWidestField) {
    return Fail(ReportError::OutOfMemory);
  }
  const std::string written = ValueToString(value);
  const sys::FormatArgument argument = conversion.ends_with('s')
                                           ? sys::FormatArgument(written)
                                           : sys::FormatArgument(NumberFor(conversion, value));
  std::optional<std::string> text = sys::FormatChecked(conversion, {&argument, 1});
  if (!text) return Fail(ReportError::BadFormat);
  if (std::ssize(*text) > kWidestField) return Fail(ReportError::OutOfMemory);
  // Without a zero byte find gives npos, and the whole text is kept.
  return text->substr(0, text->find('\0'));
}

template <class Iterator>
void FillBlanks(Iterator at, Iterator end, char fill) {
  while (at != end && *at == ' ') *at++ = fill;
}

// What follows %t is a time format. Otherwise the format ends at its first conversion letter, and
// the one character after that replaces the padding: 42 gives ***42 with %5d* and 42*** with
// %-5d*. Anything further is ignored.
Result<std::string> FormatValue(std::string_view format, const ExprValue& value) {
  if (format.starts_with(kTimeFormat)) {
    return FormatTime(format.substr(kTimeFormat.size()), ValueToNumber(value));
  }
  const size_t letter = format.find_first_of(kValueLetters);
  if (letter == format.npos) return Fail(ReportError::BadFormat);
  std::string text = TRY(Convert(format.substr(0, letter + 1), value));
  const char fill = letter + 1 < format.size() ? format[letter + 1] : ' ';
  if (format.starts_with("%-")) {
    // Left-aligned text has its padding at the end, so it is filled backwards from there.
    FillBlanks(text.rbegin(), text.rend(), fill);
  } else {
    FillBlanks(text.begin(), text.end(), fill);
  }
  return text;
}

// From the '%' that ended the expression to just after the '>'.
Result<std::string> ReadFormat(ExprCursor& cursor) {
  if (cursor.token().text != "%") return Fail(ReportError::FormatMissing);
  std::string format = "%";
  while (cursor.Peek() != '>') {
    // The character after a backslash is taken as it stands, which lets a format contain '>'.
    if (cursor.Peek() == '\\') cursor.TakeCharacter();
    format += cursor.TakeCharacter();
    // Checked after each character taken, so a reference whose '>' is missing fails here instead
    // of running on past the text. The length includes the '%'.
    if (cursor.AtEnd() || format.size() > kLongestFormat) return Fail(ReportError::BadFormat);
  }
  cursor.TakeCharacter();
  return format;
}

// Formatting codes that stood inside the reference follow its value, so that none is lost.
Result<std::string> ExpandReference(ExprCursor& cursor) {
  cursor.NextExprToken();
  const ExprValue value = TRY(EvalExpression(cursor));
  const std::string format = TRY(ReadFormat(cursor));
  return TRY(FormatValue(format, value)) + cursor.formatCodes();
}

}  // namespace

// A backslash is dropped and makes the next character literal, so \< gives a plain '<'. The text
// ends at its first zero byte.
Result<std::string> ExpandFieldText(const EvalContext& context, std::string_view text) {
  std::string expanded;
  bool escaped = false;
  for (size_t at = 0, next; at < text.size() && text[at] != '\0'; at = next) {
    next = StepText(context, text, at);
    if (!escaped && text[at] == '\\') {
      escaped = true;
    } else if (!escaped && text[at] == '<') {
      ExprCursor cursor(context, text, next);
      expanded += TRY(ExpandReference(cursor));
      // The cursor ran over the same text, so its position is just after the '>' and the scan
      // resumes there.
      next = cursor.position();
    } else {
      expanded += text.substr(at, next - at);
      // In a report, a formatting code between a backslash and its character does not use up the
      // escape.
      escaped = escaped && context.report && IsFormatCode(text[at]);
    }
    // Tested at every step, so the result cannot outgrow the limit by more than one piece.
    if (expanded.size() > kLongestExprText) return Fail(ReportError::OutOfMemory);
  }
  return expanded;
}

}  // namespace krv
