// The regular expressions of typed answers and rewrite rules. Matching is exact as to case, and
// takes time in proportion to the pattern's length times the text's, whatever the text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/common/chkchar.h"
#include "platform/system/expected.h"

namespace krv {

// The whole match and nine parenthesised groups.
inline constexpr size_t kPatternGroups = 10;

struct PatternNode {
  enum class Kind {
    TextStart,
    TextEnd,
    AnyCharacter,
    Set,
    ExcludedSet,
    Literal,
    Choice,   // goes on with the next node and, should that fail, `argument` nodes further
    Jump,     // goes on `argument` nodes further
    Capture,  // records a bound: `argument` is twice the group's number, plus 1 for its end
    Repeat,   // takes the next node as often as it can, at least `argument` times
  };

  Kind kind;
  int argument = 0;
  std::string bytes;  // of a literal or a set
};

// Made by CompilePattern; it may be kept and used for any number of texts.
struct CompiledPattern {
  TextRules rules;
  std::vector<PatternNode> nodes;
  std::string requiredText;  // every match contains it
};

struct PatternMatch {
  // Views into the text: the whole match, then each group that took part in it.
  std::array<std::optional<std::string_view>, kPatternGroups> groups;
  // Where the whole match lies in the text.
  size_t start = 0;
  size_t end = 0;
};

// Fails with a constant English text that says what is wrong, for Message::BadPattern.
sys::Expected<CompiledPattern, std::string_view> CompilePattern(std::string_view pattern,
                                                                TextRules rules = {});
// The leftmost match, preferring earlier alternatives and longer repeats.
std::optional<PatternMatch> ExecutePattern(const CompiledPattern& pattern, std::string_view text);

}  // namespace krv
