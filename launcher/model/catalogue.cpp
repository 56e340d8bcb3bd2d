#include "launcher/model/catalogue.h"

#include <algorithm>
#include <span>

#include "engine/common/file_names.h"
#include "launcher/model/messages.h"
#include "launcher/model/settings.h"
#include "platform/system/ascii.h"
#include "platform/system/directory.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace brelvak {
namespace {

constexpr int64_t kLongestFile = 32767;
constexpr size_t kLongestMemberName = 31;

using Lines = std::span<const std::string_view>;

constexpr std::pair<std::string_view, std::string TestEntry::*> kTextKeys[] = {
    {"testname", &TestEntry::testname}, {"title", &TestEntry::title},
    {"filename", &TestEntry::filename}, {"results", &TestEntry::results},
    {"language", &TestEntry::language}, {"subscriber", &TestEntry::subscriber},
    {"series", &TestEntry::series},     {"testlist", &TestEntry::testlist},
};

bool FindTextNoCase(std::string_view text, std::string_view wanted) {
  return sys::AsciiLower(text).find(sys::AsciiLower(wanted)) != text.npos;
}

// The lines after the first that holds the heading.
std::optional<Lines> After(Lines lines, std::string_view heading) {
  const auto found =
      std::ranges::find_if(lines, [&](auto line) { return FindTextNoCase(line, heading); });
  if (found == lines.end()) return std::nullopt;
  return Lines(found + 1, lines.end());
}

bool IsHeading(std::string_view line) {
  return line.starts_with('[');
}

// A text that ends with a line end has an empty line after it, which a description may be.
std::vector<std::string_view> CatalogueLines(std::string_view text) {
  std::vector<std::string_view> lines = sys::Split(text, '\n');
  for (std::string_view& line : lines) {
    if (line.ends_with('\r')) line.remove_suffix(1);
  }
  return lines;
}

// Its first line belongs to it even when that is a heading.
std::optional<std::string> ReadDescription(Lines lines) {
  const std::optional<Lines> rest = After(lines, "[description]");
  if (!rest || rest->empty()) return std::nullopt;
  // The empty line after the text's last line end shows only as an empty description.
  Lines body = *rest;
  if (body.size() > 1 && body.back().empty()) body = body.first(body.size() - 1);
  std::string description(body.front());
  for (const std::string_view line : body.subspan(1)) {
    if (IsHeading(line)) break;
    description.append("\r\n").append(line);
  }
  return description;
}

class CatalogueReader {
 public:
  explicit CatalogueReader(std::string_view directory) : directory_(directory) {}

  std::optional<std::string> ReadWholeFile(std::string_view name) const {
    const auto file = sys::File::Open(sys::JoinPath(directory_, name), sys::OpenMode::Read,
                                      sys::Share::DenyWrite);
    if (file) {
      const sys::IoResult<std::string> text = file->ReadAt(0, kLongestFile + 1);
      if (text && std::ssize(*text) <= kLongestFile) return *text;
    }
    Tell(AlertIcon::Exclamation, file ? Text::CannotReadDefinition : Text::CannotOpenDefinition,
         name);
    return std::nullopt;
  }

  std::optional<TestEntry> ParseTestInfo(Lines lines, std::string_view fileName) const {
    TestEntry entry;
    for (const std::string_view line : After(lines, "[testinfo]").value_or(Lines())) {
      if (IsHeading(line)) break;
      ReadKey(line, entry, fileName);
    }
    const bool isTest = !entry.testname.empty() && !entry.title.empty() && !entry.filename.empty();
    const std::optional<std::string> description = ReadDescription(lines);
    if (!(isTest || entry.IsList()) || !description) {
      Tell(AlertIcon::Exclamation, Text::BadDefinition, fileName);
      return std::nullopt;
    }
    entry.description = *description;
    return entry;
  }

  // Among the entries from `first` up to `end`, after those of its level that do not sort later.
  size_t InsertTestEntry(TestEntry entry, size_t first, size_t end) {
    const auto place =
        std::find_if(table.begin() + first, table.begin() + end, [&](const auto& other) {
          return other.level == entry.level && other.sequence > entry.sequence;
        });
    const size_t index = place - table.begin();
    table.insert(place, std::move(entry));
    return index;
  }

  // False when a member's file cannot be read.
  bool LoadTestListMembers(size_t list, Lines listFile, std::string_view fileName) {
    const std::string names = table[list].testlist;
    size_t end = list + 1;
    for (const std::string_view listed : sys::Split(names, ',')) {
      const std::string name(sys::Trim(sys::Trim(listed).substr(0, kLongestMemberName)));
      if (name.empty()) continue;
      std::optional<TestEntry> member;
      if (const std::optional<Lines> section = After(listFile, '[' + name + ']')) {
        member = ParseTestInfo(*section, fileName);
      } else if (const std::optional<std::string> text = ReadWholeFile(name)) {
        member = ParseTestInfo(CatalogueLines(*text), name);
      } else {
        return false;
      }
      if (!member) continue;
      member->level = table[list].level + 1;
      InsertTestEntry(std::move(*member), list + 1, end++);
    }
    return true;
  }

  TestTable table;

 private:
  void ReadKey(std::string_view line, TestEntry& entry, std::string_view fileName) const {
    for (const auto& [key, field] : kTextKeys) {
      const std::string_view value = GetKeyValue(line, key);
      if (value.empty()) continue;
      entry.*field = value;
      if (field == &TestEntry::results) WarnOfDuplicates(value, fileName);
      if (field == &TestEntry::filename && !krv::LocateFile(value)) {
        Tell(AlertIcon::Exclamation, Text::TestFileMissing, value);
      }
      return;
    }
    if (const auto value = GetKeyValue(line, "hideScore"); !value.empty()) {
      entry.hideScore = ParseBooleanText(value);
    } else if (const auto value = GetKeyValue(line, "hidePassFail"); !value.empty()) {
      entry.hidePassFail = ParseBooleanText(value);
    } else if (const auto value = GetKeyValue(line, "sequence"); !value.empty()) {
      entry.sequence = sys::LeadingInteger(value);
    }
  }

  void WarnOfDuplicates(std::string_view results, std::string_view fileName) const {
    for (const TestEntry& other : table) {
      if (!sys::EqualsNoCase(other.results, results)) continue;
      Tell(AlertIcon::Exclamation, Text::DuplicateResults, fileName, results);
    }
  }

  std::string directory_;
};

}  // namespace

std::optional<TestTable> LoadTestDefinitions(std::string_view directory) {
  CatalogueReader reader(directory);
  for (const sys::FileInfo& file : sys::FindFiles(sys::JoinPath(directory, "*.tst"))) {
    if (file.isDirectory) continue;
    const std::optional<std::string> text = reader.ReadWholeFile(file.name);
    if (!text) break;
    const std::vector<std::string_view> lines = CatalogueLines(*text);
    std::optional<TestEntry> entry = reader.ParseTestInfo(lines, file.name);
    if (!entry) continue;
    const size_t index = reader.InsertTestEntry(std::move(*entry), 0, reader.table.size());
    if (!reader.LoadTestListMembers(index, lines, file.name)) return std::nullopt;
  }
  if (!reader.table.empty()) return std::move(reader.table);
  Tell(AlertIcon::Error, Text::NoTests);
  return std::nullopt;
}

std::optional<TestEntry> LoadSingleTest(std::string_view directory, std::string_view file) {
  if (file.empty()) {
    Tell(AlertIcon::Error, Text::NoDefinitionNamed);
    return std::nullopt;
  }
  const CatalogueReader reader(directory);
  const std::optional<std::string> text = reader.ReadWholeFile(file);
  if (!text) return std::nullopt;
  std::optional<TestEntry> test = reader.ParseTestInfo(CatalogueLines(*text), file);
  if (test && (test->results.empty() || test->filename.empty() || test->testname.empty())) {
    Tell(AlertIcon::Error, Text::DefinitionIncomplete);
    return std::nullopt;
  }
  return test;
}

std::string_view GetKeyValue(std::string_view line, std::string_view key) {
  constexpr std::string_view kBlanks = " \t\v\f";
  constexpr std::string_view kSeparators = " \t\v\f=";
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  const size_t start = line.find_first_not_of(kSeparators, line.find_first_of(kSeparators));
  if (start == line.npos || !sys::StartsWithNoCase(line, key)) return {};
  const std::string_view value = line.substr(start);
  if (value.front() != '"' && value.front() != '\'') return value;
  return value.substr(0, value.find(value.front(), 1)).substr(1);
}

}  // namespace brelvak
