/*
 * Shows the results and the summary after scoring, and lets the candidate step back from the
 * summary to the results. ShowEndOfTestScreens decides from the settings which screens exist and
 * repeats them while the summary ends with Previous. Both screens share their score, comment and
 * help buttons through ScoreScreen, and handle Exit and Previous themselves. Summary pages replace
 * the results screen, and paging through them stays inside one dialog.
 */
#include "driver/screens/krvsumm.h"

#include "driver/screens/end_screen.h"
#include "driver/screens/krvexhib.h"
#include "driver/screens/results_text.h"
#include "driver/screens/section_scores_screen.h"
#include "driver/shell/window_layout.h"
#include "engine/common/resource_string.h"
#include "platform/gui/application.h"
#include "render/display/display_painter.h"
#include "render/graphs/test_score_graph.h"
#include "render/print/krvprint.h"
#include "resources/driver/result_dialogs.h"

namespace krv {
namespace {

using namespace end_screen;

// The buttons that do the same on the results and on the summary.
class ScoreScreen : public EndScreen {
 public:
  using EndScreen::EndScreen;

 protected:
  // Section scores and reprint need both the caller's consent and the matching test setting; a
  // reprint needs a print script or a print display.
  void OfferScoreButtons(bool offered) {
    const bool hasReport = !settings().printScript.empty() || !settings().printDisplay.empty();
    buttons_.Show(kSectionScores, offered && settings().showSectionScores);
    buttons_.Show(kReprint, offered && hasReport);
  }

  Status OnSharedCommand(int id) {
    switch (id) {
      case kSectionScores: return ShowSectionScores(driver_, dialog_);
      case kReprint: return Reprint();
      case kComment: return Comment(CommentContext::Summary);
      case kHelpButton: driver_.dialogs.CallHelp(help::kResults); return {};
      default: return {};
    }
  }

 private:
  // The focus is noted before the buttons are disabled, because a disabled window cannot keep it,
  // and given back after they are enabled again. The print status is returned last, so a failed
  // print also restores the buttons.
  Status Reprint() {
    const gui::Window focused = gui::FocusWindow();
    EnableSummaryButtons(false);
    const Status printed = PrintScoreReport(driver_.run, driver_.displays(), dialog_);
    EnableSummaryButtons(true);
    focused.SetFocus();
    return printed;
  }

  // Hidden buttons are left alone.
  void EnableSummaryButtons(bool enabled) const {
    for (const ButtonRowEntry& button : buttons_.entries()) {
      if (button.shown) button.window.Enable(enabled);
    }
  }
};

class ResultsScreen : public ScoreScreen {
 public:
  using ScoreScreen::ScoreScreen;

  Result<int> Show() {
    return RunDialog(results_dialog::kName, driver_.mainWindow,
                     {[this] { return InitTestResultsDialog(); },
                      [this](int id) { return TESTRESULTSDIALOG(id); }});
  }

 private:
  // Exit is the one command that ends this dialog; the rest go to the shared handler.
  Status TESTRESULTSDIALOG(int id) {
    if (id != kExit) return OnSharedCommand(id);
    gui::EndDialog(dialog_, id);
    return {};
  }

  Status InitTestResultsDialog() {
    TRY(ExpandWindowTitle(dialog_));
    TRY(ExpandWindowTitle(dialog_.Item(results_dialog::kTitle)));
    MeasureButtons({kExit, kSectionScores, kReprint, kComment, kHelpButton});
    OfferScoreButtons(true);
    // A summary display follows this screen, so the exit button reads Next. Summary pages need no
    // check here, since they suppress the results screen.
    if (!settings().summaryDisplay.empty()) {
      dialog_.Item(kExit).SetText(TRY(RequireString(Message::NextButton)));
    }
    // The window gets its final size first, because the title, the graph and the text area are
    // fitted to its client area in turn, from top to bottom.
    PlaceFullScreenWindow(dialog_, WindowFrame::Dialog);
    buttons_.LayoutButtonRow();
    const int graphBottom = TRY(PlaceGraph(PlaceTitle()));

    const gui::Window area = dialog_.Item(results_dialog::kTextArea);
    area.Move({0, graphBottom, dialog_.ClientRect().right, dialog_.ClientRect().bottom});
    return FillTextArea(area);
  }

  // Gives by how much it grew.
  int PlaceTitle() const {
    const gui::Window title = dialog_.Item(results_dialog::kTitle);
    gui::Rect bounds = title.Bounds();
    // Leaves the same margin on the right as on the left: in a client area 800 wide, a title
    // starting at 20 ends at 780. The wider label is then fitted to its text.
    bounds.right = dialog_.ClientRect().right - bounds.left;
    title.Move(bounds);
    return FitLabelToText(title);
  }

  // Gives its bottom.
  Result<int> PlaceGraph(int moveDown) {
    const gui::Window graph = dialog_.Item(results_dialog::kGraph);
    gui::Surface screen = graph.GetSurface();
    const gui::Font font = TRY(CreateGraphFont(driver_.run.test, screen));
    gui::Rect bounds = graph.Bounds().Moved({0, moveDown});
    bounds.bottom = bounds.top + TestScoreGraphHeight(screen, font);
    graph.Move(bounds);
    // Runs at later paints, after this method has returned, so the window and the font are
    // captured by value.
    const auto BARGRAPHPAINTPROC = [this, graph, font](gui::Surface& surface) {
      return DrawTestScoreGraph(driver_.run.test, surface, font, graph.ClientRect());
    };
    PaintWith(graph, BARGRAPHPAINTPROC);
    return bounds.bottom;
  }

  // The fail display serves every grade other than Pass, including an incomplete or merely taken
  // test. When the chosen display's name is empty, the standard words are painted instead.
  Status FillTextArea(gui::Window area) {
    const bool passed = driver_.run.test.results.grade == ResultGrade::Pass;
    const std::string& display = passed ? settings().passDisplay : settings().failDisplay;
    if (!display.empty()) {
      TRY(LoadSummaryDisplay(area, display));
      return ShowDisplay(kExit);
    }
    const ResultsText text = TRY(BuildResultsText(driver_.run));
    gui::Rect room = area.ClientRect();
    // The text area reaches the bottom of the window, so the button row's height is taken off
    // before the words are centred.
    room.bottom -= ButtonRowHeight();
    const auto TESTRESULTSPAINTPROC = [text, room](gui::Surface& surface) {
      PaintResultsText(surface, room, text);
      return Status();
    };
    PaintWith(area, TESTRESULTSPAINTPROC);
    return {};
  }
};

// The test's summary pages, or its one summary display.
class SummaryScreen : public ScoreScreen {
 public:
  using ScoreScreen::ScoreScreen;

  Result<int> Show() {
    return RunDialog(summary_dialog::kName, driver_.mainWindow,
                     {[this] { return InitTestSummaryDialog(); },
                      [this](int id) { return TESTSUMMARYDIALOG(id); }});
  }

 private:
  bool HasPages() const { return !settings().summaryPages.empty(); }
  // Without pages this is false, since page 0 + 1 is not below 0; a single summary display thus
  // counts as the last page.
  bool HasNextPage() const { return page_ + 1 < settings().summaryPages.size(); }

  Status InitTestSummaryDialog() {
    MeasureButtons({kExit, kSectionScores, kReprint, kPrevious, kComment, kHelpButton});
    // A single summary display does not offer the score buttons.
    OfferScoreButtons(HasPages());
    // Saved before ShowSummaryPage may replace the text with Next.
    exitLabel_ = dialog_.Item(kExit).Text();
    PlaceFullScreenWindow(dialog_, WindowFrame::Thin);
    return ShowSummaryPage(0);
  }

  // With pages, Exit turns forward until the last one, and Previous turns back or does nothing on
  // page 0. Without pages, Previous ends the dialog, and its id sends ShowEndOfTestScreens back to
  // the results.
  Status TESTSUMMARYDIALOG(int id) {
    if (id != kExit && id != kPrevious) return OnSharedCommand(id);
    CloseAllExhibits(driver_);
    if (id == kExit && HasNextPage()) return ShowSummaryPage(page_ + 1);
    if (id == kPrevious && HasPages()) return page_ > 0 ? ShowSummaryPage(page_ - 1) : Status();
    gui::EndDialog(dialog_, id);
    return {};
  }

  Status ShowSummaryPage(size_t page) {
    // Read before the load, so that the window is placed for the first page and keeps its place
    // while pages turn.
    const bool firstLoad = !display_;
    page_ = page;
    TRY(LoadSummaryDisplay(dialog_,
                           HasPages() ? settings().summaryPages[page] : settings().summaryDisplay));
    if (firstLoad) PlaceDisplayWindow(dialog_, *display_);
    // On a single summary display, Previous leads to the results and so appears only if they are
    // shown.
    buttons_.Show(kPrevious, HasPages() ? page > 0 : settings().showResults);
    dialog_.Item(kExit).SetText(HasNextPage() ? TRY(RequireString(Message::NextButton))
                                              : exitLabel_);
    buttons_.LayoutButtonRow();
    return ShowDisplay(kExit);
  }

  size_t page_ = 0;
  std::string exitLabel_;
};

}  // namespace

Status ShowEndOfTestScreens(Driver& driver) {
  gui::EnableInputMethod(false);
  const TestSettings& settings = driver.run.test.settings;
  const bool hasPages = !settings.summaryPages.empty();
  const bool hasResults = settings.showResults && !hasPages;
  const bool hasSummary = hasPages || !settings.summaryDisplay.empty();
  // The starting value ends the loop after one pass when the test asks for neither screen.
  int button = kExit;
  do {
    if (hasResults) button = TRY(ResultsScreen(driver).Show());
    // A cancelled results screen skips the summary too.
    if (hasSummary && button != gui::kIdCancel) button = TRY(SummaryScreen(driver).Show());
  } while (button == kPrevious);
  return {};
}

}  // namespace krv
