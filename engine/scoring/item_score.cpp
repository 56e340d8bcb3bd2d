/*
 * Scores one item by one of three routes. An item that is not scorable or has no response takes
 * noResponseScore, one flagged ScoredByCommands takes the score it already holds, and the rest go
 * through RawScore. RawScore settles the answer form first, then adds up option weights or
 * compares with the key. The routes end in Limit, and the weight is applied before it. GiveScore,
 * WeightedScore and ScoreItem share scoreAwaitsWeight, which says whether item.score still lacks
 * its weight.
 */
#include "engine/scoring/item_score.h"

#include <algorithm>

#include "engine/common/alert.h"
#include "engine/scoring/answer_form.h"
#include "engine/scoring/scale.h"
#include "engine/scoring/typed_answer.h"
#include "platform/system/code_page.h"

namespace krv {
namespace {

// "a;;c" answers the first and the third of three groups and leaves the second open.
constexpr char kGroupSeparator = ';';

char FirstLetter(std::string_view text) {
  return text.empty() ? '\0' : text.front();
}

// Lower case, because PrepareResponse gives the response in lower case too.
char OptionLetter(const ItemEntry& item, int option) {
  return FirstLetter(sys::AnsiLower(item.options[option]));
}

// The first of `count` options from `first` on that starts with the letter.
std::optional<int> FindOption(const ItemEntry& item, int first, int count, char letter) {
  // When two options start with the same letter, the first one wins.
  for (int option = first; option < first + count; ++option) {
    if (OptionLetter(item, option) == letter) return option;
  }
  return std::nullopt;
}

// Takes one group's answer, if it has one, and the separator after it.
std::optional<char> TakeGroupAnswer(std::string_view& rest) {
  std::optional<char> answer;
  if (!rest.empty() && rest.front() != kGroupSeparator) {
    answer = rest.front();
    rest.remove_prefix(1);
  }
  // Runs without an answer too, so that an open group uses up its place and the next letter goes
  // to the next group. Once the text is used up, the remaining groups get no answer.
  if (rest.starts_with(kGroupSeparator)) rest.remove_prefix(1);
  return answer;
}

// Folds the scores of options or groups by the item's combination mode.
class PartCombination {
 public:
  explicit PartCombination(const ItemEntry& item)
      : mode_(item.combinationMode),
        withoutParts_(mode_ == CombinationMode::Sum ? 0 : item.noResponseScore) {}

  // The first score replaces the empty value instead of being folded with 0. Otherwise the minimum
  // of 2 and 3 would come out as 0, and so would the maximum of -1 and -2.
  void CombinePartScore(float score) {
    value_ = !value_                             ? score
             : mode_ == CombinationMode::Sum     ? *value_ + score
             : mode_ == CombinationMode::Maximum ? std::max(*value_, score)
                                                 : std::min(*value_, score);
  }
  float value() const { return value_.value_or(withoutParts_); }

 private:
  // Must stay declared before withoutParts_, whose initializer reads it.
  CombinationMode mode_;
  float withoutParts_;
  std::optional<float> value_;
};

// Rewritten and in lower case, for an item that is answered with letters.
Result<std::string> PrepareResponse(TextRules rules, const ItemEntry& item) {
  // The response must be present; ScoreItem has checked that. Case matters only while the pairs
  // are matched, since the result is put in lower case either way.
  const bool ignoreCase = item.answerOptions.Has(AnswerOption::IgnoreCase);
  const std::string response = ignoreCase ? sys::AnsiLower(*item.response) : *item.response;
  return sys::AnsiLower(TRY(MatchPatternAnswer(rules, item.pairs, ignoreCase, response)));
}

// Each correct group earns an equal share of the item. With 4 options, weight 2 and 3 groups
// right, the raw score is 0.75, each of those groups records 0.5, and ScoreItem stores 1.5.
Result<float> ScoreKeyedGroups(ItemEntry& item, std::string_view response) {
  int correct = 0;
  float unanswered = 0;
  for (AnswerGroup& group : item.groups) {
    // Taken before any test of the group, so that a group without options still uses up its place
    // in the response.
    const std::optional<char> answer = TakeGroupAnswer(response);
    if (group.optionCount > 1) return FailFatally(Message::InternalError);
    group.resultScore = 0;
    if (group.optionCount == 0) continue;
    if (!answer) {
      group.resultScore = group.unansweredScore;
      unanswered += group.unansweredScore;
    } else if (*answer == OptionLetter(item, group.firstOption)) {
      group.resultScore = item.weight / item.optionCount();
      ++correct;
    }
  }
  // The test for 0 keeps an item without options from dividing 0 by 0.
  return (correct == 0 ? 0 : static_cast<float>(correct) / item.optionCount()) + unanswered;
}

// Against a key.
Result<float> ScoreResponse(ItemEntry& item, AnswerForm form, std::string_view response) {
  if (form == AnswerForm::SingleAnswer && item.flags.Has(ItemFlag::AnswerGroups)) {
    return ScoreKeyedGroups(item, response);
  }
  if (item.options.empty()) return FailFatally(Message::InternalError);
  const std::string key = sys::AnsiLower(item.options.front());
  // A set may come in any order: "ca" meets the key "ac". "acc" fails by its length, and "aa"
  // because it lacks the c.
  const bool correct =
      form == AnswerForm::SingleAnswer
          ? response == key
          : response.size() == key.size() && key.find_first_not_of(response) == std::string::npos;
  return correct ? 1.0f : 0.0f;
}

// A repeated letter counts each time: under Sum, "aab" with weights 1 for a and 2 for b gives 4,
// or 3 when repeats are dropped. Letters that match no option add nothing.
float ScoreWeightedLetters(const ItemEntry& item, std::string_view response) {
  const bool eachOnce =
      item.type == ItemType::MultipleHotArea && item.answerOptions.Has(AnswerOption::DropRepeats);
  PartCombination combination(item);
  for (int option = 0; option < item.optionCount(); ++option) {
    auto times = std::ranges::count(response, OptionLetter(item, option));
    if (eachOnce && times > 1) times = 1;
    while (times-- > 0) combination.CombinePartScore(item.weights[option]);
  }
  return combination.value();
}

// An answer that matches no option is left out of the combination, and its group records 0. If
// that holds for all groups, value() falls back to its score without parts.
float ScoreWeightedGroups(ItemEntry& item, std::string_view response) {
  PartCombination combination(item);
  for (AnswerGroup& group : item.groups) {
    const std::optional<char> answer = TakeGroupAnswer(response);
    group.resultScore = 0;
    if (!answer) {
      combination.CombinePartScore(group.unansweredScore);
      group.resultScore = group.unansweredScore;
    } else if (const auto option =
                   FindOption(item, group.firstOption, group.optionCount, *answer)) {
      combination.CombinePartScore(item.weights[*option]);
      // The combination takes the bare weight, because Weigh multiplies the total later; the
      // group's own result needs the item's weight here.
      group.resultScore = item.weights[*option] * item.weight;
    }
  }
  return combination.value();
}

// By the weights of the options chosen.
float ScoreMultiPartItem(ItemEntry& item, AnswerForm form, std::string_view response) {
  if (form == AnswerForm::SetOfLetters) return ScoreWeightedLetters(item, response);
  if (item.flags.Has(ItemFlag::AnswerGroups)) return ScoreWeightedGroups(item, response);
  const std::optional<int> option = FindOption(item, 0, item.optionCount(), FirstLetter(response));
  return option ? item.weights[*option] : item.noResponseScore;
}

// Before the item's weight.
Result<float> RawScore(const TestText& text, ItemEntry& item) {
  const AnswerForm form = TRY(CheckAnswerForm(item));
  const bool weighted = item.flags.Has(ItemFlag::WeightedComponents);
  if (form == AnswerForm::TypedText) {
    item.markCount = TRY(MatchResponseText(text, item, *item.response));
    if (!weighted) return item.markCount != 0 ? 1.0f : 0.0f;
    // The mark count is counted from 1, so a count of 2 takes weights[1], and 0 means that nothing
    // matched.
    return item.markCount != 0 ? item.weights[item.markCount - 1] : item.noMatchScore;
  }
  const std::string response = TRY(PrepareResponse(text.rules, item));
  if (weighted) return ScoreMultiPartItem(item, form, response);
  return ScoreResponse(item, form, response);
}

// Within the item's limits, which a weighted score keeps.
float Limit(const ItemEntry& item, float score) {
  // The maximum is applied last and wins if the two limits cross. A value that is not a number
  // passes both comparisons, so CheckFinite in ScoreItem still sees it.
  if (item.flags2.Has(ItemFlag2::HasMinScore)) score = std::max(score, item.minScore);
  if (item.flags2.Has(ItemFlag2::HasMaxScore)) score = std::min(score, item.maxScore);
  return score == 0 ? 0 : score;  // never "-0" in a results file
}

float Weigh(const ItemEntry& item, float raw) {
  return Limit(item, item.weight * raw);
}

}  // namespace

Result<bool> ScoreItem(const TestData& test, ItemEntry& item) {
  const bool scorable = item.flags.Has(ItemFlag::Scorable) && item.type != ItemType::Essay &&
                        item.type != ItemType::Information;
  const bool grouped = scorable && item.flags.Has(ItemFlag::AnswerGroups);
  // Three groups get ";;", which sends the item through group scoring, where each group receives
  // its own unansweredScore. The NoAnswer test below still counts such a response as unanswered.
  if (grouped && !item.response) {
    item.response.emplace(std::max(item.groupCount() - 1, 0), kGroupSeparator);
  }

  if (!scorable || !item.response) {
    item.score = Weigh(item, item.noResponseScore);
  } else if (item.flags2.Has(ItemFlag2::ScoredByCommands)) {
    // Also when the commands gave none.
    item.score = Limit(item, WeightedScore(item));
  } else {
    item.score = Weigh(item, TRY(RawScore(test.text, item)));
  }
  // Cleared only after WeightedScore has read it. A given score of 3 with weight 2 becomes 6 here,
  // and the next call finds the flag down and leaves 6 as it is.
  item.scoreAwaitsWeight = false;
  item.flags.Set(ItemFlag::NoAnswer,
                 !item.response || (grouped && item.response->find_first_not_of(kGroupSeparator) ==
                                                   std::string::npos));
  TRY(CheckFinite(item.score));
  // The score is stored in either case; the result only tells the caller whether to count it.
  return scorable && item.flags.Has(ItemFlag::Scored);
}

void GiveScore(ItemEntry& item, float score) {
  item.score = score;
  item.scoreAwaitsWeight = true;
}

float WeightedScore(const ItemEntry& item) {
  return item.scoreAwaitsWeight ? Weigh(item, item.score) : Limit(item, item.score);
}

}  // namespace krv
