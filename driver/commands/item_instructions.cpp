// The instructions that read and set an item's response, score and completion.
#include <cmath>

#include "driver/commands/instructions.h"
#include "driver/commands/item_control.h"
#include "engine/model/item_lookup.h"
#include "engine/scoring/item_score.h"
#include "platform/system/ascii.h"

namespace krv {
namespace {

// No name means the current item, which there must be either way.
Result<ItemEntry*> ReadItem(CommandFrame& frame) {
  const std::string name = TRY(frame.ReadName());
  Run& run = frame.driver.run;
  ItemEntry* item = name.empty() ? run.CurrentItem() : FindItemByName(run.test, name);
  if (!item || !run.CurrentItem()) return FailFatally(Message::InternalError);
  return item;
}

// Guards the setting of score and completion: any other item ends the command fatally before its
// flags change.
Result<ItemEntry*> ReadItemScoredByCommands(CommandFrame& frame) {
  ItemEntry* item = TRY(ReadItem(frame));
  if (!item->flags2.Has(ItemFlag2::ScoredByCommands)) return FailFatally(Message::InternalError);
  return item;
}

// Called before the arguments are read, so a test event fails without touching an item.
Status RequireItemContext(const CommandFrame& frame) {
  if (frame.context == CommandContext::TestEvent) return FailFatally(Message::InternalError);
  return {};
}

// A literal arrives as a word or a real, and a 16-bit word fits a float exactly. A variable is
// read as text, so a score that came from another program as text can be used. Other kinds of
// argument are fatal.
Result<float> ReadScore(CommandFrame& frame) {
  const CommandArgument argument = TRY(frame.ReadCommandArgument());
  if (const auto* word = std::get_if<int16_t>(&argument)) return *word;
  if (const auto* real = std::get_if<float>(&argument)) return *real;
  const auto* variable = std::get_if<VariableName>(&argument);
  if (!variable) return FailFatally(Message::InternalError);
  return static_cast<float>(sys::LeadingReal(ValueToString(TRY(frame.ValueOf(*variable, 0)))));
}

Result<int32_t> ReadCompletion(CommandFrame& frame) {
  const CommandArgument argument = TRY(frame.ReadCommandArgument());
  if (const auto* word = std::get_if<int16_t>(&argument)) return *word;
  // The fraction is dropped before the parity test: 1.9 becomes 1, which completes the item.
  if (const auto* real = std::get_if<float>(&argument)) return TruncateToInteger(*real);
  const auto* variable = std::get_if<VariableName>(&argument);
  if (!variable) return FailFatally(Message::InternalError);
  return ValueToNumber(TRY(frame.ValueOf(*variable, 0)));
}

}  // namespace

Status CmdSetResponse(CommandFrame& frame) {
  TRY(RequireItemContext(frame));
  const std::string text = TRY(frame.ReadStringArgument());
  ItemEntry& item = *TRY(ReadItem(frame));
  // Empty text removes the response, and the item's completion with it.
  SetItemResponseText(item, text.empty() ? std::nullopt : std::optional<std::string_view>(text));
  return LogChangedItem(frame.driver, item);
}

Status CmdSetScore(CommandFrame& frame) {
  TRY(RequireItemContext(frame));
  // Read before the item because the score comes first among the arguments.
  const float score = TRY(ReadScore(frame));
  ItemEntry& item = *TRY(ReadItemScoredByCommands(frame));
  item.flags.Set(ItemFlag::Complete);
  item.flags2.Set({ItemFlag2::ScoreFromOutside, ItemFlag2::CommandSetScore});
  // The text may be an outside program's. Like any other that is no number, it counts as 0.
  GiveScore(item, std::isfinite(score) ? score : 0);
  return LogChangedItem(frame.driver, item);
}

// Has no context check of its own, but ReadItem still demands a current item. The score itself
// stays unchanged.
Status CmdSetComplete(CommandFrame& frame) {
  const int32_t value = TRY(ReadCompletion(frame));
  ItemEntry& item = *TRY(ReadItemScoredByCommands(frame));
  item.flags2.Set(ItemFlag2::ScoreFromOutside);
  // Compared with 0 and not with 1, because the remainder of a negative odd number is -1: -1 and 3
  // complete the item, 0 and 2 reopen it.
  item.flags.Set(ItemFlag::Complete, value % 2 != 0);
  return LogChangedItem(frame.driver, item);
}

Status CmdGetResponse(CommandFrame& frame) {
  const std::string target = TRY(frame.ReadName());
  const ItemEntry& item = *TRY(ReadItem(frame));
  // A missing response and an empty one both store empty text, so the command cannot tell them
  // apart.
  frame.Store(target, item.response.value_or(""));
  return {};
}

Status CmdGetScore(CommandFrame& frame) {
  const std::string target = TRY(frame.ReadName());
  const ItemEntry& item = *TRY(ReadItem(frame));
  // Stored as text: a score of 2.5 becomes "2.500000", which ReadScore can turn back into a
  // number.
  frame.Store(target, sys::Format("%f", item.score));
  return {};
}

}  // namespace krv
