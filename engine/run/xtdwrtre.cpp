/*
 * Builds a results record as text, a section on the test followed by one on its items, and puts it
 * in the file that the candidate's "results" field names. WriteResultsFile has both sections
 * finished before it touches the file, so an error in a grade, score or item type leaves the file
 * as it was. The record replaces the file's contents or is added to them, as the candidate data
 * say. A restarted run that appends first compares the end of the file with the new record,
 * leaving the end time aside.
 */
#include "engine/run/xtdwrtre.h"

#include "engine/common/alert.h"
#include "engine/common/format_number.h"
#include "engine/run/log_format.h"
#include "engine/run/tdrlog.h"
#include "engine/scoring/answer_form.h"
#include "engine/scoring/scale.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace krv {
namespace {

using std::to_string;

// With the four characters of ".rsl" added, a name reaches 256 at most.
constexpr size_t kLongestFileName = 252;
constexpr std::string_view kResultsHeading = "[TestResults]\r\n";
constexpr std::string_view kItemsHeading = "[ItemData]\r\n";
// Shared by the line that is written and by WithoutEndTime, which must find that same line again.
constexpr std::string_view kEndTimeKey = "EndTime";

// The numbers are written into the item lines, so they are part of the file's format and must not
// change.
enum class ItemStatus { NotSeen = 0, NoResponse = 1, Complete = 2, Incomplete = 3 };

std::string Line(std::string_view key, std::string_view value) {
  return sys::Format("%s=%s\r\n", key, value);
}

std::string TimeLine(std::string_view key, sys::Time time) {
  const DateTimeText text = FormatDateTime(time);
  return Line(key, text.date + ' ' + text.time);
}

// Keys come out in the order of the list, and one that the candidate data lack gives no line at
// all.
std::string WriteCandidateKeys(const Run& run, std::initializer_list<std::string_view> keys) {
  std::string lines;
  for (const std::string_view key : keys) {
    if (const auto value = run.CandidateFieldText(key)) lines += Line(key, *value);
  }
  return lines;
}

// The switch has no default, so a value outside the enumeration falls through to the fatal error.
Result<std::string_view> GradeText(ResultGrade grade) {
  switch (grade) {
    case ResultGrade::Fail: return "Fail";
    case ResultGrade::Pass: return "Pass";
    case ResultGrade::Incomplete: return "Incomplete";
    case ResultGrade::Taken: return "Taken";
  }
  return FailFatally(Message::InternalError);
}

Result<std::string> ScoreText(double score) {
  return FormatNumber(TRY(CheckFinite(score)), kGeneralFormat);
}

Result<std::string> TestResultsSection(const Run& run, ResultsRecord record) {
  const TestData& test = run.test;
  const TestResults& results = test.results;
  // An intermediate record never looks at the grade, which therefore need not be valid yet.
  const std::string_view grade =
      record == ResultsRecord::Intermediate ? "Unfinished" : TRY(GradeText(results.grade));
  std::string score = TRY(ScoreText(results.score));
  // For an adaptive test the value has two parts: a mean standard error of 0.25 adds "/0.250000"
  // to the score.
  if (test.hasAdaptiveSection) score += sys::Format("/%f", results.meanStandardError);

  std::string text(kResultsHeading);
  text += Line("Version", "1");
  text += Line("Title", test.settings.title);
  text += Line("ResourceFile", sys::StemOf(test.instance.resourcePath));
  text += Line("ResourceVersion", to_string(test.instance.resourceVersion));
  text += Line("TestName", test.instance.testName);
  text += Line("TestVersion", to_string(test.settings.version));
  text += WriteCandidateKeys(run, {"subsc", "series"});
  if (!run.options.language.empty()) text += Line("Language", run.options.language);
  text += TimeLine("StartTime", run.clock.testStartTime);
  text += TimeLine(kEndTimeKey, sys::Now());
  text += Line("TimeUsed", to_string(run.clock.testTimeUsed));
  text += Line("Grade", grade);
  text += Line("Score", score);
  text +=
      WriteCandidateKeys(run, {"lastname", "firstnam", "initial", "ssn", "invoice", "location"});
  text += Line("Correct", to_string(results.correctItems));
  // Unanswered items are among the counted ones and have a line of their own. With 40 counted, 30
  // correct and 4 unanswered, 6 are incorrect.
  text += Line("Incorrect",
               to_string(results.countedItems - results.correctItems - results.unansweredItems));
  text += Line("Skipped", to_string(results.unansweredItems));
  return text;
}

// The order of the tests matters: an unseen item is NotSeen whatever its other data say, and the
// Complete flag counts only where there is a response.
ItemStatus StatusOf(const ItemEntry& item) {
  if (!item.flags.Has(ItemFlag::Seen)) return ItemStatus::NotSeen;
  if (!item.response) return ItemStatus::NoResponse;
  return item.flags.Has(ItemFlag::Complete) ? ItemStatus::Complete : ItemStatus::Incomplete;
}

// Types with an answer form get their letter from it; the second switch handles the rest. A new
// item type must be added here or in AnswerFormOf, or no results can be written for a test that
// has it.
Result<std::string_view> TypeLetter(ItemType type) {
  if (const std::optional<AnswerForm> form = AnswerFormOf(type)) {
    switch (*form) {
      case AnswerForm::SingleAnswer: return "s";
      case AnswerForm::SetOfLetters: return "m";
      case AnswerForm::TypedText: return "f";
    }
  }
  switch (type) {
    case ItemType::Essay: return "e";
    case ItemType::Unread:  // a slot that was never drawn
    case ItemType::Information:
    case ItemType::OldInformation: return "u";
    default: return FailFatally(Message::InternalError);
  }
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\n': escaped += "\\n"; break;
      case '\r': escaped += "\\r"; break;
      case '"':
      case '\\': escaped += {'\\', c}; break;
      // Where char is signed, bytes from 0x80 up are negative; without the first test they would
      // be taken for control characters. They pass unchanged, while a tab becomes \x09.
      default: escaped += c >= 0 && c < ' ' ? sys::Format("\\x%02x", c) : std::string(1, c);
    }
  }
  return escaped;
}

Result<std::string> ItemDataSection(const TestData& test) {
  std::string text(kItemsHeading);
  text += Line("Nitems", to_string(test.itemCount()));
  for (const ItemEntry& item : test.items) {
    const std::string_view letter = TRY(TypeLetter(item.type));
    const std::string score = TRY(ScoreText(item.score));
    // The fields are status, type letter, quoted response, score and time used, for instance
    // 2,s,"B",1,35 for a complete single answer. The response is escaped so that its own quotes
    // and line breaks cannot end the field or the line.
    text += Line(item.name, sys::Format("%d,%s,\"%s\",%s,%ld", static_cast<int>(StatusOf(item)),
                                        letter, Escaped(CountedResponse(test.text.rules, item)),
                                        score, item.timeUsed));
  }
  return text;
}

std::string WithoutEndTime(std::string_view record) {
  std::string text(record);
  // The leading line feed ties the match to the start of a line. That line feed is erased and the
  // one ending the line is kept, so the lines on both sides stay properly separated.
  const size_t start = text.find(sys::Format("\n%s=", kEndTimeKey));
  return start == text.npos ? text : text.erase(start, text.find('\n', start + 1) - start);
}

// A run that was cut off just after writing a record writes it again when it is restarted.
bool EndsWithRecord(std::string_view contents, std::string_view record) {
  // The size is tested first, as the subtraction would wrap round for a file shorter than the
  // record.
  return contents.size() >= record.size() &&
         WithoutEndTime(contents.substr(contents.size() - record.size())) == WithoutEndTime(record);
}

}  // namespace

Status WriteResultsFile(const Run& run, ResultsRecord record) {
  const std::optional<std::string> name = run.CandidateFieldText("results");
  // Without a "results" field no file is wanted, and that is a success.
  if (!name) return {};
  std::string path = name->substr(0, kLongestFileName);
  if (path.find('.') == path.npos) path += ".rsl";

  std::string text = TRY(TestResultsSection(run, record));
  text += TRY(ItemDataSection(run.test));
  const auto append = [&](std::string& contents) {
    // Only a restarted run looks for a duplicate; a run that was not interrupted adds its record
    // even if an equal one is there.
    if (!run.restarted || !EndsWithRecord(contents, text)) contents += text;
  };
  // The presence of "AppendResults" is what decides; its value is not read here.
  const sys::IoStatus status = run.candidate.FindCandidateField("AppendResults")
                                   ? sys::EditFile(path, append)
                                   : sys::ReplaceFile(path, text);
  if (!status) return FailFatally(Message::CannotWriteResults, static_cast<int>(status.error()));
  return {};
}

}  // namespace krv
