// The drawn menus.
#include "platform/gui/application.h"
#include "tests/simulation/controls/fixture.h"

namespace halvorn {
namespace {

// A bar of two entries with their panels. The panels are declared before the bar items, whose
// constructors take them. Handlers append to one string, so it shows both what was chosen and how
// often.
struct Menus : ControlTest {
  Menus() {
    fileMenu.AddItem("&Open", "Ctrl+O", [this] { chosen += "open"; });
    newMenu = &fileMenu.AddItem("&New").CreateSubmenuPanel();
    newMenu->AddItem("Site", {}, [this] { chosen += "site"; });
    fileMenu.AddSeparator();
    fileMenu.AddItem("&Paste", {}, [this] { chosen += "paste"; }).SetEnabled(false);
    helpMenu.AddItem("About");
    form.SetContent(forms::Row(file, help).Spacing(0));
    form.Show();
  }
  Point At(std::string_view name) { return Middle(user.Find(name).screenBounds()); }
  // Open panels count as windows, so a closed menu leaves the form alone in the list. ReactAsMenu
  // must also have gone back to false, or the bar would still follow the pointer.
  bool IsClosed() { return forms::Windows().size() == 1 && !file.ReactAsMenu; }

  TVeskMenuPanel fileMenu, helpMenu;
  TVeskMenuPanel* newMenu;
  TVeskMenuItem file{"&File", fileMenu}, help{"&Help", helpMenu};
  std::string chosen;
};

TEST_F(Menus, AfterAClickTheBarFollowsThePointer) {
  // Pointing at the bar before any click must open nothing; after the click on File the same
  // movement switches menus.
  user.MoveMouse(At("Help"));
  EXPECT_TRUE(IsClosed());
  user.Click("File");
  EXPECT_EQ(fileMenu.size().height, 67);
  // Each entry spans the panel inside its two-pixel bevel, so that its selection meets the edge.
  const gui::Rect open = user.Find("Open").screenBounds();
  EXPECT_EQ(open.left - fileMenu.screenBounds().left, 2);
  EXPECT_EQ(fileMenu.screenBounds().right - open.right, 2);
  EXPECT_EQ(fileMenu.screenBounds().topLeft(), file.ToScreen({0, file.size().height}));
  user.MoveMouse(At("Help"));
  EXPECT_TRUE(helpMenu.visible());
  EXPECT_FALSE(fileMenu.visible());
}

TEST_F(Menus, EveryWayOfClosingClosesTheWholeChain) {
  // Each way starts from an open submenu. The last one chooses an item, which has to close the
  // parent panel too.
  const std::function<void()> ways[] = {[&] { user.Press(Key::Escape); },
                                        [&] { user.Click("File"); },
                                        [&] {
                                          user.Click(form, {400, 300});
                                        },
                                        [&] {
                                          user.Click(form, {300, 12});
                                        },
                                        [&] { user.Click("Site"); }};
  for (const auto& close : ways) {
    user.Click("File");
    // Paste is disabled, so this click neither runs its handler nor closes the menu; the next
    // steps need the menu still open.
    user.Click("Paste");
    user.MoveMouse(At("New"));
    ASSERT_TRUE(newMenu->visible());
    close();
    // The distance from the start of the array is the index of the way that failed, which needs
    // the loop to bind by reference.
    EXPECT_TRUE(IsClosed()) << &close - ways;
  }
  EXPECT_EQ(chosen, "site");
}

TEST_F(Menus, AnItemIsChosenByDraggingToItOrAfterAMnemonic) {
  // One press, held from the bar to the entry, chooses on release. Alt+F then opens the same menu
  // for an ordinary click, so "open" is added twice.
  user.PressMouse(At("File"));
  user.MoveMouse(At("Open"));
  user.ReleaseMouse(At("Open"));
  user.Press(gui::KeyOf('F'), gui::Modifier::Alt);
  user.Click("Open");
  EXPECT_EQ(chosen, "openopen");
}

TEST_F(Menus, PressingAnItemBringsItsFormToTheFront) {
  TWin95Form other{"Other"};
  other.SetBounds({400, 300, 700, 500});
  other.Show();
  ASSERT_EQ(forms::ActiveForm(), &other);
  user.Click(help);
  EXPECT_EQ(forms::ActiveForm(), &form);
  EXPECT_TRUE(helpMenu.visible());
}

TEST_F(Menus, AnItemMayRebuildItsOwnMenu) {
  // The handler belongs to an item below the menu it clears, and it reads its own capture after
  // Clear, so it has to stay alive until it returns. Forty characters are more than common
  // std::string implementations keep inside the object, so the caption lies on the heap. newMenu
  // is not used again after the click.
  newMenu->items()[0]->OnClick = [this, caption = std::string(40, 'x')] {
    fileMenu.Clear();
    fileMenu.AddItem(caption);
  };
  user.Click("File");
  user.Click("New");
  user.Click("Site");
  user.Click("File");
  EXPECT_TRUE(user.Sees(std::string(40, 'x')));
}

TEST_F(Menus, AContextMenuStaysOnTheScreen) {
  const gui::Size screen = gui::ScreenSize();
  // Five pixels from the corner leave no room for the panel, so it has to move left and up until
  // it touches both edges.
  fileMenu.Popup({screen.width - 5, screen.height - 5});
  EXPECT_EQ(fileMenu.screenBounds().right, screen.width);
  EXPECT_EQ(fileMenu.screenBounds().bottom, screen.height);
}

TEST_F(Menus, ButtonsOfAGroupReleaseEachOther) {
  TVeskMenuItem a, b;
  for (TVeskMenuItem* item : {&a, &b}) {
    item->ReactAsMenu = false;
    item->GroupIndex = 2;
  }
  form.SetContent(forms::Row(a, b));
  user.Click(a);
  user.Click(b);
  // A second click on the pressed button leaves it down while AllowAllUp is false. Setting it on a
  // alone then lets b come up, so the setting works for the whole group.
  user.Click(b);
  EXPECT_TRUE(b.Down && !a.Down);
  a.AllowAllUp = true;
  user.Click(b);
  EXPECT_FALSE(b.Down);
}

}  // namespace
}  // namespace halvorn
