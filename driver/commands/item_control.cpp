/*
 * Moves between items and changes responses for commands and outside programs. Moves are posted as
 * button presses, so these calls return before the dialog has acted on them. A response is changed
 * directly in the item, and the caller then passes that item to LogChangedItem, which decides
 * whether a log record is due now.
 */
#include "driver/commands/item_control.h"

#include <algorithm>

#include "engine/run/tdrlog.h"
#include "resources/driver/item_dialog.h"

namespace krv {
namespace {

void PressButton(const Driver& driver, int id) {
  driver.itemDialog.Post(gui::WM_COMMAND, gui::Command{.id = id});
}

// The section's own flag decides only in per-section mode with a current item that has a section.
// In other cases the setting of the whole test applies.
bool IsGoingBackAllowed(const Run& run) {
  const ItemEntry* item = run.CurrentItem();
  const SectionEntry* section = item ? run.test.SectionOf(*item) : nullptr;
  if (run.test.settings.perSectionMode && section) {
    return section->flags.Has(SectionFlag::AllowReview);
  }
  return run.test.settings.allowReview;
}

// From the end of the start-up until the test is scored.
bool AreAnswersLogged(const Driver& driver) {
  const Run& run = driver.run;
  return run.deliveryState != DeliveryState::DELIVERY_START &&
         run.restartPoint != RestartPoint::Finished && !run.inCommentPeriod && !driver.closing;
}

bool IsOnScreen(const Driver& driver, const ItemEntry& item) {
  const ItemEntry* current = driver.run.CurrentItem();
  // An item shown as a part of the current one is on the screen too.
  return driver.itemDialog && current &&
         (&item == current || std::ranges::count(current->parts, item.name) > 0);
}

}  // namespace

void PostNextItem(const Driver& driver) {
  PressButton(driver, item_dialog::kNext);
}

void PostPreviousItem(const Driver& driver) {
  if (IsGoingBackAllowed(driver.run)) PressButton(driver, item_dialog::kPrevious);
}

void PostItemReview(const Driver& driver) {
  PressButton(driver, item_dialog::kItemReview);
}

void SetItemResponseText(ItemEntry& item, std::optional<std::string_view> text) {
  if (!text) {
    item.response.reset();
    item.flags.Clear(ItemFlag::Complete);
    return;
  }
  item.response = text->substr(0, kLongestResponse);
  // A response completes an ordinary item. One scored by commands keeps its completion as it was,
  // since its score and completion are set separately.
  if (!item.flags2.Has(ItemFlag2::ScoredByCommands)) {
    item.flags.Set(ItemFlag::Complete);
    item.flags2.Set(ItemFlag2::ScoreFromOutside);
  }
}

Status LogChangedItem(Driver& driver, const ItemEntry& item) {
  Run& run = driver.run;
  if (!AreAnswersLogged(driver) || IsOnScreen(driver, item)) return {};
  // A restart resumes at the last visible item logged, which must stay the current one.
  if (!run.CurrentItem() && !item.flags.Has(ItemFlag::Hidden)) return {};
  // The index is a pointer difference, so the item must be an element of the test's own list; a
  // copy would give a meaningless number.
  return LogItems(run, static_cast<int>(&item - run.test.items.data()), run.currentItem);
}

}  // namespace krv
