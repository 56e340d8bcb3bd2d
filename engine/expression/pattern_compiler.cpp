// Turns the text of a pattern into nodes.
#include <utility>

#include "engine/expression/pattern.h"

namespace krv {
namespace {

using Kind = PatternNode::Kind;
template <class T>
using Parsed = sys::Expected<T, std::string_view>;

constexpr std::string_view kMetacharacters = "^$.[()|?+*\\";

// A pattern's size is reckoned in bytes: three for each element, and the text that it holds.
constexpr size_t kElementSize = 3;
constexpr size_t kLargestPattern = 32'765;

// The message is held as a view, so it must outlive the result; the callers here pass literals.
sys::Unexpected<std::string_view> PatternError(std::string_view message) {
  return {message};
}

bool IsRepeatOperator(char c) {
  return c == '*' || c == '+' || c == '?';
}

// The nodes for a stretch of the pattern. Their distances are relative, so they can stand anywhere.
struct Fragment {
  int length() const { return static_cast<int>(nodes.size()); }
  void Append(const Fragment& other) {
    nodes.insert(nodes.end(), other.nodes.begin(), other.nodes.end());
  }
  void Enclose(PatternNode before, PatternNode after) {
    nodes.insert(nodes.begin(), std::move(before));
    nodes.push_back(std::move(after));
  }

  std::vector<PatternNode> nodes;
  bool hasWidth = false;  // cannot match the empty text
  // One node that takes one character, the only operand that Kind::Repeat can loop over.
  bool isSingleCharacter = false;
  bool startsOptional = false;  // with a '*' or '?' piece
  std::string longestLiteral;   // of those outside groups that every match contains
};

// Either `first` or, failing that, `second`.
Fragment Either(Fragment first, const Fragment& second) {
  // The matcher goes on with the node after a choice and keeps the other way in reserve, so
  // `first` is preferred. For a|b the nodes are Choice 3, a, Jump 2, b: the choice can skip to b,
  // and the jump passes over it.
  first.Enclose({Kind::Choice, first.length() + 2}, {Kind::Jump, second.length() + 1});
  first.Append(second);
  // No literal is passed on, since a match need contain only one side's text.
  return {.nodes = std::move(first.nodes),
          .hasWidth = first.hasWidth && second.hasWidth,
          .startsOptional = first.startsOptional || second.startsOptional};
}

class PatternParser {
 public:
  PatternParser(std::string_view pattern, TextRules rules) : rest_(pattern), rules_(rules) {}

  Parsed<CompiledPattern> Compile() {
    Fragment whole = TRY(ParsePatternAlternatives());
    // Parsing stops early only at a ')' that closes no group.
    if (!rest_.empty()) return PatternError("unmatched ()");
    // The size is summed up during parsing and checked once, with one more element for the whole.
    // The pattern ab comes to 12: branch 3, atom 3, text 2 + 1, and 3 here.
    if (size_ + kElementSize > kLargestPattern) return PatternError("regexp too big");
    return CompiledPattern{rules_, std::move(whole.nodes),
                           whole.startsOptional ? whole.longestLiteral : ""};
  }

 private:
  // A zero byte can stand for the end because CompilePattern cuts the pattern at the first one.
  char Peek() const { return rest_.empty() ? '\0' : rest_.front(); }

  std::string_view Take(size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  bool TakeIf(char c) {
    if (Peek() != c) return false;
    Take(1);
    return true;
  }

  Parsed<Fragment> ParsePatternAlternatives() {
    Fragment alternatives = TRY(ParsePatternBranch());
    while (TakeIf('|')) {
      const Fragment next = TRY(ParsePatternBranch());
      alternatives = Either(std::move(alternatives), next);
    }
    return alternatives;
  }

  Parsed<Fragment> ParsePatternBranch() {
    Fragment branch;
    bool isFirst = true;
    while (Peek() != '\0' && Peek() != '|' && Peek() != ')') {
      const Fragment piece = TRY(ParsePatternPiece());
      branch.Append(piece);
      branch.hasWidth = branch.hasWidth || piece.hasWidth;
      if (std::exchange(isFirst, false)) branch.startsOptional = piece.startsOptional;
      // Every piece of a branch must match, so the literal of any will do. On a tie the later one
      // wins: ab.cd gives cd.
      if (piece.longestLiteral.size() >= branch.longestLiteral.size()) {
        branch.longestLiteral = piece.longestLiteral;
      }
    }
    size_ += isFirst ? 2 * kElementSize : kElementSize;
    return branch;
  }

  Parsed<Fragment> ParsePatternPiece() {
    Fragment atom = TRY(ParsePatternAtom());
    if (!IsRepeatOperator(Peek())) return atom;
    const char repeat = Take(1).front();
    // A loop over an operand that can match nothing would go round without advancing, which the
    // matcher relies on never happening. A '?' takes its operand at most once.
    if (repeat != '?' && !atom.hasWidth) return PatternError("*+ operand could be empty");
    if (IsRepeatOperator(Peek())) return PatternError("nested *?+");

    Fragment piece{.hasWidth = repeat == '+', .startsOptional = repeat != '+'};
    if (repeat == '+' && !atom.isSingleCharacter) piece.longestLiteral = atom.longestLiteral;
    piece.nodes = Repeated(std::move(atom), repeat).nodes;
    return piece;
  }

  Fragment Repeated(Fragment atom, char repeat) {
    if (repeat == '?') {
      size_ += 3 * kElementSize;
      return Either(std::move(atom), {});
    }
    if (atom.isSingleCharacter) {
      size_ += kElementSize;
      // The matcher expects the repeated node right after this one and the rest of the pattern two
      // nodes on. The argument is 1 when at least one character is needed.
      atom.nodes.insert(atom.nodes.begin(), {Kind::Repeat, repeat == '+'});
      return atom;
    }
    size_ += 4 * kElementSize;
    // The test stands behind the body, which so runs at least once. For (ab)+ the body is nodes 0
    // to 2, the choice at 3 can leave to 5, and the jump at 4 goes back by 4 to 0. Another round
    // is tried before leaving; '*' adds a way past it all.
    atom.Append({{{Kind::Choice, 2}, {Kind::Jump, -atom.length() - 1}}});
    return repeat == '+' ? atom : Either(std::move(atom), {});
  }

  Parsed<Fragment> ParsePatternAtom() {
    if (IsRepeatOperator(Peek())) return PatternError("?+* follows nothing");
    if (TakeIf('(')) return ParseGroup();
    size_ += kElementSize;
    if (TakeIf('^')) return Fragment{{{Kind::TextStart}}};
    if (TakeIf('$')) return Fragment{{{Kind::TextEnd}}};
    if (TakeIf('.')) return SingleCharacter({Kind::AnyCharacter});
    if (TakeIf('[')) return ParseSet();
    if (!TakeIf('\\')) return Literal(TakeLiteralRun());
    if (rest_.empty()) return PatternError("trailing \\");
    return Literal(Take(1));
  }

  Parsed<Fragment> ParseGroup() {
    if (groupCount_ == kPatternGroups) return PatternError("too many ()");
    // Taken before the inside is parsed, so groups are numbered by their '('. The first is group 1
    // with bounds 2 and 3; bounds 0 and 1 belong to the whole match.
    const int startBound = 2 * static_cast<int>(groupCount_++);
    Fragment group = TRY(ParsePatternAlternatives());
    if (!TakeIf(')')) return PatternError("unmatched ()");
    size_ += 2 * kElementSize;
    group.Enclose({Kind::Capture, startBound}, {Kind::Capture, startBound + 1});
    group.longestLiteral.clear();
    return group;
  }

  Parsed<Fragment> ParseSet() {
    const Kind kind = TakeIf('^') ? Kind::ExcludedSet : Kind::Set;
    std::string members;
    std::string_view previous;
    // The first character is a member whatever it is.
    while (!rest_.empty() && (Peek() != ']' || members.empty())) {
      // A '-' is itself a member when it comes first or right before the ']', as in [-a] and [a-].
      if (!members.empty() && Peek() == '-' && rest_.size() > 1 && rest_[1] != ']') {
        const std::string_view last = Take(2).substr(1);
        members += TRY(RangeAfter(previous, last.front()));
        previous = last;
      } else {
        // A pair is taken whole, so that its second byte cannot pass for ']' or '-'.
        previous = Take(rules_.IsLeadByte(Peek()) ? 2 : 1);
        members += previous;
      }
    }
    if (!TakeIf(']')) return PatternError("unmatched []");
    size_ += members.size() + 1;
    return SingleCharacter({.kind = kind, .bytes = members});
  }

  // The bytes above `first`, up to and including `last`.
  static Parsed<std::string> RangeAfter(std::string_view first, unsigned char last) {
    unsigned char byte = first.front();
    if (first.size() > 1 || byte > last) return PatternError("invalid [] range");
    // From 'a' to 'c' this gives "bc", as `first` is a member already; from 'a' to 'a' it gives
    // nothing.
    std::string range;
    while (byte < last) range += static_cast<char>(++byte);
    return range;
  }

  // A repeat operator takes only the character before it, which is then left for the next atom.
  std::string_view TakeLiteralRun() {
    const size_t length = rules_.SpanToAnyCharDbcs(rest_, kMetacharacters);
    if (length == rest_.size() || !IsRepeatOperator(rest_[length])) return Take(length);
    // For abc* the run is abc, of which ab is taken now. The next call finds only c before the
    // operator and takes that.
    const size_t withoutLast = rules_.Prefix(rest_, length - 1).size();
    return Take(withoutLast > 0 ? withoutLast : length);
  }

  Fragment Literal(std::string_view bytes) {
    size_ += bytes.size() + 1;
    return {.nodes = {{.kind = Kind::Literal, .bytes = std::string(bytes)}},
            .hasWidth = true,
            .isSingleCharacter = bytes.size() == 1,
            .longestLiteral = std::string(bytes)};
  }

  static Fragment SingleCharacter(PatternNode node) {
    return {.nodes = {std::move(node)}, .hasWidth = true, .isSingleCharacter = true};
  }

  std::string_view rest_;
  TextRules rules_;
  size_t groupCount_ = 1;
  size_t size_ = 0;
};

}  // namespace

Parsed<CompiledPattern> CompilePattern(std::string_view pattern, TextRules rules) {
  return PatternParser(pattern.substr(0, pattern.find('\0')), rules).Compile();
}

}  // namespace krv
