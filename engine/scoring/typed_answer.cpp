#include "engine/scoring/typed_answer.h"

#include "engine/common/alert.h"
#include "engine/expression/pattern.h"
#include "platform/system/ascii.h"
#include "platform/system/code_page.h"

namespace krv {
namespace {

constexpr size_t kRewriteLimit = 4096;

Result<CompiledPattern> Compile(TextRules text, std::string_view pattern) {
  auto compiled = CompilePattern(pattern, text);
  if (!compiled) return FailFatally(Message::BadPattern, compiled.error(), pattern);
  return *std::move(compiled);
}

// The position of the ']' that closes the set opened at `at`. One that comes first is a member.
size_t EndOfSet(TextRules text, std::string_view pattern, size_t at) {
  at += pattern.substr(at).starts_with("[^") ? 2 : 1;
  if (at < pattern.size() && pattern[at] == ']') ++at;
  while (at < pattern.size() && pattern[at] != ']') at = text.AdvanceChar(pattern, at);
  return at;
}

// For a pattern that compiles.
bool IsAnchored(TextRules text, std::string_view pattern) {
  for (size_t at = 0; at < pattern.size(); at = text.AdvanceChar(pattern, at)) {
    if (pattern[at] == '^' || pattern[at] == '$') return true;
    if (pattern[at] == '[') {
      at = EndOfSet(text, pattern, at);
    } else if (pattern[at] == '\\') {
      ++at;
    }
  }
  return false;
}

std::string Substitute(TextRules text, std::string_view replacement, const PatternMatch& match) {
  std::string result;
  for (size_t at = 0, next; at < replacement.size(); at = next) {
    const bool escaped = replacement[at] == '\\' && at + 1 < replacement.size();
    if (escaped) ++at;
    next = text.AdvanceChar(replacement, at);
    if (escaped && sys::IsDigit(replacement[at])) {
      result += match.groups[replacement[at] - '0'].value_or("");
    } else if (!escaped && replacement[at] == '&') {
      result += match.groups[0].value_or("");
    } else {
      result += replacement.substr(at, next - at);
    }
  }
  return result;
}

Result<std::string> Rewrite(TextRules text, std::string_view pattern, std::string_view replacement,
                            std::string_view rest) {
  const CompiledPattern compiled = TRY(Compile(text, pattern));
  const bool once = IsAnchored(text, pattern);
  std::string result;
  for (bool first = true; result.size() < kRewriteLimit && (first || !once); first = false) {
    const std::optional<PatternMatch> match = ExecutePattern(compiled, rest);
    if (!match || (!first && match->start == match->end)) break;
    result += rest.substr(0, match->start);
    result += Substitute(text, replacement, *match);
    rest.remove_prefix(match->end);
  }
  result += rest;
  if (result.size() >= kRewriteLimit) return FailFatally(Message::SubstitutionTooLong);
  return result;
}

void RemoveBlanks(std::string& text) {
  std::erase(text, ' ');
}

std::string Normalized(std::string text, sys::Flags<AnswerOption> options) {
  if (options.Has(AnswerOption::RemoveBlanks)) RemoveBlanks(text);
  return options.Has(AnswerOption::IgnoreCase) ? sys::AnsiLower(text) : text;
}

Result<bool> MatchPattern(TextRules rules, std::string_view text, std::string_view pattern) {
  return ExecutePattern(TRY(Compile(rules, pattern)), text).has_value();
}

Result<bool> Accepts(const TestText& text, sys::Flags<AnswerOption> options,
                     std::string_view option, std::string_view response) {
  if (options.Has(AnswerOption::AsStored)) return option == response;
  option = text.rules.Prefix(option, kLongestResponse);
  const std::string answer =
      Normalized(text.TestCharsetActive ? std::string(option) : sys::OemToAnsi(option), options);
  if (options.Has(AnswerOption::Patterns)) return MatchPattern(text.rules, response, answer);
  return answer == response;
}

}  // namespace

Result<std::string> MatchPatternAnswer(TextRules text, std::span<const RewriteRule> rules,
                                       bool ignoreCase, std::string response) {
  for (const RewriteRule& rule : rules) {
    const std::string pattern = ignoreCase ? sys::AnsiLower(rule.pattern) : rule.pattern;
    response = TRY(Rewrite(text, pattern, rule.replacement, response));
  }
  return response;
}

Result<int> MatchResponseText(const TestText& text, const ItemEntry& item,
                              std::string_view response) {
  const std::string prepared = TRY(
      MatchPatternAnswer(text.rules, item.pairs, item.answerOptions.Has(AnswerOption::IgnoreCase),
                         Normalized(std::string(response), item.answerOptions)));
  for (int option = 0; option < item.optionCount(); ++option) {
    if (TRY(Accepts(text, item.answerOptions, item.options[option], prepared))) return option + 1;
  }
  return 0;
}

}  // namespace krv
