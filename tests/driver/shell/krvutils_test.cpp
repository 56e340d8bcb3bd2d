// The routines that the driver's screens and commands share.
#include "driver/shell/krvutils.h"

#include <gtest/gtest.h>

#include "driver/shell/window_layout.h"
#include "platform/system/path.h"
#include "resources/driver/driver_resources.h"
#include "tests/support/alerts.h"
#include "tests/support/gui/screen.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

TEST(Captions, TakeTheirTextsAndKeepCharactersWhole) {
  const TextRules plain;
  EXPECT_EQ(FillCaptionPlaceholders(plain, 80, "Item %2 of %1", {"10", "3"}), "Item 3 of 10");
  // A doubled percent sign gives one, "%x" keeps only its letter, "%9" has no text and vanishes,
  // and the lone sign at the end is dropped.
  EXPECT_EQ(FillCaptionPlaceholders(plain, 80, "100%% %x%9%", {"a"}), "100% x");
  // The size includes the terminator: of "Item 3 of 10" only seven characters fit into 8.
  EXPECT_EQ(FillCaptionPlaceholders(plain, 8, "Item %1 of %2", {"3", "10"}), "Item 3 ");
  // Four bytes are free for text. After "a" and one two-byte character a single byte remains, too
  // little for the second character, which is left out whole.
  EXPECT_EQ(FillCaptionPlaceholders(TextRules(CharsetId::ShiftJis), 5, "a%1", {"\x82\xa0\x82\xa2"}),
            "a\x82\xa0");
}

TEST(CopyFile, CopiesAndNeverEmptiesItsSource) {
  test::WriteFile("a.txt", "contents");
  EXPECT_TRUE(CopyFile("a.txt", "b.txt"));
  // The target is the source under another spelling. Opening it for writing would empty it before
  // it was read, so the copy must notice this and still succeed.
  EXPECT_TRUE(CopyFile("a.txt", ".\\A.TXT"));
  EXPECT_EQ(test::ReadFile("a.txt"), "contents");
  EXPECT_EQ(test::ReadFile("b.txt"), "contents");
}

TEST(CopyFile, TellsWhichFileIsAtFault) {
  test::RecordedAlerts alerts;
  // The alert texts come from the driver's resources.
  sys::SetResources(sys::ResourceModule(DriverResources()));
  test::WriteFile("a.txt", "contents");

  EXPECT_FALSE(CopyFile("none.txt", "a.txt"));
  EXPECT_EQ(alerts.texts.back(), "Cannot open file none.txt for copying");
  EXPECT_FALSE(CopyFile("a.txt", "none\\b.txt"));
  EXPECT_EQ(alerts.texts.back(), "Cannot create file none\\b.txt for copying");
  EXPECT_EQ(ErrorStackDepth(), 0);
}

TEST(ChangeDirectory, TakesADriveAloneForItsRoot) {
  EXPECT_FALSE(ChangeDirectory("nowhere"));
  ASSERT_TRUE(ChangeDirectory("c:"));
  EXPECT_EQ(sys::CurrentDirectory(), sys::DriveFolder('C'));
}

TEST(FullScreenWindows, TakeThePageAtTheCentreOfALargeScreen) {
  const test::Screen screen({1024, 768});
  const gui::OwnedWindow window = gui::Window::Create({.styles = gui::Style::Border});
  PlaceFullScreenWindow(window, WindowFrame::Thin);
  // The page of 640 by 480 gets a border of one pixel on each side, giving 642 by 482. Centred,
  // that leaves (1024 - 642) / 2 = 191 and (768 - 482) / 2 = 143.
  EXPECT_EQ(window.Bounds(), gui::Rect::At({191, 143}, {642, 482}));
}

}  // namespace
}  // namespace krv
