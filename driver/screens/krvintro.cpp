/*
 * Shows the pages that come before a test or a section and reports how the candidate left them.
 * ShowIntroduction picks a dialog: the paged one when page names are given, otherwise the title
 * display, otherwise the default introduction. Both dialogs here share one cycle from
 * DisplayIntro: load the display that PageName gives, lay it out together with the buttons, then
 * paint it on request. A section that is timed on its own is started before its dialog opens, so
 * the late-start warning works with a section already entered.
 */
#include "driver/screens/krvintro.h"

#include <algorithm>

#include "driver/screens/default_intro.h"
#include "driver/screens/intro_dialog.h"
#include "driver/screens/krvexhib.h"
#include "driver/shell/driver.h"
#include "driver/shell/krvutils.h"
#include "driver/shell/window_layout.h"
#include "engine/run/item_path.h"
#include "engine/run/run_clock.h"
#include "engine/run/tdrlog.h"
#include "render/display/display_compiler.h"
#include "render/display/display_painter.h"
#include "resources/driver/intro_resources.h"

namespace krv {
namespace {

using namespace intro_dialog;

// Whether the candidate is entering a section that is timed and closed on its own.
bool IsEnteringSection(const Run& run) {
  return run.test.settings.perSectionMode &&
         run.deliveryState == DeliveryState::DELIVERY_SECTION_INTRO;
}

// The section is taken from the current item, if there is one; otherwise currentSection stays as
// it was. Without a valid section the start fails fatally, before any time is stamped or logged.
Status StartSection(Run& run) {
  if (const ItemEntry* item = run.CurrentItem()) run.currentSection = item->section;
  SectionEntry* section = run.CurrentSection();
  if (!section) return FailFatally(Message::InternalError);
  section->startTime = sys::Now();
  return LogItems(run, kNoItem, kNoItem);
}

// Warns when the time left, with the section's own limit ignored, is shorter than what the section
// still allows. With a limit of 30 minutes and 120 seconds used, the section allows 1680 seconds;
// if 1500 are left, the alert shows 25 minutes and 0 seconds.
void WarnOfLateStart(Run& run) {
  const SectionEntry* section = run.CurrentSection();
  if (!section || section->timeLimit == 0 || !HasTimeLimit(run)) return;
  const int32_t left = GetRemainingTime(run, 0, SectionLimit::Ignore).seconds;
  if (left >= section->timeLimit * kSecondsPerMinute - section->timeUsed) return;
  // A negative rest is shown as 0 minutes and 0 seconds.
  const int32_t shown = std::max(left, 0);
  ShowAlert(AlertIcon::Exclamation, help::kSectionStartedLate, Message::SectionStartedLate,
            shown / kSecondsPerMinute, shown % kSecondsPerMinute);
}

// An introduction that shows one of the test's displays.
class DisplayIntro : public IntroDialog {
 public:
  using IntroDialog::IntroDialog;

 protected:
  void CoverScreen() const {
    for (const int id : {kTextArea, kTitleArea, kPrompt}) dialog().Item(id).Hide();
    PlaceFullScreenWindow(dialog(), WindowFrame::Thin);
  }

  // That of PageName, in place of the one before.
  Status LoadDisplay() {
    // Dropped first, so that after a failed load Paint finds no display rather than the previous
    // page.
    display_.reset();
    DisplayContext& context = driver().displays();
    Result<ObjectHandle> object = context.store.OpenObject(td::kDisplay, PageName());
    if (!object) return FailFatally(Message::ScriptNotFound, PageName());
    display_ = TRY(CompileDisplay(context, dialog(), *object, Expand::Yes));
    return {};
  }

  // Needs a loaded display. The button row is placed before the layout pass, and the final
  // Invalidate brings the WM_PAINT that draws the result.
  Status LayOut() {
    buttons().LayoutButtonRow();
    gui::Surface surface = dialog().GetSurface();
    TRY(PaintDisplay(*display_, surface, {PaintFlag::Layout, dialog().ClientRect()}));
    dialog().Invalidate();
    return {};
  }

  const DisplayRecord& display() const { return *display_; }

 private:
  // A paint may arrive before the first load or after a failed one; there is nothing to draw then.
  Status Paint(const gui::PaintEvent& paint) override {
    if (!display_) return {};
    TRY(PaintDisplay(*display_, *paint.surface, {PaintFlag::Paint, dialog().ClientRect()}));
    return {};
  }

  std::unique_ptr<DisplayRecord> display_;
};

class TITLEDISPDIALOG : public DisplayIntro {
 public:
  using DisplayIntro::DisplayIntro;

 private:
  Status Initialize() override {
    CoverScreen();
    TRY(LoadDisplay());
    TRY(LayOut());
    dialog().Item(kStart).SetFocus();
    return {};
  }

  std::string PageName() const override { return driver().run.test.settings.titleDisplay; }
};

class INTRODISPDIALOG : public DisplayIntro {
 public:
  INTRODISPDIALOG(Driver& driver, std::span<const std::string> pages, int firstPage)
      : DisplayIntro(driver), run_(driver.run), pages_(pages), page_(firstPage) {}

 private:
  Status Initialize() override {
    // Kept before PresentPage first overwrites the button's text, since the last page needs the
    // original words again.
    startText_ = dialog().Item(kStart).Text();
    nextText_ = TRY(RequireString(Message::NextButton));
    CoverScreen();
    // Must come before PlaceDisplayWindow, which reads the loaded display.
    TRY(LoadIntroPage());
    PlaceDisplayWindow(dialog(), display());
    CenterWindow(dialog());
    TRY(PresentPage());
    if (IsEnteringSection(run_)) WarnOfLateStart(run_);
    return {};
  }

  Status OnStart() override {
    CloseAllExhibits(driver());
    if (!IsLastPage()) return TurnTo(page_ + 1);
    End(IntroResult::GoOn);
    return {};
  }

  // From the first page, going back leaves the dialog only when a section's pages are passed
  // through like items. Otherwise the command has no effect beyond closing the exhibits.
  Status OnPrevious() override {
    CloseAllExhibits(driver());
    if (page_ > 0) return TurnTo(page_ - 1);
    if (IsBetweenItems()) End(IntroResult::PreviousItem);
    return {};
  }

  std::string PageName() const override { return pages_[page_]; }

  bool IsLastPage() const { return page_ + 1 == std::ssize(pages_); }
  bool IsOfSection() const { return run_.deliveryState != DeliveryState::DELIVERY_INTRO; }
  // In whole-test delivery a section's pages are passed through like items.
  bool IsBetweenItems() const { return IsOfSection() && !run_.test.settings.perSectionMode; }

  Status TurnTo(int page) {
    page_ = page;
    TRY(LoadIntroPage());
    return PresentPage();
  }

  // The range check guards PageName, which indexes the pages unchecked. It also covers the first
  // page, which comes from the caller.
  Status LoadIntroPage() {
    if (page_ < 0 || page_ >= std::ssize(pages_)) return FailFatally(Message::InternalError);
    TRY(LoadDisplay());
    if (IsOfSection()) TRY(LogSectionIntro(run_, run_.currentSection, page_));
    return {};
  }

  // Sets buttons, label and focus for the loaded page. Between items the way back also depends on
  // whether an earlier item exists, so page 0 can still offer Previous.
  Status PresentPage() {
    bool canGoBack = page_ > 0;
    if (IsBetweenItems()) {
      buttons().Show(kExit, false);
      if (!canGoBack) {
        const int previous = TRY(FindNextItem(run_, Direction::Back, run_.deliveryState));
        canGoBack = previous != kNoItem;
      }
    }
    buttons().Show(kPrevious, canGoBack);
    const gui::Window start = dialog().Item(kStart);
    // The original label appears on the last page only if the introduction really ends there;
    // between items the candidate merely moves on, so even the last page says Next.
    start.SetText(IsLastPage() && !IsBetweenItems() ? startText_ : nextText_);
    TRY(LayOut());
    (display().firstScrollBox ? display().firstScrollBox : start).SetFocus();
    return {};
  }

  Run& run_;
  // A view of the caller's strings, which must outlive the dialog.
  std::span<const std::string> pages_;
  int page_;
  std::string startText_;
  std::string nextText_;
};

}  // namespace

IntroResult ShowIntroduction(Driver& driver, std::span<const std::string> pages, int firstPage) {
  Run& run = driver.run;
  if (!pages.empty()) {
    // A section that could not be started is reported as Leave, and its pages are not shown.
    if (IsEnteringSection(run) && !StartSection(run)) return IntroResult::Leave;
    return INTRODISPDIALOG(driver, pages, firstPage).Show();
  }
  if (!run.test.settings.titleDisplay.empty()) return TITLEDISPDIALOG(driver).Show();
  return ShowDefaultIntroduction(driver);
}

}  // namespace krv
