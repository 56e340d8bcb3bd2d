/*
 * Serves an outside program that talks to the driver over DDE. StartDdeServer hands the server
 * three callbacks that hold a reference to the driver: a request reads the state of the run, a
 * poke changes one item and logs it, and an execute string moves between items or runs commands.
 * Prefixes and fixed words match in either case. An empty answer or false refuses the transaction
 * and shows the candidate nothing. The server object lives in the driver's DDE state, beside the
 * client conversations, until StopDdeServer drops both.
 */
#include "driver/commands/dde.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "driver/commands/dde_client.h"
#include "driver/commands/item_control.h"
#include "driver/commands/startfin.h"
#include "engine/model/item_lookup.h"
#include "engine/scoring/item_score.h"
#include "platform/system/ascii.h"
#include "render/report/template_text.h"

namespace krv {
namespace {

using sys::EqualsNoCase;
using Answer = std::optional<std::string>;

// Applies to requests, where it covers the prefix too: a longer name is cut, not refused, so
// "response:" leaves 246 characters for the item.
constexpr size_t kLongestItemName = 255;
constexpr size_t kLongestCommandName = 32;

// Cuts the text only on a match, so a caller can try one prefix after another on the same view.
bool TakePrefix(std::string_view& text, std::string_view prefix) {
  if (!sys::StartsWithNoCase(text, prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// While one exists, nothing is shown and no error ends the driver.
class Silence : public AlertPresenter {
 public:
  AlertAnswer Present(const AlertRequest&) override { return AlertAnswer::Cancel; }
  void EndWithError(const std::string&) override {}
};

// A mistake in the template is the outside program's, and must not end the candidate's test.
Answer EvaluateText(Driver& driver, std::string_view text) {
  if (!driver.run.test.store) return std::nullopt;
  const Silence silence;
  const ErrorStackMark mark;
  const Result<std::string> expanded = ExpandTemplateText(
      driver.run, text, TemplateLayout::Raw, FieldOutputMode::Ansi, &driver.run.variables);
  // Runs after success as well as failure, so the error stack goes back to where it stood before
  // the outside text was expanded.
  mark.Restore();
  return expanded ? Answer(*expanded) : std::nullopt;
}

// An item without a response answers with empty text, while an unknown item gets no answer, so the
// asker can tell the two apart.
Answer ResponseOf(const ItemEntry* item) {
  return item ? Answer(item->response.value_or("")) : std::nullopt;
}

Answer ScoreOf(const ItemEntry* item) {
  return item ? Answer(sys::Format("%f", item->score)) : std::nullopt;
}

// Relies on the order of the enumerators: a state placed between these two counts as reviewing.
bool IsReviewing(DeliveryState state) {
  return state >= DeliveryState::DELIVERY_REVIEW && state <= DeliveryState::DELIVERY_REVIEW_MARKED;
}

// The name is a copy of the view, so a matched prefix can be cut off: "score:Q1" leaves "Q1" for
// the lookup. The bare words mean the current item. Without one, they fall through or reach a null
// item, and either way there is no answer.
Answer HandleDdeRequest(Driver& driver, std::string_view name) {
  const Run& run = driver.run;
  const ItemEntry* item = run.CurrentItem();
  if (TakePrefix(name, "evaltext:")) return EvaluateText(driver, name);
  if (TakePrefix(name, "response:")) return ResponseOf(FindItemByName(run.test, name));
  if (TakePrefix(name, "score:")) return ScoreOf(FindItemByName(run.test, name));
  if (EqualsNoCase(name, "response")) return ResponseOf(item);
  if (EqualsNoCase(name, "score")) return ScoreOf(item);
  if (EqualsNoCase(name, "topics")) return std::string(kDdeTopic);
  if (EqualsNoCase(name, "itemname") && item) return item->name;
  if (EqualsNoCase(name, "itemno") && item) return std::to_string(item->number);
  if (EqualsNoCase(name, "nrestarts")) return std::to_string(run.clock.restartCount);
  // The bool is promoted to int, so the answer is "1" or "0".
  if (EqualsNoCase(name, "review")) return std::to_string(IsReviewing(run.deliveryState));
  if (EqualsNoCase(name, "reviewingitem")) return std::to_string(run.reviewingItem);
  if (EqualsNoCase(name, "totalitems")) return std::to_string(run.test.itemNumberCounter);
  return std::nullopt;
}

// The store searches by pattern, and a name such as "*" must not pass for a command.
bool IsCommand(const TestData& test, std::string_view name) {
  if (!test.store) return false;
  const Result<std::vector<ObjectStat>> found = test.store->StatObject(td::kCommand, name);
  return found && std::ranges::count(*found, name, &ObjectStat::objectName) > 0;
}

// The three fixed words win over a stored command of the same name. Moves are posted, so true
// means that the word was understood, not that the item has changed; "itemreview" while items are
// being delivered is accepted and does nothing.
bool ExecuteGroup(Driver& driver, std::string_view name) {
  if (EqualsNoCase(name, "next")) {
    PostNextItem(driver);
  } else if (EqualsNoCase(name, "previous")) {
    PostPreviousItem(driver);
  } else if (EqualsNoCase(name, "itemreview")) {
    if (driver.run.deliveryState != DeliveryState::DELIVERY_ITEMS) PostItemReview(driver);
  } else {
    const ErrorStackMark mark;
    const bool ran = IsCommand(driver.run.test, name) &&
                     !CallFailed(RunCommand(driver, name, CommandContext::ItemWindow));
    // Takes back what a failed command left on the error stack. After a command that ran, the
    // stack stays as it is.
    if (!ran) mark.Restore();
    return ran;
  }
  return true;
}

// Takes groups such as "[next][Q1]" from left to right and stops at the first that is refused; the
// groups before it stay done. Text between groups, even a space, is refused, and an empty string
// succeeds.
bool HandleDdeExecute(Driver& driver, std::string_view groups) {
  while (!groups.empty()) {
    if (!TakePrefix(groups, "[")) return false;
    const size_t length = groups.find(']');
    // Also catches a missing "]": find then gives npos, which exceeds 32. Past this line length +
    // 1 cannot wrap to 0, which would leave the loop on the same text.
    if (length > kLongestCommandName) return false;
    if (!ExecuteGroup(driver, groups.substr(0, length))) return false;
    groups.remove_prefix(length + 1);
  }
  return true;
}

// Odd numbers complete the item and even ones reopen it: "1" sets the flag, "0" and "2" clear it.
bool PokeComplete(ItemEntry& item, std::string_view data) {
  item.flags.Set(ItemFlag::Complete, sys::LeadingInteger(FirstDdeLine(data)) % 2 != 0);
  return true;
}

bool PokeResponse(ItemEntry& item, std::string_view data) {
  // Emptiness is tested before the line is cut. No data at all removes the response, but data that
  // starts with a line end leaves an empty response.
  SetItemResponseText(item, data.empty() ? std::nullopt : std::optional(FirstDdeLine(data)));
  return true;
}

bool PokeScore(ItemEntry& item, std::string_view data) {
  std::string_view text = sys::Trim(FirstDdeLine(data));
  // from_chars takes a minus but no plus, so one plus is removed: "+2.5" gives 2.5. "+-5" keeps
  // its plus and is refused; without this test it would pass as -5.
  if (!text.starts_with("+-")) TakePrefix(text, "+");
  float score = 0;
  const std::errc error = std::from_chars(text.data(), text.data() + text.size(), score).ec;
  // from_chars also reads "inf" and "nan" without an error, so these are turned away here, before
  // the item is touched.
  if (error != std::errc{} || !std::isfinite(score)) return false;
  GiveScore(item, score);
  item.flags2.Set(ItemFlag2::ScoreFromOutside);
  item.flags.Set(ItemFlag::Complete);
  return true;
}

struct Poke {
  std::string_view prefix;  // of the item's name
  // False means that the data was refused and the item left as it was; it is then not logged.
  bool (*apply)(ItemEntry& item, std::string_view data);
};
constexpr Poke kPokes[] = {
    {"complete:", PokeComplete}, {"response:", PokeResponse}, {"score:", PokeScore}};

bool HandleDdePoke(Driver& driver, std::string_view name, std::string_view data) {
  for (const Poke& poke : kPokes) {
    if (!TakePrefix(name, poke.prefix)) continue;
    ItemEntry* item = FindItemByName(driver.run.test, name);
    // Stands before the change, so an item that may not be poked keeps its values.
    if (!item || !item->flags.Has({ItemFlag::AnsweredByDde, ItemFlag::Hidden})) return false;
    return poke.apply(*item, data) && !CallFailed(LogChangedItem(driver, *item));
  }
  return false;
}

}  // namespace

// On failure nothing is stored, so the driver is left without a server.
Status StartDdeServer(Driver& driver) {
  auto server = desktop::DdeServer::Start({
      .name = std::string(kDdeService),
      .topic = std::string(kDdeTopic),
      .request =
          [&driver](std::string_view item) {
            return HandleDdeRequest(driver, item.substr(0, kLongestItemName));
          },
      .poke = [&driver](std::string_view item,
                        std::string_view data) { return HandleDdePoke(driver, item, data); },
      .execute = [&driver](std::string_view groups) { return HandleDdeExecute(driver, groups); },
  });
  if (!server) return FailFatally(Message::DdeFailed, static_cast<int>(server.error()));
  driver.scripts.dde.server = *std::move(server);
  return {};
}

// May be called without a running server: clearing an empty list and resetting an empty holder do
// nothing.
void StopDdeServer(Driver& driver) {
  DdeDisconnectAll(driver);
  driver.scripts.dde.server.reset();
}

// The client side raises the flag while it connects and during a transaction. Answering another
// program's request does not raise it.
bool IsDdeBusy(const Driver& driver) {
  return driver.scripts.dde.busy;
}

}  // namespace krv
