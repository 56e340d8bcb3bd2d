// The drawn window frame and the message box.
#include "platform/gui/application.h"
#include "simulation/controls/message_box.h"
#include "tests/simulation/controls/fixture.h"

namespace halvorn {
namespace {

using Part = TWin95Form::Part;
using forms::ModalResult;
using forms::WindowState;
using testing::ElementsAre;
using Window = ControlTest;

// PartRect is in the form's own coordinates while the mouse calls take screen points.
Point At(TWin95Form& form, Part part) {
  return form.ToScreen(Middle(form.PartRect(part)));
}

TEST_F(Window, MovesByItsCaptionAndSizesByItsEdges) {
  form.Show();
  user.Drag({300, 112}, {330, 152});
  EXPECT_EQ(form.screenBounds(), (gui::Rect{130, 140, 630, 490}));
  // Pulling the lower right corner by 20 and -20 changes only the right and bottom edges.
  user.Drag({628, 488}, {648, 468});
  EXPECT_EQ(form.screenBounds(), (gui::Rect{130, 140, 650, 470}));
  // The left edge is pulled far past the right one. The width stops at 91 and the right edge stays
  // at 650, so the form is not pushed along.
  user.Drag({131, 300}, {790, 300});
  EXPECT_EQ(form.screenBounds(), (gui::Rect{650 - 91, 140, 650, 470}));
}

TEST_F(Window, TellsTheUsersCloseFromTheProgramsOwn) {
  std::vector<bool> external;
  form.OnQueryClose = [&](bool externalCall, bool& canClose) {
    external.push_back(externalCall);
    // Refuses the user's attempts and allows the program's, so one handler both records who asked
    // and keeps the form open for the next attempt.
    canClose = externalCall;
  };
  form.Show();
  // A press on the button that is released elsewhere is no close, so the handler must not have
  // been asked.
  user.Drag(At(form, Part::Close), {300, 300});
  EXPECT_TRUE(external.empty());
  user.Click(form, Middle(form.PartRect(Part::Close)));
  user.Press(Key::Space, gui::Modifier::Alt);
  EXPECT_FALSE(user.CanUse("Restore"));
  user.Click("Close");
  user.Press(Key::F4, gui::Modifier::Alt);
  EXPECT_TRUE(form.visible());
  form.Close();
  EXPECT_FALSE(form.visible());
  // The button, the system menu and Alt+F4 each report false; only the call to Close reports true.
  EXPECT_THAT(external, ElementsAre(false, false, false, true));
}

TEST_F(Window, ASecondClickOnTheSystemBoxLeavesItsMenuClosed) {
  form.Show();
  // The second click closes the menu and must not open it again at once. The third leaves it open
  // for the click on Minimize below.
  for (const bool open : {true, false, true}) {
    user.Click(form, Middle(form.PartRect(Part::SystemBox)));
    EXPECT_EQ(user.Sees("Next"), open);
  }
  form.HideMainOnMinimize = true;
  user.Click("Minimize");
  EXPECT_TRUE(forms::Windows().empty());
}

TEST_F(Window, AMenuThatOpensUnderThePointerWaitsForAChoice) {
  const gui::Size screen = gui::ScreenSize();
  // The form sits on the bottom edge of the screen, so its menu has no room below and opens over
  // the pointer. The click that opened it must not choose the item that comes to lie there.
  form.SetBounds({100, screen.height - 60, 600, screen.height});
  form.Show();
  user.Click(form, Middle(form.PartRect(Part::SystemBox)));
  EXPECT_TRUE(form.visible());
  EXPECT_TRUE(user.Sees("Next"));
  user.Click("Close");
  EXPECT_FALSE(form.visible());
}

// Remembers only the latest message: any other than WM_SHOWMDIBUTTONS sets hasButtons back to
// false.
struct Frame : TWin95Form {
  void Perform(gui::MessageId message) override { hasButtons = message == WM_SHOWMDIBUTTONS; }
  bool hasButtons = false;
};

TEST_F(Window, AChildLendsItsCaptionToTheFrameWhileMaximized) {
  Frame frame;
  forms::MdiClient client;
  frame.SetContent(forms::AtLeast({600, 400}, client));
  frame.Show();
  auto& first = client.Open<TWin95Form>("First", forms::BorderStyle::Sizeable);
  // A Ref turns null when its form is destroyed, which is what the test checks after the click on
  // Close; a plain reference could not be asked.
  const forms::Ref second = &client.Open<TWin95Form>("Second", forms::BorderStyle::Sizeable);
  const gui::Rect normal = first.bounds();

  user.DoubleClick(first, Middle(first.PartRect(Part::Caption)));
  EXPECT_EQ(client.active(), &first);
  EXPECT_EQ(first.size(), client.clientSize());
  EXPECT_TRUE(frame.hasButtons && first.CaptionHeight() == 0);

  // Minimizing straight from the maximized state takes the buttons off the frame and places the
  // child at the bottom of the client area. The same caption button then restores the bounds it
  // had before it was maximized.
  first.SysMinimizeClick();
  EXPECT_FALSE(frame.hasButtons);
  EXPECT_EQ(first.bounds().bottom, client.clientSize().height);
  user.Click(first, Middle(first.PartRect(Part::Minimize)));
  EXPECT_EQ(first.bounds(), normal);

  user.Click(*second, Middle(second->PartRect(Part::Close)));
  EXPECT_EQ(second, nullptr);
  EXPECT_THAT(client.children(), ElementsAre(&first));
}

// A minimized window comes back by its Maximize item or by the button in its caption.
TEST_F(Window, ItsSystemMenuOffersRestoreOnlyWhenMaximized) {
  Frame frame;
  forms::MdiClient client;
  frame.SetContent(forms::AtLeast({600, 400}, client));
  frame.Show();
  auto& child = client.Open<TWin95Form>("Child", forms::BorderStyle::Sizeable);
  struct Case {
    WindowState state;
    bool restore;
  };
  for (const auto [state, restore] :
       {Case{WindowState::Normal, false}, Case{WindowState::Minimized, false},
        Case{WindowState::Maximized, true}}) {
    child.SetWindowState(state);
    ASSERT_TRUE(child.ShowSysMenu());
    EXPECT_EQ(user.CanUse("Restore"), restore) << static_cast<int>(state);
    EXPECT_TRUE(user.CanUse("Maximize")) << static_cast<int>(state);
    // Closes the menu, so the next state is judged by a menu of its own.
    user.Press(Key::Escape);
  }
}

TEST_F(Window, AMessageBoxTakesEscOnlyForOkOrCancel) {
  using enum forms::MessageType;
  // The answers are registered first, since the call that shows the box returns only once it is
  // closed. Escape does nothing to a Yes/No box: it is still active afterwards, and Alt+N answers
  // it.
  user.Expect("Corlith", [&] {
    user.Press(Key::Escape);
    EXPECT_EQ(forms::ActiveForm()->clientSize(), (gui::Size{192, 87}));
    user.Press(gui::KeyOf('N'), gui::Modifier::Alt);
  });
  EXPECT_EQ(Win95MessageBox("Sure?", "Corlith", Confirmation, forms::kYesNo), ModalResult::No);

  user.Expect("Corlith", [&] { user.Press(Key::Escape); });
  EXPECT_EQ(Win95MessageBox("Done", "Corlith", Custom), ModalResult::Ok);

  user.Expect("Corlith", [&] {
    auto& box = user.Find<TWin95Form>();
    user.Click(box, Middle(box.PartRect(Part::Close)));
  });
  // The caption's close button gives Cancel even though the box offers only Yes and No.
  EXPECT_EQ(Win95MessageBox("Sure?", "Corlith", Warning, forms::kYesNo), ModalResult::Cancel);
}

}  // namespace
}  // namespace halvorn
