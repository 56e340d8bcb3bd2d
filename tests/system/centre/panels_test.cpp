// The launcher's and the driver's windows under a window manager with a task bar: none lies under
// it, also while a window of the driver's is up above another.
#include "tests/system/centre/sample_centre.h"

namespace test {
namespace {

using namespace std::chrono_literals;

// The widest frame that the driver keeps beyond the screen's edge round a page that fills it, and
// that a dialog as tall as the screen has beyond its edge.
constexpr int kFrame = 5;

class UnderATaskBar : public SampleCentre {
 protected:
  // The smallest screen leaves the least room, so every window is pressed against the task bar.
  UnderATaskBar() : SampleCentre({640, 480}, WindowManager::IceWm) {}

  void ExpectClearOfTheTaskBar(std::string_view title) {
    const std::optional<WindowId> window = desktop.WaitForWindow(title);
    ASSERT_TRUE(window) << title;
    const gui::Rect free = desktop.WorkArea();
    const auto inside = [&] {
      const gui::Rect bounds = desktop.Bounds(*window).Grown(-kFrame, -kFrame);
      return bounds.Intersected(free) == bounds;
    };
    // It is in place once the window manager has placed it, which takes a moment at most.
    EXPECT_TRUE(WaitUntil(inside, 10s))
        << title << " reaches down to " << desktop.Bounds(*window).bottom << ", the task bar is at "
        << free.bottom;
  }
};

TEST_F(UnderATaskBar, TheCandidateSeesEveryButtonOfTheTour) {
  ASSERT_TRUE(WaitUntil([&] { return desktop.WorkArea().bottom < 480; }))
      << "IceWM has no task bar";
  Launch();
  At(kMain);
  ExpectClearOfTheTaskBar(kMain);
  desktop.Keys("Return");
  At(kIntroduction);
  ExpectClearOfTheTaskBar(kIntroduction);
  desktop.Keys("Return");
  At("Choosing: Item 1 of 4", "c Return");
  At("Choosing: Item 2 of 4", "a d Return");
  At("Choosing: Item 3 of 4", "alt+e");
  At("Ferry timetable");
  // The item's buttons stay in sight beside the exhibit.
  ExpectClearOfTheTaskBar("Choosing: Item 3 of 4");
  ExpectClearOfTheTaskBar("Ferry timetable");
  desktop.Keys("Escape");
  At("Choosing: Item 3 of 4", "b Return");
  At("Choosing: Item 4 of 4", "b");
  At("Note");
  ExpectClearOfTheTaskBar("Choosing: Item 4 of 4");
  desktop.Keys("Return");
  At("Choosing: Item 4 of 4", "b ctrl+Tab c ctrl+Tab a Return");
  At("Choosing: Item Review");
  ExpectClearOfTheTaskBar("Choosing: Item Review");
}

}  // namespace
}  // namespace test
