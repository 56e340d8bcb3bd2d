/*
 * Replaces %name% references by values from files, the environment, fixed names and the current
 * run. ExpandKeywords scans the text and hands each name to ResolveKeyword, which has FindKeyword
 * look it up and then checks the length. An unknown name, an unclosed reference or an overlong
 * result fails fatally.
 */
#include "engine/expression/keyword.h"

#include "engine/common/alert.h"
#include "engine/common/file_names.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"

namespace krv {
namespace {

constexpr size_t kLongestName = 128;
constexpr size_t kValueSize = 256;
constexpr std::string_view kPathPrefix = "path:";
constexpr std::string_view kEnvironmentPrefix = "env:";
constexpr std::string_view kStartDirectory = "curDir";

struct Keyword {
  std::string_view name;
  std::string (*value)(const KeywordSource&);
};

constexpr Keyword kKeywords[] = {
    {kStartDirectory, [](const KeywordSource& source) { return source.StartDirectory(); }},
    {"itemName", [](const KeywordSource& source) { return source.CurrentItemName(); }},
    {"root", [](const KeywordSource&) { return sys::ProgramDirectory(); }},
    {"system", [](const KeywordSource&) { return sys::ProgramDirectory(); }},
    {"windows", [](const KeywordSource&) { return sys::WindowsDirectory(); }},
};

std::optional<std::string> FullName(std::string_view file) {
  const std::optional<std::string> located = LocateFile(file);
  if (!located) return std::nullopt;
  return sys::HostPath(*located).value_or(*located);
}

// The first source that knows the name wins: the two prefixes, the fixed names, the candidate's
// fields, then global script variables. An array counts as not found, while a fixed name with an
// empty value counts as found.
std::optional<std::string> FindKeyword(const KeywordSource& source, std::string_view name) {
  if (sys::StartsWithNoCase(name, kPathPrefix)) return FullName(name.substr(kPathPrefix.size()));
  if (sys::StartsWithNoCase(name, kEnvironmentPrefix)) {
    return sys::GetEnvironment(name.substr(kEnvironmentPrefix.size()));
  }
  for (const Keyword& keyword : kKeywords) {
    if (sys::EqualsNoCase(name, keyword.name)) return keyword.value(source);
  }
  if (std::optional<std::string> field = source.CandidateFieldText(name)) return field;
  const Variable* variable = source.ScriptVariables().FindVariable(name, kGlobalOwner);
  if (!variable || variable->IsArray()) return std::nullopt;
  return ValueToString(variable->value);
}

}  // namespace

Result<std::string> ResolveKeyword(const KeywordSource& source, std::string_view name,
                                   size_t size) {
  const std::optional<std::string> value = FindKeyword(source, name);
  if (!value) return FailFatally(Message::KeywordNotFound, name);
  // With a size of 256 a value may have 255 bytes, but the start directory 254.
  const size_t spare = sys::EqualsNoCase(name, kStartDirectory) ? 2 : 1;
  if (value->size() + spare > size) return FailFatally(Message::KeywordOverflow, name);
  return *value;
}

Result<std::string> ExpandKeywords(const KeywordSource& source, std::string_view text,
                                   size_t size) {
  std::string expanded;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '%') {
      const size_t start = at + 1;
      // Moves to the closing sign, so the loop goes on after it and an inserted value is not
      // scanned for keywords again.
      at = text.find('%', start);
      if (at == text.npos || at - start > kLongestName)
        return FailFatally(Message::BadKeyword, text);
      const std::string_view name = text.substr(start, at - start);
      // Two signs in a row enclose an empty name and give one: a%%b becomes a%b.
      expanded += name.empty() ? "%" : TRY(ResolveKeyword(source, name, kValueSize));
    } else {
      expanded += text[at];
    }
    // Equality fails too: with a size of 260, 259 bytes are the most that pass.
    if (expanded.size() >= size) return FailFatally(Message::KeywordOverflow, text);
  }
  return expanded;
}

}  // namespace krv
