// What the launcher reads from a candidate's results files, and how it words it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/model/catalogue.h"

namespace brelvak {

enum class Grade { Pass, Fail, Incomplete, None };

struct ResultsRecord {
  Grade grade = Grade::None;
  bool unfinished = false;  // the driver's record of a run that is under way
  std::optional<int> score;
  int month = 0;  // 0 without a date
  int day = 0;
  int year = 0;  // from 1900
};

// Empty for an entry without a results name.
std::string BuildResultsPath(std::string_view userDirectory, const TestEntry& test);
// Oldest first; none when the file cannot be read. What a record lacks, it has from the one before.
std::vector<ResultsRecord> ReadResults(std::string_view path);
// Whether the last record of the file is that of a run under way, which the driver writes after
// each section when it delivers a section at a time.
bool EndsUnfinished(std::string_view path);
void ClearTestResults(std::string_view userDirectory, const TestEntry& test);

std::string ScoreText(const ResultsRecord& record);
std::string LoadGradeText(Grade grade);

// The short-date picture of WIN.INI, such as "mm/dd/yyyy".
std::string ShortDatePicture();
// Empty without a date.
std::string FormatShortDate(std::string_view picture, const ResultsRecord& record);

}  // namespace brelvak
