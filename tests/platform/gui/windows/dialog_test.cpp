/*
 * Drives one modal dialog with keys and clicks on a test screen, then checks what its procedure
 * was told, what RunDialog returned and which windows are left. SetUp runs the dialog inside
 * Screen::Start, which hands control back while the dialog's loop is still going, so a test body
 * plays the user. Button clicks reach Procedure as WM_COMMAND and are kept in clicks. The result
 * stays empty until RunDialog returns, so comparing it with an id also proves that the dialog has
 * ended.
 */
#include "platform/gui/dialog.h"

#include <gmock/gmock.h>

#include "platform/gui/controls.h"
#include "platform/gui/loop.h"
#include "tests/support/gui/screen.h"

namespace gui {
namespace {

using namespace sys::control;
using testing::ElementsAre;

enum { kName = 10, kMark, kSmall, kLarge, kApply };

// The order is the tab order, and a Group style opens a group that runs up to the next one: arrows
// go between kSmall and kLarge and stop short of kApply. The label stands right before the edit
// because Alt+N passes from it to the control that follows.
constexpr sys::ControlTemplate kControls[] = {
    Label("&Name:", {4, 4, 30, 10}),
    sys::control::Edit(kName, {40, 4, 80, 12}),
    CheckBox(kMark, "&Mark", {4, 20, 50, 10}),
    Radio(kSmall, "&Small", {4, 34, 50, 10}, {Style::Group, Style::TabStop}),
    Radio(kLarge, "&Large", {60, 34, 50, 10}),
    Button(kApply, "&Apply", {4, 50, 36, 14}, Style::Group),
    Button(kIdOk, "OK", {44, 50, 36, 14}, Style::DefaultButton),
    Button(kIdCancel, "Cancel", {84, 50, 36, 14}),
};
constexpr sys::DialogTemplate kLayout{
    .caption = "Options", .box = {0, 0, 124, 70}, .controls = kControls};

class DialogTest : public testing::Test {
 protected:
  Reply Procedure(Msg& message) {
    if (message.id != WM_COMMAND) return Reply::Default;
    const Command command = message.As<Command>();
    if (command.notification != Notification::Clicked) return Reply::Default;
    // Recorded first, because MessageBox below runs a loop of its own and returns only when the
    // box is gone.
    clicks.push_back(command.id);
    if (command.id == kIdOk || command.id == kIdCancel) EndDialog(message.window, command.id);
    if (command.id == kApply) MessageBox(message.window, "Applied.", "Note", StockIcon::Stop);
    return Reply::Handled;
  }
  void SetUp() override {
    screen.Start(
        [this] { result = RunDialog(kLayout, owner, [this](Msg& m) { return Procedure(m); }); });
  }

  std::vector<int> clicks;
  std::optional<int> result;
  // Declared after the records and before the owner: the dialog's procedure writes to the records
  // for as long as the screen runs it, and the owner needs the screen to be created on.
  test::Screen screen;
  Window owner = Window::Create({.styles = Style::Visible, .bounds = {0, 0, 640, 480}});
};

TEST_F(DialogTest, ItIsModalUntilEnterPressesTheDefaultButton) {
  EXPECT_EQ(screen.Front().ClientRect().size(), (Size{186, 114}));
  EXPECT_FALSE(owner.IsEnabled());
  // The point is on the owner but outside the dialog, so a disabled owner must not come to the
  // front.
  screen.ClickAt({600, 400});
  EXPECT_EQ(screen.Title(), "Options");
  screen.Type("\n");
  EXPECT_EQ(result, kIdOk);
  EXPECT_TRUE(owner.IsEnabled());
  EXPECT_EQ(ActiveWindow(), owner);
}

TEST_F(DialogTest, TabPassesOverWhatIsDisabledAndArrowsStayInTheirGroup) {
  screen.Item(kMark).Enable(false);
  // Tab goes from the edit past the disabled check box to kSmall. Down checks kLarge, and a second
  // Down wraps round to kSmall, since the group has only these two. Shift+Tab twice then leads to
  // the edit and round to Cancel, and Enter presses the focused button rather than the default
  // one.
  screen.Type("\t");
  screen.Press(Key::Down);
  EXPECT_TRUE(Toggle(screen.Item(kLarge)).IsChecked());
  screen.Press(Key::Down);
  EXPECT_FALSE(Toggle(screen.Item(kLarge)).IsChecked());
  EXPECT_THAT(clicks, ElementsAre(kLarge, kSmall));
  screen.Press(Key::Tab, Modifier::Shift);
  screen.Press(Key::Tab, Modifier::Shift);
  screen.Type("\n");
  EXPECT_EQ(result, kIdCancel);
}

TEST_F(DialogTest, MnemonicsNeedAltOnlyInAnEdit) {
  screen.Type("ml");
  screen.PressAlt('M');
  EXPECT_TRUE(Toggle(screen.Item(kMark)).IsChecked());
  // Alt+M moved the focus to the check box, so the space toggles it a second time and a bare "l"
  // now works as a mnemonic.
  screen.Type(" l");
  EXPECT_THAT(clicks, ElementsAre(kMark, kMark, kLarge));
  EXPECT_EQ(screen.Text(kName), "ml");
  screen.PressAlt('N');
  // The old "ml" is replaced and not extended, because reaching the edit by its mnemonic selects
  // its text.
  screen.Type("Ann");
  EXPECT_EQ(screen.Text(kName), "Ann");
}

TEST_F(DialogTest, AltReachesAButtonInsideAControlOnlyWhenTheDialogLeavesTheKeyFree) {
  std::vector<int> pageClicks;
  const Window page = Window::Create({.styles = {Style::Child, Style::Visible},
                                      .bounds = {0, 80, 180, 30},
                                      .parent = screen.Front(),
                                      .procedure = [&](Msg& message) {
                                        if (message.id != WM_COMMAND) return Reply::Default;
                                        pageClicks.push_back(message.As<Command>().id);
                                        return Reply::Handled;
                                      }});
  for (const auto& [id, text] : {std::pair{20, "&Tools"}, std::pair{21, "&Small too"}}) {
    Window::Create({.className = sys::kButtonClass,
                    .text = text,
                    .styles = {Style::Child, Style::Visible},
                    .bounds = {0, 0, 60, 20},
                    .parent = page,
                    .controlId = id});
  }
  // No control of the dialog itself claims T, so the page's button gets it; S belongs to kSmall,
  // which wins over "&Small too". A bare "t" does not reach into the page, nor does Alt+T once the
  // page is hidden.
  screen.PressAlt('T');
  screen.PressAlt('S');
  screen.Type("t");
  page.Hide();
  screen.PressAlt('T');
  EXPECT_THAT(pageClicks, ElementsAre(20));
  EXPECT_THAT(clicks, ElementsAre(kSmall));
}

TEST_F(DialogTest, KeysTypedAheadFollowTheWindowsAsTheyComeAndGo) {
  screen.Start([&] {
    screen.Type("a");
    screen.PressAlt('A');
    // Enter is queued before the box exists, yet closes the box instead of pressing OK in the
    // dialog; "b" then lands in the edit again.
    screen.Type("\nb");
  });
  EXPECT_THAT(clicks, ElementsAre(kApply));
  EXPECT_EQ(screen.Text(kName), "ab");
}

TEST_F(DialogTest, ADisabledDefaultButtonAndAFilteredKeyDoNothing) {
  screen.Item(kIdOk).Enable(false);
  screen.Type("\n");
  screen.Click("OK");
  {
    const Hook filter(Hook::Kind::MessageFilter, [](const Msg& m) { return m.id == WM_KEYDOWN; });
    screen.Press(Key::Escape);
  }
  EXPECT_THAT(clicks, ElementsAre());
  screen.Close();
  EXPECT_EQ(result, kIdCancel);
}

TEST_F(DialogTest, ItCanBeDestroyedBeneathTheBoxThatItsButtonOpened) {
  screen.Click("Apply");
  EXPECT_THAT(screen.Texts(), ElementsAre("Applied.", "OK"));
  // Procedure is still waiting inside MessageBox when its window goes. Both loops have to unwind,
  // and RunDialog reports kIdCancel though nobody chose it.
  owner.Destroy();
  screen.Settle();
  EXPECT_EQ(result, kIdCancel);
  EXPECT_THAT(TopLevelWindows(), ElementsAre());
}

TEST_F(DialogTest, AMessageBoxOutlastsAQueuedQuit) {
  screen.Start([] {
    PostQuitMessage(1);
    MessageBox({}, "Cannot continue.", "Fatal Error");
  });
  EXPECT_EQ(screen.Title(), "Fatal Error");
  // One key closes the box only. The quit is still pending and ends the dialog beneath.
  screen.Press(Key::Escape);
  EXPECT_EQ(result, kIdCancel);
}

TEST_F(DialogTest, OneWithAControlOfNoKnownClassIsNotMade) {
  constexpr sys::ControlTemplate kUnknown[] = {Custom("nothing", 1, {}, {})};
  EXPECT_EQ(RunDialog({.controls = kUnknown}, {}, nullptr), std::nullopt);
  // The two are the owner and the fixture's dialog: no half-built third window may remain.
  EXPECT_EQ(TopLevelWindows().size(), 2u);
}

}  // namespace
}  // namespace gui
