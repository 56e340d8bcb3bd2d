/*
 * Turns the run's current item into a page in the dialog. BuildItemPage goes from entering the
 * item, through reading its stored object from front to back, to laying out the answers and
 * restoring the earlier response; later steps use what earlier ones left in driver.response.
 * PresentItem wraps it so that the old page is gone first and a failure leaves none.
 * RunEntryCommand follows once the page can be shown.
 */
#include "driver/screens/item_page.h"

#include "driver/commands/startfin.h"
#include "driver/screens/comment.h"
#include "driver/screens/item_response.h"
#include "driver/screens/item_texts.h"
#include "driver/shell/driver.h"
#include "engine/run/prepitem.h"
#include "engine/run/run_clock.h"
#include "engine/store/pcode.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "render/display/display_compiler.h"
#include "render/windows/krvitem.h"

namespace krv {
namespace {

using namespace item_dialog;

// A slot gets its item only here, and may get its section only with that.
Status EnterCurrentItem(Run& run) {
  if (!run.CurrentItem()) return FailFatally(Message::InternalError);
  run.MoveTo(run.currentItem);
  run.reviewingItem = run.CurrentItem()->flags.Has(ItemFlag::Seen);
  TRY(PrepareCurrentItem(run));
  // Repeated because the slot may have gained its item and section in the call above.
  run.MoveTo(run.currentItem);

  ItemEntry& item = *run.CurrentItem();
  SectionEntry* section = run.test.SectionOf(item);
  if (!section || item.flags.Has(ItemFlag::Hidden) || item.type == ItemType::OldInformation) {
    return FailFatally(Message::InternalError);
  }
  // Zero means not started, so coming back to a section keeps its first start time.
  if (run.test.settings.perSectionMode && section->startTime == 0) section->startTime = sys::Now();
  item.flags2.Set(ItemFlag2::OnPath);
  return SetLinkedItemsMark(run.test, item, true);
}

// An incomplete item stays open outside the comment period; a complete one only if its section
// allows changes. The section is not tested for null here because EnterCurrentItem has already
// failed without one.
bool AnswerMayChange(const Run& run, const ItemEntry& item) {
  return !run.inCommentPeriod && (!item.flags.Has(ItemFlag::Complete) ||
                                  run.test.SectionOf(item)->flags.Has(SectionFlag::AllowChanges));
}

int32_t* FeedbackPosition(FeedbackPositions& positions, Property code) {
  switch (code) {
    case Property::AnyFeedback: return &positions.feedbackAny;
    case Property::CorrectFeedback: return &positions.feedbackCorrect;
    case Property::WrongFeedback: return &positions.feedbackIncorrect;
    default: return nullptr;
  }
}

Status SkipDisplay(ObjectHandle& object) {
  while (const auto code = TRY(ReadPropertyCode(object))) {
    if (*code == Property::EndDisplay) break;
    TRY(SkipPcodeValue(object, *code));
  }
  return {};
}

// Each stored position lies just past the property code, where the display's content begins. The
// first code that is no feedback display ends the search.
Status FindFeedbackDisplays(ObjectHandle& object, FeedbackPositions& positions) {
  while (const auto code = TRY(ReadPropertyCode(object))) {
    int32_t* position = FeedbackPosition(positions, *code);
    if (!position) break;
    *position = object.position();
    TRY(SkipDisplay(object));
  }
  return {};
}

Status ReadItemPage(Driver& driver, const ItemEntry& item) {
  ItemResponseState& state = driver.response;
  ObjectHandle object = TRY(driver.run.test.store->OpenObject(td::kItem, item.name));
  TRY(ReadResponseDefinition(state, object));
  state.answerMayChange = AnswerMayChange(driver.run, item);
  state.display = TRY(CompileDisplay(driver.displays(), state.displayWindow, object, Expand::No));
  return FindFeedbackDisplays(object, driver.items);
}

Result<bool> OffersPrevious(Run& run, const ReviewRange& range) {
  const TestSettings& settings = run.test.settings;
  const SectionEntry& section = *run.CurrentSection();
  const bool isFirst = run.currentItem == range.first;
  const int previous = TRY(FindNextItem(run, Direction::Back, run.deliveryState));
  if (settings.perSectionMode) {
    return section.flags.Has(SectionFlag::AllowReview) && !isFirst && previous != kNoItem &&
           run.test.items[previous].section == run.currentSection;
  }
  // Lets the first item offer Previous although no item comes before it, as long as its section
  // has an introduction to go back to. The setting allowReview is still needed for that.
  const bool leadsToIntroduction = settings.sectionDelivery && isFirst && !section.intro.empty();
  return settings.allowReview && (previous != kNoItem || leadsToIntroduction);
}

Status ChooseButtons(Run& run, const ReviewRange& range, ButtonRow& buttonRow) {
  buttonRow.Show(kPrevious, TRY(OffersPrevious(run, range)));
  buttonRow.Show(kItemReview, run.deliveryState != DeliveryState::DELIVERY_ITEMS);
  buttonRow.Show(kExhibit, !run.CurrentItem()->exhibits.empty());
  buttonRow.Show(kComment, AreItemCommentsOffered(run));
  buttonRow.LayoutButtonRow();
  return {};
}

Status LayOutAnswers(ItemResponseState& state) {
  TRY(LayoutItemDisplay(state, Layout::First));
  // The first layout finds the answer locations, so only now can their number be compared with the
  // count that ReadResponseDefinition settled on.
  if (state.displayMode != DisplayMode::HotAreaMarks && state.foundCount() != state.locationCount) {
    return FailFatally(Message::InternalError);
  }
  const bool typed = state.displayMode == DisplayMode::AnswerEdits;
  state.displayWindow.SetStyle(gui::Style::TabStop,
                               typed || state.displayMode == DisplayMode::ChoiceBoxes);
  gui::EnableInputMethod(typed);
  return {};
}

Status BuildItemPage(Driver& driver, const ReviewRange& range, ButtonRow& buttonRow) {
  Run& run = driver.run;
  ItemResponseState& state = driver.response;
  const gui::Window dialog = driver.itemDialog;
  TRY(EnterCurrentItem(run));
  const ItemEntry& item = *run.CurrentItem();
  if (const Status read = ReadItemPage(driver, item); !read) {
    // A failure already shown is passed on as it is, so that no second alert follows.
    return read.error().shown ? PassOn(read.error())
                              : FailFatally(Message::CannotReadItem, item.name);
  }
  dialog.SetText(TRY(FormatItemCaption(state, range)));
  TRY(ChooseButtons(run, range, buttonRow));
  gui::Toggle(dialog.Item(kMark)).SetChecked(item.flags.Has(ItemFlag::Marked));
  TRY(LayOutAnswers(state));
  // Comes after the layout, since the true-or-false instruction names the letters of records the
  // layout found.
  TRY(SetInstructionLine(state, dialog));
  if (run.test.settings.answerKeyMode) TRY(ShowCorrectAnswer(run, dialog));
  // The dialog drops commands until this is set.
  state.pageReady = true;
  return RestoreResponse(state);
}

}  // namespace

Status PresentItem(Driver& driver, const ReviewRange& reviewRange, ButtonRow& buttonRow) {
  FreeItemPage(driver);
  InvalidateItemDisplay(driver.response);
  const Status built = BuildItemPage(driver, reviewRange, buttonRow);
  // Comes before the result is tested, so that the interval is stopped on failure too.
  StopInterval(driver.run);
  if (built) return {};
  FreeItemPage(driver);
  return PassOn(built.error());
}

Status RunEntryCommand(Driver& driver) {
  // Keys that were typed ahead come before painting, and would pass an item that was never seen.
  driver.itemDialog.Update();
  const std::string command = driver.run.CurrentItem()->entryCommand;
  if (!command.empty() && !driver.run.inCommentPeriod) {
    TRY(RunCommand(driver, command, CommandContext::ItemEvent));
  }
  return {};
}

void FreeItemPage(Driver& driver) {
  ItemResponseState& state = driver.response;
  state.pageReady = false;
  state.boxes.clear();
  state.records.clear();
  state.display.reset();
  // Only the FeedbackPositions base is reset; other members of driver.items, such as dialogRect,
  // outlive the page.
  static_cast<FeedbackPositions&>(driver.items) = {};
}

}  // namespace krv
