// Matches a compiled pattern by backtracking, on a stack of its own.
//
// Whether the rest of a pattern matches depends only on the node and the position, and no loop can
// go round without taking a character. A pair of them that is reached again has therefore failed
// before, and is not tried twice. That bounds the work and changes no match.
#include <utility>

#include "engine/expression/pattern.h"

namespace krv {
namespace {

using Kind = PatternNode::Kind;

constexpr size_t kNowhere = std::string_view::npos;

class PatternMatcher {
 public:
  PatternMatcher(const CompiledPattern& pattern, std::string_view text)
      : nodes_(pattern.nodes), rules_(pattern.rules), text_(text), tried_(nodes_.size()) {}

  std::optional<PatternMatch> TryPatternAt(size_t start) {
    pending_.push_back({0, start, 0});
    while (!pending_.empty()) {
      State state = pending_.back();
      pending_.pop_back();
      captures_.resize(state.captureCount);
      if (MatchPatternNodes(state)) return MatchBetween(start, state.position);
    }
    return std::nullopt;
  }

 private:
  struct State {
    size_t node;
    size_t position;
    size_t captureCount;
  };
  struct Capture {
    int bound;
    size_t position;
  };

  bool MatchPatternNodes(State& state) {
    while (state.node < nodes_.size()) {
      if (!Step(state)) return false;
    }
    return true;
  }

  bool Step(State& state) {
    const size_t here = state.node++;
    const PatternNode& node = nodes_[here];
    switch (node.kind) {
      case Kind::TextStart: return state.position == 0;
      case Kind::TextEnd: return state.position == text_.size();
      case Kind::Literal:
        return text_.substr(std::exchange(state.position, state.position + node.bytes.size()))
            .starts_with(node.bytes);
      case Kind::AnyCharacter:
      case Kind::Set:
      case Kind::ExcludedSet: return TakeCharacter(node, state.position);
      case Kind::Choice:
        if (!IsFirstVisit(here, state.position)) return false;
        Postpone(here + node.argument, state.position);
        return true;
      case Kind::Jump: state.node = here + node.argument; return true;
      case Kind::Capture: captures_.push_back({node.argument, state.position}); return true;
      case Kind::Repeat: RepeatPatternNode(here, state.position); return false;
    }
    return false;
  }

  bool TakeCharacter(const PatternNode& node, size_t& position) const {
    if (position == text_.size()) return false;
    const size_t start = std::exchange(position, rules_.AdvanceChar(text_, position));
    if (node.kind == Kind::AnyCharacter) return true;
    const std::string_view character = text_.substr(start, position - start);
    const bool isMember = node.kind == Kind::Literal
                              ? character == node.bytes
                              : rules_.FindCharDbcs(node.bytes, character) != kNowhere;
    return isMember != (node.kind == Kind::ExcludedSet);
  }

  // Postpones the rest of the pattern at every byte of the run, so that the longest comes first.
  // Where the run meets an earlier one, all that lies beyond has been postponed already.
  void RepeatPatternNode(size_t repeat, size_t position) {
    const size_t rest = repeat + 2;
    if (nodes_[repeat].argument == 0) Postpone(rest, position);
    size_t end = position;
    while (IsFirstVisit(repeat, position) && TakeCharacter(nodes_[repeat + 1], end)) {
      while (position < end) Postpone(rest, ++position);
    }
  }

  void Postpone(size_t node, size_t position) {
    pending_.push_back({node, position, captures_.size()});
  }

  bool IsFirstVisit(size_t node, size_t position) {
    std::vector<bool>& tried = tried_[node];
    tried.resize(text_.size() + 1);
    if (tried[position]) return false;
    tried[position] = true;
    return true;
  }

  // A group inside a repeat reports its last round.
  PatternMatch MatchBetween(size_t start, size_t end) const {
    std::array<size_t, 2 * kPatternGroups> bounds;
    bounds.fill(kNowhere);
    bounds[0] = start;
    bounds[1] = end;
    for (const Capture& capture : captures_) bounds[capture.bound] = capture.position;

    PatternMatch match{.start = start, .end = end};
    for (size_t group = 0; group < kPatternGroups; ++group) {
      const size_t first = bounds[2 * group];
      if (first != kNowhere)
        match.groups[group] = text_.substr(first, bounds[2 * group + 1] - first);
    }
    return match;
  }

  const std::vector<PatternNode>& nodes_;
  TextRules rules_;
  std::string_view text_;
  std::vector<std::vector<bool>> tried_;  // by node and position
  std::vector<State> pending_;
  std::vector<Capture> captures_;
};

// Only where a character starts.
bool Contains(const TextRules& rules, std::string_view text, std::string_view part) {
  for (size_t at = 0; at < text.size(); at = rules.AdvanceChar(text, at)) {
    if (text.substr(at).starts_with(part)) return true;
  }
  return part.empty();
}

}  // namespace

std::optional<PatternMatch> ExecutePattern(const CompiledPattern& pattern, std::string_view text) {
  if (!Contains(pattern.rules, text, pattern.requiredText)) return std::nullopt;
  PatternMatcher matcher(pattern, text);
  for (size_t start = 0; start <= text.size(); start = pattern.rules.AdvanceChar(text, start)) {
    if (std::optional<PatternMatch> match = matcher.TryPatternAt(start)) return match;
  }
  return std::nullopt;
}

}  // namespace krv
