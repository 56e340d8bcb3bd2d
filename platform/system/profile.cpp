/*
 * Parses ini text into sections of raw lines, answers lookups from them and joins them into text
 * again. Keys and values are parsed out of the lines at each lookup, so an edit touches one line
 * and leaves the others as written. The first section has no heading and holds what precedes the
 * first one, which is why searches by name start at index 1. The free functions parse the file
 * anew on each call, and edits run inside EditFile on its whole contents.
 */
#include "platform/system/profile.h"

#include <algorithm>

#include "platform/system/ascii.h"
#include "platform/system/file.h"
#include "platform/system/path.h"

namespace sys {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kEndOfFileMark = '\x1A';
// The length is given because a plain literal would end at its zero character.
constexpr std::string_view kLineBreakers("\r\n\x1A\0", 4);

std::string ProfilePath(std::string_view file) {
  return DirectoryOf(file).empty() ? JoinPath(WindowsDirectory(), file) : std::string(file);
}

// The trimmed heading must start with '['. " [ Fonts ] x" gives "Fonts"; without a ']' the name
// runs to the end of the line.
std::string_view NameInHeading(std::string_view heading) {
  heading = Trim(heading).substr(1);
  return Trim(heading.substr(0, heading.find(']')));
}

// Empty for a comment and for any other line that is no entry.
std::string_view KeyOf(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == line.npos || Trim(line).starts_with(';')) return {};
  return Trim(line.substr(0, equals));
}

// For lines with an '=', split at the first one, so `a = "b=c"` gives b=c. Quotes go only as a
// matching pair: a lone quote mark or a mixed pair stays.
std::string_view ValueOf(std::string_view line) {
  const std::string_view value = Trim(line.substr(line.find('=') + 1));
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// An empty key matches nothing; otherwise it would equal the empty key that KeyOf gives for
// comments. The lambda holds a view, so the key's text must outlive it.
auto HasKey(std::string_view key) {
  return [key = Trim(key)](const std::string& line) {
    return !key.empty() && EqualsNoCase(KeyOf(line), key);
  };
}

// Refuses what the parser would split or take for another kind of line: a ']' would cut the
// section name short, an '=' would move the end of the key, and a key starting with '[' or ';'
// would become a heading or a comment.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
  const auto holds = [](std::string_view text, std::string_view characters) {
    return text.find_first_of(characters) != text.npos;
  };
  return !holds(section, kLineBreakers) && !holds(key, kLineBreakers) &&
         !holds(value, kLineBreakers) && !holds(section, "]") && !holds(key, "=") && !key.empty() &&
         !holds(key.substr(0, 1), "[;");
}

}  // namespace

// Starting with one section without a heading means back() is valid even before the first heading.
Profile::Profile(std::string_view text) : sections_(1) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.ends_with(kEndOfFileMark)) text.remove_suffix(1);
  for (const std::string_view line : SplitLines(text)) {
    if (Trim(line).starts_with('[')) {
      sections_.push_back({.heading = std::string(line)});
    } else {
      sections_.back().lines.emplace_back(line);
    }
  }
}

Profile Profile::Load(std::string_view file) {
  return Profile(ReadFile(ProfilePath(file)).value_or(""));
}

std::optional<size_t> Profile::IndexOf(std::string_view section) const {
  for (size_t i = 1; i < sections_.size(); ++i) {
    if (EqualsNoCase(NameInHeading(sections_[i].heading), Trim(section))) return i;
  }
  return std::nullopt;
}

std::optional<std::string> Profile::Find(std::string_view section, std::string_view key) const {
  const std::optional<size_t> index = IndexOf(section);
  if (!index) return std::nullopt;
  const std::vector<std::string>& lines = sections_[*index].lines;
  const auto line = std::ranges::find_if(lines, HasKey(key));
  if (line == lines.end()) return std::nullopt;
  return std::string(ValueOf(*line));
}

std::string Profile::GetString(std::string_view section, std::string_view key,
                               std::string_view fallback) const {
  return Find(section, key).value_or(std::string(fallback));
}

int Profile::GetInt(std::string_view section, std::string_view key, int fallback) const {
  const std::string value = GetString(section, key);
  // A missing key and an empty value both give the fallback; any other text goes to
  // LeadingInteger, even one without digits.
  return value.empty() ? fallback : LeadingInteger(value);
}

std::vector<std::string> Profile::SectionNames() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < sections_.size(); ++i) {
    names.emplace_back(NameInHeading(sections_[i].heading));
  }
  return names;
}

// Lists a repeated key each time it occurs, while Find gives only its first value.
std::vector<Profile::Entry> Profile::Entries(std::string_view section) const {
  std::vector<Entry> entries;
  const std::optional<size_t> index = IndexOf(section);
  if (!index) return entries;
  for (const std::string& line : sections_[*index].lines) {
    const std::string_view key = KeyOf(line);
    if (!key.empty()) entries.push_back({std::string(key), std::string(ValueOf(line))});
  }
  return entries;
}

IoStatus Profile::Set(std::string_view section, std::string_view key, std::string_view value) {
  // Trimmed before the check, which looks at the first character: " ;x" must be refused as ";x".
  key = Trim(key);
  if (!IsWritable(section, key, value)) return Unexpected{std::errc::invalid_argument};
  // The section is looked up again below, since push_back gives no index and may move the
  // sections.
  if (!IndexOf(section)) sections_.push_back({.heading = '[' + std::string(section) + ']'});
  std::vector<std::string>& lines = sections_[*IndexOf(section)].lines;
  auto line = std::ranges::find_if(lines, HasKey(key));
  // Only the first match is rewritten. It keeps its own spelling of the key but loses old quotes
  // and the blanks around '=': setting name to y turns `Name = "x"` into `Name=y`.
  if (line != lines.end()) {
    *line = std::string(KeyOf(*line)) + '=' + std::string(value);
    return {};
  }
  // The blank lines that end a section stay at its end.
  while (line != lines.begin() && Trim(line[-1]).empty()) --line;
  // With the lines "a=1" and "", the new entry lands between them.
  lines.insert(line, std::string(key) + '=' + std::string(value));
  return {};
}

std::string Profile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    if (!section.heading.empty()) text += section.heading + "\r\n";
    for (const std::string& line : section.lines) text += line + "\r\n";
  }
  return text;
}

std::string GetProfileString(std::string_view file, std::string_view section, std::string_view key,
                             std::string_view fallback) {
  return Profile::Load(file).GetString(section, key, fallback);
}

int GetProfileInt(std::string_view file, std::string_view section, std::string_view key,
                  int fallback) {
  return Profile::Load(file).GetInt(section, key, fallback);
}

IoStatus EditProfile(std::string_view file, const std::function<IoStatus(Profile&)>& edit) {
  IoStatus edited;
  TRY(EditFile(ProfilePath(file), [&](std::string& contents) {
    Profile profile(contents);
    edited = edit(profile);
    // A failed edit leaves the contents as they were. Its status travels in `edited`, apart from
    // the file errors that TRY returns.
    if (edited) contents = profile.Text();
  }));
  return edited;
}

IoStatus WriteProfileString(std::string_view file, std::string_view section, std::string_view key,
                            std::string_view value) {
  return EditProfile(file, [&](Profile& profile) { return profile.Set(section, key, value); });
}

}  // namespace sys
