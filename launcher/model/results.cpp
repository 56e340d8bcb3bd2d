/*
 * Turns a results file into records, and words their scores, grades and dates for display.
 * ReadResults splits the text into lines, and ReadResultsRecord takes them off the front, one
 * stretch per call, up to a marker line. One record object goes through all those calls, which is
 * how values carry over. Dates stay plain numbers until FormatShortDate lays them out by a picture
 * such as ShortDatePicture returns.
 */
#include "launcher/model/results.h"

#include <algorithm>

#include "launcher/model/messages.h"
#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/path.h"
#include "platform/system/profile.h"

namespace brelvak {
namespace {

constexpr int kBaseYear = 1900;

struct GradeName {
  Grade grade;
  std::string_view inFile;
  Text shown;
};
// There is no row for Grade::None: ParseGrade returns it for a word that is not listed, and
// LoadGradeText then shows NoValue.
constexpr GradeName kGrades[] = {
    {Grade::Pass, "Pass", Text::Pass},
    {Grade::Fail, "Fail", Text::Fail},
    {Grade::Incomplete, "Incomplete", Text::Incomplete},
};

Grade ParseGrade(std::string_view text) {
  for (const GradeName& name : kGrades) {
    if (sys::EqualsNoCase(text, name.inFile)) return name.grade;
  }
  return Grade::None;
}

// The order is month, day, year, with the year counted from 1900: "3/7/124" is 7 March 2024.
// Numbers after the third are ignored, and a field without a number keeps its value.
void ParseDate(std::string_view text, ResultsRecord& record) {
  int* const fields[] = {&record.month, &record.day, &record.year};
  const std::vector<std::string_view> numbers = sys::Split(text, '/');
  for (size_t i = 0; i < std::min(numbers.size(), std::size(fields)); ++i) {
    *fields[i] = std::clamp<int>(sys::LeadingInteger(numbers[i]), 0, INT16_MAX);
  }
}

// Takes the lines up to the next record or end marker. False when they hold no score or grade.
bool ReadResultsRecord(std::span<const std::string_view>& lines, ResultsRecord& record) {
  // With the lines "[TestResults]", "Score=80", "[Items]", "Score=1", the first call stops at the
  // header and returns false. The second takes 80, skips the item's score because a section has
  // begun, and returns true.
  bool found = false;
  for (bool inResults = true; !lines.empty();) {
    const std::string_view line = lines.front();
    // Taken off before the marker test, so that every call uses up at least one line. Left in
    // place, a marker would keep the loop in ReadResults from ending.
    lines = lines.subspan(1);
    if (line.starts_with('<') || sys::EqualsNoCase(line, "[TestResults]")) break;
    // The sections that follow have a line for each item, under any name.
    inResults = inResults && !line.starts_with('[');
    if (!inResults) continue;
    if (const auto score = GetKeyValue(line, "Score"); !score.empty()) {
      record.score = sys::LeadingInteger(score);
      found = true;
    } else if (const auto grade = GetKeyValue(line, "Grade"); !grade.empty()) {
      record.grade = ParseGrade(grade);
      // ParseGrade gives None for this word, so only the flag tells a run under way. Any other
      // grade clears a flag carried over from the record before.
      record.unfinished = sys::EqualsNoCase(grade, "Unfinished");
      found = true;
    } else {
      ParseDate(GetKeyValue(line, "EndTime"), record);
    }
  }
  return found;
}

// One letter gives a day or month without padding, more give two digits. For year 124, "yy" gives
// 24 and any other run gives 2024.
std::string DateField(char letter, size_t run, const ResultsRecord& record) {
  if (letter != 'y')
    return sys::Format(run == 1 ? "%d" : "%02d", letter == 'd' ? record.day : record.month);
  return run == 2 ? sys::Format("%02d", record.year % 100)
                  : sys::Format("%04d", record.year + kBaseYear);
}

}  // namespace

std::string BuildResultsPath(std::string_view userDirectory, const TestEntry& test) {
  if (test.results.empty()) return {};
  const bool hasExtension = test.results.find('.') != std::string::npos;
  return sys::JoinPath(userDirectory, hasExtension ? test.results : test.results + ".rsl");
}

std::vector<ResultsRecord> ReadResults(std::string_view path) {
  const std::string text = sys::ReadFile(path).value_or("");
  const std::vector<std::string_view> all = sys::SplitLines(text);
  std::vector<ResultsRecord> records;
  ResultsRecord record;
  for (std::span lines(all); !lines.empty();) {
    if (ReadResultsRecord(lines, record)) records.push_back(record);
  }
  return records;
}

bool EndsUnfinished(std::string_view path) {
  const std::vector<ResultsRecord> records = ReadResults(path);
  return !records.empty() && records.back().unfinished;
}

void ClearTestResults(std::string_view userDirectory, const TestEntry& test) {
  // A file that stays shows in the list, which is read anew.
  (void)sys::RemoveFile(BuildResultsPath(userDirectory, test));
}

std::string ScoreText(const ResultsRecord& record) {
  return record.score ? std::to_string(*record.score) : sys::LoadString(Text::NoValue);
}

std::string LoadGradeText(Grade grade) {
  const auto* name = std::ranges::find(kGrades, grade, &GradeName::grade);
  return sys::LoadString(name == std::end(kGrades) ? Text::NoValue : name->shown);
}

std::string ShortDatePicture() {
  constexpr size_t kLongestPicture = 31;
  return sys::GetProfileString(sys::kWinIni, "Intl", "sShortDate", "mm/dd/yyyy")
      .substr(0, kLongestPicture);
}

std::string FormatShortDate(std::string_view picture, const ResultsRecord& record) {
  std::string date;
  while (record.month != 0 && !picture.empty()) {
    const char letter = sys::AsciiLower(picture.front());
    size_t taken = 1;
    // Quoted text is copied without its quotes. If the closing quote is missing, perhaps because
    // the picture was cut to its longest length, the rest of the picture counts as quoted.
    if (letter == '"' || letter == '\'') {
      taken = std::min(picture.find(letter, 1), picture.size());
      date += picture.substr(1, taken++ - 1);
    } else if (letter == 'd' || letter == 'm' || letter == 'y') {
      while (taken < picture.size() && sys::AsciiLower(picture[taken]) == letter) ++taken;
      date += DateField(letter, taken, record);
    } else {
      date += picture.front();
    }
    // After an unclosed quote, taken is one more than what is left, and remove_prefix must not go
    // past the end.
    picture.remove_prefix(std::min(taken, picture.size()));
  }
  return date;
}

}  // namespace brelvak
