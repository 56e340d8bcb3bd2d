/*
 * Shows the section scores in one of two ways, chosen by whether the settings name a display for
 * them. A named display hides the standard controls and sizes the window; otherwise a score graph
 * is painted into the table control and scrolled by whole rows. Scroll bar messages and keys both
 * end in Scroll, which changes topRow_ and has the table repainted from it.
 */
#include "driver/screens/section_scores_screen.h"

#include "driver/screens/end_screen.h"
#include "driver/shell/window_layout.h"
#include "platform/gui/application.h"
#include "render/display/display_painter.h"
#include "render/graphs/score_graph.h"
#include "resources/driver/result_dialogs.h"

namespace krv {
namespace {

using namespace section_scores_dialog;
using gui::ScrollAction;

constexpr int kSpareAroundDisplay = 2;

// Gives the keyboard the same actions as the scroll bar; for other keys the result is empty and
// nothing scrolls.
std::optional<ScrollAction> ScrollActionOf(gui::Key key) {
  switch (key) {
    case gui::Key::Up: return ScrollAction::LineBack;
    case gui::Key::Down: return ScrollAction::LineForward;
    case gui::Key::PageUp: return ScrollAction::PageBack;
    case gui::Key::PageDown: return ScrollAction::PageForward;
    case gui::Key::Home: return ScrollAction::Start;
    case gui::Key::End: return ScrollAction::End;
    default: return {};
  }
}

class SectionScoresScreen : public EndScreen {
 public:
  using EndScreen::EndScreen;

  Result<int> Show(gui::Window owner) {
    return RunDialog(
        kName, owner,
        {[this] { return Initialize(); }, [this](int id) { return SECTIONSCORESDIALOG(id); }});
  }

 private:
  // The buttons are measured first and laid out last, because either way of showing the scores may
  // change the dialog or its controls in between.
  Status Initialize() {
    TRY(ExpandWindowTitle(dialog_));
    MeasureButtons({kOk, end_screen::kComment, kHelpButton});
    CenterWindow(dialog_);
    TRY(settings().sectionScoresDisplay.empty() ? InitSectionScoresDialog()
                                                : LoadSectionScoresDisplay());
    buttons_.LayoutButtonRow();
    return {};
  }

  Status SECTIONSCORESDIALOG(int id) {
    switch (id) {
      case kOk:
      // Closing the window counts as an ordinary ending, like OK.
      case gui::kIdCancel: gui::EndDialog(dialog_, id); return {};
      case end_screen::kComment: return Comment(CommentContext::SectionScores);
      case kHelpButton: driver_.dialogs.CallHelp(help::kSectionScores); return {};
      default: return {};
    }
  }

  // The test's own display.

  Status LoadSectionScoresDisplay() {
    for (const int id : {kTitle, kTable, kScrollBar}) dialog_.Item(id).Hide();
    TRY(LoadSummaryDisplay(dialog_, settings().sectionScoresDisplay));
    // Only a display that leaves the window size alone has the dialog grown to fit it; any other
    // sizing is left to the display's own placement.
    if (display_->windowSizing == WindowSizing::Unchanged) {
      TRY(GrowToDisplay());
    } else {
      PlaceDisplayWindow(dialog_, *display_);
    }
    return ShowDisplay(kOk);
  }

  // A pass with the Layout flag yields the extent of the display, which is then compared with the
  // area it has now.
  Status GrowToDisplay() {
    const gui::Rect area = DisplayArea();
    gui::Surface surface = dialog_.GetSurface();
    const gui::Rect extent =
        TRY(PaintDisplay(*display_, surface, {.flags = PaintFlag::Layout, .layout = area})).extent;
    const auto grown = [](int size, int missing, int most) {
      // A dialog 400 wide whose display ends 30 beyond the area becomes 400 + 30 + 2 = 432, but no
      // wider than the screen. A display that fits leaves the size as it is; the dialog never
      // shrinks.
      return missing > 0 ? std::min(size + missing + kSpareAroundDisplay, most) : size;
    };
    const gui::Size size = dialog_.Bounds().size();
    const gui::Size screen = gui::ScreenSize();
    CenterWindow(dialog_, {grown(size.width, extent.right - area.right, screen.width),
                           grown(size.height, extent.bottom - area.bottom, screen.height)});
    return {};
  }

  // The standard table.

  Status InitSectionScoresDialog() {
    table_ = dialog_.Item(kTable);
    scrollBar_ = dialog_.Item(kScrollBar);
    TRY(ExpandWindowTitle(dialog_.Item(kTitle)));
    // The title may need more lines than the template gives it. The table and the bar then start
    // lower and lose the same height, so their bottom edges stay above the buttons. This has to
    // come before the visible rows are counted.
    const int growth = FitLabelToText(dialog_.Item(kTitle));
    for (const gui::Window control : {table_, scrollBar_}) {
      MoveControlBy(dialog_, control, {0, growth}, {0, -growth});
    }

    gui::Surface surface = table_.GetSurface();
    graph_ = TRY(ScoreGraph::BuildSectionScoreGraph(driver_.run.test, surface, Framed::No));
    // At least one row, so that a very low table still scrolls by something.
    visibleRows_ = std::max(1, table_.ClientRect().height() / graph_->rowPitch());
    // The 1 is for the heading. Twelve sections make 13 rows; with 8 visible, the last top row is
    // 5. When everything fits it is 0, and no scroll bar is offered.
    lastTopRow_ = std::max(0, static_cast<int>(graph_->rows().size()) + 1 - visibleRows_);
    // Attached once graph_ is built, as the paint procedure dereferences it.
    PaintWith(table_, [this](gui::Surface& paper) { return SECSCORESPAINTPROC(paper); });
    lastTopRow_ > 0 ? OfferScrollBar() : RemoveScrollBar();
    return {};
  }

  void OfferScrollBar() {
    scrollBar_.SetScrollRange(gui::Axis::Vertical, 0, lastTopRow_, visibleRows_);
    scrollBar_.Subclass([this](gui::Msg& message) { return ScrollProcedure(message); });
    // The bar needs the focus for the keys to reach ScrollProcedure.
    scrollBar_.SetFocus();
  }

  void RemoveScrollBar() const {
    scrollBar_.Hide();
    scrollBar_.Enable(false);
    // The table takes over the width of the hidden bar. The focus goes to OK, as there is nothing
    // to scroll.
    MoveControlBy(dialog_, table_, {}, {scrollBar_.Bounds().width(), 0});
    dialog_.Item(kOk).SetFocus();
  }

  Status SECSCORESPAINTPROC(gui::Surface& surface) const {
    const auto saved = surface.Save();
    const gui::Rect client = table_.ClientRect();
    // Cuts off a partial row at the bottom: 205 pixels at a pitch of 25 show 8 rows and leave 5
    // pixels unpainted. The clip is set before the origin moves, so it is in the table's own
    // coordinates.
    surface.IntersectClip(gui::Rect{0, 0, client.right, visibleRows_ * graph_->rowPitch()});
    // With top row 3 and a pitch of 25, the drawing shifts up by 75.
    surface.mapping.windowOrigin.y = topRow_ * graph_->rowPitch();
    graph_->DrawScoreGraph(surface, client);
    return {};
  }

  gui::Reply ScrollProcedure(gui::Msg& message) {
    switch (message.id) {
      // Without this the dialog would keep the arrow keys for moving the focus between controls.
      case gui::WM_GETDLGCODE: message.As<gui::WantedKeys>().Set(gui::WantedKey::Arrows); break;
      case gui::WM_VSCROLL: Scroll(message.As<gui::ScrollEvent>()); break;
      case gui::WM_KEYDOWN:
        if (const auto action = ScrollActionOf(message.As<gui::KeyEvent>().key)) Scroll({*action});
        break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  }

  void Scroll(const gui::ScrollEvent& event) {
    // TopRowAfter may give a row out of range, and this is where it is brought back. Paging
    // forward by 8 from row 3, with 5 as the last top row, asks for 11 and gets 5.
    topRow_ = std::clamp(TopRowAfter(event), 0, lastTopRow_);
    scrollBar_.SetScrollPosition(gui::Axis::Vertical, topRow_);
    table_.Invalidate();
  }

  int TopRowAfter(const gui::ScrollEvent& event) const {
    switch (event.action) {
      case ScrollAction::LineBack: return topRow_ - 1;
      case ScrollAction::LineForward: return topRow_ + 1;
      case ScrollAction::PageBack: return topRow_ - visibleRows_;
      case ScrollAction::PageForward: return topRow_ + visibleRows_;
      case ScrollAction::ThumbPosition: return event.thumb;
      case ScrollAction::Start: return 0;
      case ScrollAction::End: return lastTopRow_;
    }
    return topRow_;
  }

  gui::Window table_;
  gui::Window scrollBar_;
  std::optional<ScoreGraph> graph_;
  // The heading is row 0.
  int visibleRows_ = 1;
  // Stays between 0 and lastTopRow_.
  int topRow_ = 0;
  int lastTopRow_ = 0;
};

}  // namespace

Status ShowSectionScores(Driver& driver, gui::Window owner) {
  // The button that closed the screen does not matter to the caller; only a failure is passed on.
  TRY(SectionScoresScreen(driver).Show(owner));
  return {};
}

}  // namespace krv
