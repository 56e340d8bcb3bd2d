/*
 * Clicks and keys drive exhibit windows over a running item, and the checks read back bounds,
 * titles, the front window and the count of open exhibits. The fixture gives Q1 a single exhibit
 * and Q2 a list of two, so the item on screen decides whether the Exhibit button opens a window
 * directly or a list to choose from. Tests finish changing the test file before they start the
 * driver with Begin or Launch.
 */
#include <gmock/gmock.h>

#include "driver/screens/krvexhib.h"
#include "resources/driver/side_dialogs.h"
#include "tests/driver/screens/candidate.h"

namespace krv {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

struct Exhibits : Candidate {
  Exhibits() {
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) AddExhibit(name);
    samples::ListBuilder& section = main.Section("S");
    section.Choice("Q1", "?", {"a", "b"}, "A").Set(Property::Exhibit, "A");
    section.Choice("Q2", "?", {"a", "b"}, "A").Set(Property::Exhibits, samples::List{"A", "B"});
  }

  gui::Window Open(std::string_view name) {
    // The qualified call picks Screen's own Start, which takes a callable. The result of
    // OpenExhibit is dropped because the window is read from the front afterwards, which also
    // works when the exhibit was already open.
    screen.Screen::Start([&] { (void)OpenExhibit(driver(), name); });
    return screen.Front();
  }
  size_t OpenCount() { return driver().screens.exhibits.open.size(); }
};

TEST_F(Exhibits, TileSharesTheScreenUntilTheItemIsLeft) {
  Begin();
  const gui::Rect item = driver().itemDialog.Bounds();
  screen.Click(item_dialog::kExhibit);
  ASSERT_EQ(screen.Title(), "About A");
  EXPECT_THAT(screen.Texts(), testing::UnorderedElementsAre("Close", "Tile", "Help"));
  const gui::Rect exhibit = screen.Front().Bounds();
  // What the dialog needs beside its box stays constant: if it were 500 wide with a box of 480,
  // the tiled box would be 640 - 20 = 620.
  const int besideBox = exhibit.width() - screen.Item(exhibit_dialog::kBox).Bounds().width();

  screen.Click("Tile");
  EXPECT_EQ(driver().itemDialog.Bounds(), (gui::Rect{0, 0, 640, 240}));
  EXPECT_EQ(screen.Front().Bounds(), (gui::Rect{0, 240, 640, 480}));
  EXPECT_EQ(screen.Item(exhibit_dialog::kBox).Bounds().width(), 640 - besideBox);
  screen.Click("Tile");
  EXPECT_EQ(driver().itemDialog.Bounds(), item);
  EXPECT_EQ(screen.Front().Bounds(), exhibit);

  screen.Click("Tile");
  // The item fills the upper half while tiled, so its Next can still be clicked. Leaving must also
  // give the item its old bounds back.
  screen.Click(driver().itemDialog.Item(item_dialog::kNext));
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(driver().itemDialog.Bounds(), item);
}

TEST_F(Exhibits, SeveralAreChosenCascadedAndCycled) {
  Begin();
  Answer("A");
  screen.Click(item_dialog::kExhibit);
  screen.Click("OK");
  const gui::Window first = screen.Front();
  screen.Click("Exhibit");
  screen.DoubleClick("About B");
  const gui::Window second = screen.Front();
  EXPECT_EQ(second.Text(), "About B");
  EXPECT_EQ(second.Bounds(), first.Bounds().Moved({23, 23}));
  EXPECT_THAT(screen.Texts(), Not(Contains("Tile")));

  // Control+F6 goes round in the order of opening, with the item first, and wraps from the newest
  // exhibit to the item.
  for (const gui::Window next : {driver().itemDialog, first, second}) {
    screen.Press(gui::Key::F6, gui::Modifier::Control);
    EXPECT_EQ(screen.Front(), next);
  }
  // Opening an exhibit that is already open brings its window forward, so the count stays at 2.
  EXPECT_EQ(Open("A"), first);
  EXPECT_EQ(OpenCount(), 2);
  screen.Press(gui::Key::Escape);
  EXPECT_EQ(screen.Front(), second);
  EXPECT_THAT(screen.Texts(), Contains("Tile"));
  screen.Close();
  EXPECT_EQ(screen.Front(), driver().itemDialog);
}

// The list of an item's exhibits ends with the item at 0:00, and opens none after it.
TEST_F(Exhibits, TheirListEndsWithTheItemsTime) {
  main.Set(Property::TimeLimit, 1).Set(Property::AllowReview, 0);
  Begin();
  Answer("A");
  screen.Type("b");
  screen.Click(item_dialog::kExhibit);
  ASSERT_EQ(screen.Title(), "Exhibit List");
  const gui::Window list = screen.Front();
  screen.Pass(std::chrono::seconds(60));
  ExpectAlert("There is no time remaining in your session.");
  EXPECT_FALSE(list.IsVisible());
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_THAT(screen.Title(), HasSubstr("Results for"));
}

TEST_F(Exhibits, TheLastFiveReopenWhereTheyWere) {
  Begin();
  const gui::Rect place{10, 20, 450, 300};
  // Six places are saved but five are kept, so A, the oldest, is forgotten and B is the oldest
  // that remains.
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
    Open(name).Move(place);
    screen.Click("Close");
  }
  EXPECT_NE(Open("A").Bounds(), place);
  EXPECT_EQ(Open("B").Bounds(), place);
}

TEST_F(Exhibits, ADamagedOneEndsTheTestWithItsName) {
  file.Object(td::kExhibit, "A") = samples::Stream().Set(Property::Title, "No display");
  Begin();
  screen.Click(item_dialog::kExhibit);
  EXPECT_THAT(driver().dialogs.PendingFatalText(), HasSubstr("reading the exhibit A"));
  EXPECT_EQ(OpenCount(), 0);
}

TEST_F(Exhibits, OneOfAnIntroductionTakesKeysToo) {
  main.Set(Property::IntroPages, samples::List{"Page"});
  file.Object(td::kDisplay, "Page") = samples::Display().ExhibitButton("Map", "A");
  Launch();
  const gui::Window introduction = screen.Front();
  EXPECT_EQ(Open("A").Text(), "About A");
  EXPECT_THAT(screen.Texts(), Not(Contains("Tile")));
  // X is the letter of the introduction's Exit button, yet the introduction must still be there at
  // the end.
  screen.PressAlt('X');
  screen.Press(gui::Key::Escape);
  EXPECT_EQ(OpenCount(), 0);
  EXPECT_EQ(screen.Front(), introduction);
}

}  // namespace
}  // namespace krv
