/*
 * Words the caption, the instruction line and the answer-key line for the current item. The texts
 * start from messages chosen by the item's type, limits and lock state, are filled with numbers or
 * titles, and are held to a fixed size before they reach a window. The choices read the
 * ItemResponseState that the page's reading and layout have filled, so calling them earlier would
 * go by stale values. A string that cannot be loaded goes back to the caller as a failure.
 */
#include "driver/screens/item_texts.h"

#include "driver/shell/krvutils.h"
#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "resources/driver/item_dialog.h"

namespace krv {
namespace {

// These sizes count a terminator.
constexpr size_t kCaptionSize = 80;
constexpr size_t kLineSize = 256;
constexpr size_t kUncutCaptionSize = 2 * kLineSize;
constexpr size_t kSpareCaptionBytes = 2;

// A string and the numbers for its conversions.
struct Instruction {
  Message text;
  int first = 0;
  int second = 0;
};

Result<std::string> TitleCaption(const TestData& test, const ItemEntry& item) {
  std::string pattern = "%2";
  if (test.settings.perSectionMode) {
    // %1 stands for the section's title and %2 for the item's, so an untitled item shows its
    // section alone.
    pattern = item.title.empty() ? "%1" : TRY(RequireString(Message::SectionTitleCaption));
  }
  const TextRules& rules = test.text.rules;
  const std::string caption = FillCaptionPlaceholders(rules, kUncutCaptionSize, pattern,
                                                      {test.SectionOf(item)->title, item.title});
  // 79 bytes still fit beside the terminator. From 80 on, room is 77, and a three-byte ellipsis
  // leaves 74 for the title. The min below keeps the unsigned subtraction from wrapping when the
  // ellipsis is longer than the room.
  if (caption.size() < kCaptionSize) return caption;

  const std::string ellipsis = TRY(RequireString(Message::Ellipsis));
  const size_t room = kCaptionSize - 1 - kSpareCaptionBytes;
  return std::string(rules.Prefix(caption, room - std::min(room, ellipsis.size()))) + ellipsis;
}

// An adaptive test cannot say how many items there will be.
Message NumberCaption(const TestData& test) {
  if (test.settings.perSectionMode) {
    return test.hasAdaptiveSection ? Message::SectionItemCaption : Message::SectionItemOfCaption;
  }
  return test.hasAdaptiveSection ? Message::ItemCaption : Message::ItemOfCaption;
}

Message LockText(const ItemResponseState& state) {
  if (!state.run.inCommentPeriod) return Message::LockedInReview;
  return state.AnswersAreHidden() ? Message::HiddenInCommentPeriod : Message::LockedInCommentPeriod;
}

Instruction SelectBetween(int least, int most) {
  if (least == most) return {Message::SelectExactly, most};
  return {Message::SelectBetween, least, most};
}

Instruction SeveralChoicesInstruction(const ItemResponseState& state) {
  // With a minimum of 1 and four locations, a maximum of 4 gives SelectAll and 2 gives SelectUpTo
  // with 2. Any other minimum, 0 included, is stated with the maximum.
  if (state.minRequired != 1) return SelectBetween(state.minRequired, state.maxAllowed);
  if (state.maxAllowed == state.locationCount) return {Message::SelectAll};
  return {Message::SelectUpTo, state.maxAllowed};
}

Instruction SeveralMarksInstruction(const ItemResponseState& state) {
  const int least = state.minRequired;
  const int most = state.maxAllowed;
  if (least == 1 && most == state.locationCount) return {Message::ClickSelections};
  if (least == 1) return {Message::ClickUpTo, most};
  if (least == most) return {Message::ClickExactly, most};
  // DefaultMaxAllowed sets this value when the object names no maximum, so only the lower limit is
  // told. The test for equal limits comes first and wins.
  if (most == kDefaultMostMarks) return {Message::ClickAtLeast, least};
  return {Message::ClickBetween, least, most};
}

Instruction GroupsInstruction(const ItemResponseState& state, const ItemEntry& item) {
  if (item.minAnswers > 1) return SelectBetween(item.minAnswers, state.maxAllowed);
  // With a limit given and maxAllowed equal to the number of groups, this falls through to
  // SelectBestOfEach; with four groups and maxAllowed 2 it gives SelectUpTo with 2.
  if (item.minAnswers != 0 || item.maxAnswers != 0) {
    if (state.maxAllowed != item.groupCount()) return {Message::SelectUpTo, state.maxAllowed};
  } else if (item.answerOptions.Has(AnswerOption::DropRepeats)) {
    return {Message::SelectDistinct};
  }
  return {Message::SelectBestOfEach};
}

// Nothing for an item that needs no instruction.
std::optional<Instruction> ChooseInstruction(const ItemResponseState& state) {
  const ItemEntry& item = *state.run.CurrentItem();
  const bool byDde = item.flags.Has(ItemFlag::AnsweredByDde);
  const bool hasNothingToLock =
      state.displayMode == DisplayMode::NoInput && !state.fixedInstruction && !byDde;
  // Tested before the lock, so an information item shows no lock text unless it has an instruction
  // of its own or is answered by DDE.
  if (hasNothingToLock) return std::nullopt;
  if (!state.answerMayChange) return Instruction{LockText(state)};
  // From here on only items answered in the dialog itself remain.
  if (byDde) return std::nullopt;

  if (state.displayMode == DisplayMode::AnswerEdits) {
    if (state.locationCount < 1) return std::nullopt;
    return Instruction{state.locationCount == 1 ? Message::TypeAnswer : Message::TypeAnswers};
  }
  if (TakesSeveralChoices(state.answerType)) return SeveralChoicesInstruction(state);
  if (state.answerType == ItemType::SingleHotArea) return Instruction{Message::ClickSelection};
  if (state.answerType == ItemType::MultipleHotArea) return SeveralMarksInstruction(state);
  // The two letters come from the first two records, so both must exist; with fewer, the text
  // falls back to the general one. The casts keep a letter above 127 from turning negative.
  if (state.answerType == ItemType::TrueFalse && state.foundCount() >= 2) {
    return Instruction{state.groupedChoices ? Message::SelectEitherOfEach : Message::SelectEither,
                       static_cast<unsigned char>(state.records[0].kind),
                       static_cast<unsigned char>(state.records[1].kind)};
  }
  return state.groupedChoices ? GroupsInstruction(state, item) : Instruction{Message::SelectBest};
}

Result<std::string> InstructionText(const ItemResponseState& state) {
  // The item's own text gives way to the lock text once the answer may not change.
  if (state.fixedInstruction && state.answerMayChange) return *state.fixedInstruction;
  const std::optional<Instruction> instruction = ChooseInstruction(state);
  if (!instruction) return std::string();
  const std::string format = TRY(RequireString(instruction->text));
  return sys::Format(format, instruction->first, instruction->second);
}

Result<std::string> FormatResponseText(const ItemEntry& item) {
  std::string text = sys::Format(TRY(RequireString(Message::AnswerKeyName)), item.name);
  if (!item.flags.Has(ItemFlag::Scorable) || item.options.empty()) {
    return text + TRY(RequireString(Message::NoAnswerKey));
  }
  // Such a key is never compared with the answer.
  if (IsKeyless(item.type)) return text;
  // Options A and B with weights 1 and 0.5 give "A,1.0, B,0.5". The weights may be fewer than the
  // options, and an option without one is listed bare.
  for (size_t i = 0; i < item.options.size(); ++i) {
    text += (i == 0 ? "" : ", ") + item.options[i];
    if (i < item.weights.size()) text += sys::Format(",%3.1f", item.weights[i]);
  }
  if (item.noMatchScore != 0) text += sys::Format("; %3.1f", item.noMatchScore);
  return text;
}

// Empty for an item that goes into no running estimate.
Result<std::string> AbilityText(const TestData& test, const ItemEntry& item) {
  const SectionEntry& section = *test.SectionOf(item);
  const bool adaptive = section.kind == SectionKind::Adaptive;
  if (!adaptive &&
      !(KeepsRunningEstimate(test) && item.flags.Has(ItemFlag::Scored) && section.entered)) {
    return std::string();
  }
  const ItemParameters parameters = TRY(LoadItemParameters(test, item.name));
  const std::string format = TRY(RequireString(Message::AnswerKeyAbility));
  // An adaptive section keeps its own estimate; otherwise the test's is shown.
  return sys::Format(format, adaptive ? section.ability : test.results.ability,
                     adaptive ? section.standardError : test.results.standardError,
                     parameters.discrimination, parameters.difficulty, parameters.guessing);
}

void SetLine(const TestData& test, gui::Window label, std::string_view text) {
  label.SetText(test.text.rules.Prefix(text, kLineSize - 1));
}

}  // namespace

Result<std::string> FormatItemCaption(const ItemResponseState& state, const ReviewRange& range) {
  const TestData& test = state.run.test;
  const ItemEntry& item = *state.run.CurrentItem();
  if (state.answerType == ItemType::Information) return TitleCaption(test, item);

  const std::string pattern = TRY(RequireString(NumberCaption(test)));
  // Numbers count from the start of the range: with firstNumber 11, item 13 shows as 3.
  return FillCaptionPlaceholders(
      test.text.rules, kCaptionSize, pattern,
      {test.SectionOf(item)->title, std::to_string(item.number - range.firstNumber + 1),
       std::to_string(range.count)});
}

Status SetInstructionLine(const ItemResponseState& state, gui::Window dialog) {
  SetLine(state.run.test, dialog.Item(item_dialog::kInstruction), TRY(InstructionText(state)));
  return {};
}

Status ShowCorrectAnswer(const Run& run, gui::Window dialog) {
  const ItemEntry& item = *run.CurrentItem();
  std::string text = TRY(FormatResponseText(item));
  for (const std::string& name : item.parts) {
    const ItemEntry* part = FindItemByName(run.test, name);
    if (!part) return FailFatally(Message::InternalError);
    text += ". " + TRY(FormatResponseText(*part));
  }
  // Comes last, so it is the first to go when SetLine cuts the line at 255 bytes.
  text += TRY(AbilityText(run.test, item));
  SetLine(run.test, dialog.Item(item_dialog::kAnswerKey), text);
  return {};
}

}  // namespace krv
