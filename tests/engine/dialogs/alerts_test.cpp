/*
 * Drives alerts, help, the fatal error box and the error stack list through a test screen, with
 * keys pressed as a user would. The fixture owns a help file, the dialogs and a main window; Show
 * starts an alert and returns while it is still open, and a later key press closes it and delivers
 * the answer. Tests therefore look at the screen between Show and Press, and at the answer after
 * it. The last test needs no dialog and measures text cut to a width.
 */
#include <gmock/gmock.h>

#include "engine/dialogs/ermsg.h"
#include "engine/dialogs/fit_text.h"
#include "platform/gui/controls.h"
#include "tests/support/gui/screen.h"
#include "tests/support/sandbox.h"

namespace krv {
namespace {

using gui::Key;
using testing::Contains;
using testing::ElementsAreArray;
using testing::HasSubstr;

class Alerts : public testing::Test {
 protected:
  Alerts() {
    test::WriteFile("test.hlp",
                    "# 1 Contents\nAll.\n# 133 Time\nTime is\nup.\n# 148 Other\nMore.\n");
    dialogs_.helpFile = "test.hlp";
    dialogs_.mainWindow = gui::Window::Create({.text = "Main",
                                               .styles = gui::Style::Visible,
                                               .bounds = {0, 0, 640, 480},
                                               .procedure = [this](gui::Msg& message) {
                                                 // The pending fatal error is shown from here, so
                                                 // without this branch the test of the last fatal
                                                 // error would see no box.
                                                 if (message.id == gui::WM_DESTROY) {
                                                   dialogs_.ShowPendingFatalError();
                                                 }
                                                 return gui::Reply::Default;
                                               }});
  }
  // Ends what still runs on the screen while dialogs_ and answer_ exist, since the body runs
  // before the members are destroyed.
  ~Alerts() override { screen_.Finish(); }

  void Show(uint16_t style, HelpContext help = kNoHelp, std::string text = "Text") {
    // The arguments are captured by value because the alert outlives this call. answer_ changes
    // when the alert returns, not before.
    screen_.Start([=, this] {
      answer_ = ShowAlert(AlertStyle::FromBits(style), help, Message::PlainText, text);
    });
  }

  test::Screen screen_;
  Dialogs dialogs_;
  AlertAnswer answer_{};
};

TEST_F(Alerts, TheStyleChoosesCaptionButtonsAndWhatEnterAnswers) {
  struct Case {
    uint16_t style;
    std::string caption;
    std::vector<std::string> texts;
    AlertAnswer answer;
  };
  // The lowest hex digit of the style picks the buttons, the next one the caption and the highest
  // the button that Enter presses: 0x223 gives Yes, No and Cancel under Warning, with the third as
  // default. In 0x272 the button set 2 falls back to OK alone, and as there is no third button,
  // Enter still answers OK.
  for (const Case& c : {
           Case{0x010, "Error", {"Text", "OK"}, AlertAnswer::Ok},
           Case{0x141, "Note", {"Text", "OK", "Cancel"}, AlertAnswer::Cancel},
           Case{0x154, "Warning", {"Text", "Yes", "No"}, AlertAnswer::No},
           Case{0x223, "Warning", {"Text", "Yes", "No", "Cancel"}, AlertAnswer::Cancel},
           Case{0x272, "Note", {"Text", "OK"}, AlertAnswer::Ok},
       }) {
    Show(c.style);
    EXPECT_EQ(screen_.Title(), c.caption);
    EXPECT_THAT(screen_.Texts(), ElementsAreArray(c.texts));
    screen_.Press(Key::Enter);
    EXPECT_EQ(answer_, c.answer);
  }
}

// As Cancel would; where there is none, an OK alone takes it, and Yes and No do not.
TEST_F(Alerts, EscapeClosesAnAlertWithOkAloneOrWithCancel) {
  // Set to a value that no button gives, so that the check below proves that Escape closed the
  // alert.
  answer_ = AlertAnswer::Failed;
  Show(0x30);
  screen_.Press(Key::Escape);
  EXPECT_EQ(answer_, AlertAnswer::Ok);
  Show(0x31);
  screen_.Press(Key::Escape);
  EXPECT_EQ(answer_, AlertAnswer::Cancel);
  answer_ = AlertAnswer::Failed;
  Show(0x34);
  screen_.Press(Key::Escape);
  // Still the value set above, because Escape was ignored and the alert is open until Enter.
  EXPECT_EQ(answer_, AlertAnswer::Failed);
  EXPECT_EQ(screen_.Title(), "Warning");
  screen_.Press(Key::Enter);
  EXPECT_EQ(answer_, AlertAnswer::Yes);
}

TEST_F(Alerts, ALongTextMakesRoomForItselfAboveEvenlySpacedButtons) {
  // Grows to 252 bytes, 21 times 12, which stays within the 255 that an alert text may have.
  std::string text;
  while (text.size() < 250) text += "Many words. ";
  // The help context adds a third button, Help, beside Yes and No.
  Show(0x34, HelpContext{133}, text);
  const gui::Rect client = screen_.Front().ClientRect();
  const gui::Rect yes = screen_.Item(alert_dialog::kYes).Bounds();
  const gui::Rect no = screen_.Item(alert_dialog::kNo).Bounds();
  const gui::Rect help = screen_.Item(kHelpButton).Bounds();
  EXPECT_LT(screen_.Item(alert_dialog::kText).Bounds().bottom, yes.top);
  // The pixel of tolerance leaves room for rounding when the spare width is shared out.
  EXPECT_NEAR(no.left - yes.right, help.left - no.right, 1);
  EXPECT_NEAR(yes.left, client.right - help.right, 2);
}

TEST_F(Alerts, F1OpensTheTopicAndTheAlertGoesOnAfterwards) {
  Show(0x30, HelpContext{133});
  screen_.Press(Key::F1);
  // The topic's two lines are joined with a blank into one paragraph.
  EXPECT_THAT(screen_.Texts(), Contains("Time is up."));
  // Closes the help topic and not the alert below it, which then takes the Enter.
  screen_.Press(Key::Escape);
  screen_.Press(Key::Enter);
  EXPECT_EQ(answer_, AlertAnswer::Ok);

  dialogs_.CallHelp(HelpCommand::SetContents, HelpContext{148});
  // Index now opens topic 148, set as contents one line above, instead of topic 1 of the file.
  dialogs_.CallHelp(HelpCommand::Index);
  EXPECT_THAT(screen_.Texts(), Contains("More."));
}

TEST_F(Alerts, AFifthIsRefusedAndTheFourGoOnWorking) {
  for (int level = 1; level <= 5; ++level) Show(0x40, kNoHelp, std::to_string(level));
  // The fifth call has already returned, without waiting for a key, and left its reason on the
  // error stack.
  EXPECT_EQ(answer_, AlertAnswer::Failed);
  EXPECT_EQ(ErrorRecords().front().code, ErrorCode(Message::TooManyDialogs).value);
  // Alerts close from the top down. After each Enter the one below must be both the front window
  // and the one that dialogs_ reports as open.
  for (int level = 4; level >= 1; --level) {
    EXPECT_EQ(dialogs_.OpenAlertWindow(), screen_.Front());
    EXPECT_EQ(screen_.Text(alert_dialog::kText), std::to_string(level));
    screen_.Press(Key::Enter);
  }
  EXPECT_FALSE(dialogs_.OpenAlertWindow());
  // The main window must be usable again once the last alert has gone.
  EXPECT_TRUE(dialogs_.mainWindow.IsEnabled());
}

TEST_F(Alerts, TheLastFatalErrorIsShownOnceWhenTheMainWindowEnds) {
  FatalError(Message::InternalError);
  // Replaces the first error, which is still waiting to be shown.
  FatalError(Message::StringMissing, 49);
  screen_.Settle();
  EXPECT_EQ(screen_.Title(), "Fatal Error");
  EXPECT_THAT(screen_.Texts(), Contains(HasSubstr("Resource string 49 is missing")));
  screen_.Press(Key::Enter);
  EXPECT_NE(screen_.Title(), "Fatal Error");
}

TEST_F(Alerts, TheErrorStackCanBeListed) {
  PushErrorRecord({.code = ErrorCode(Internal::AssertData).value, .fileName = "tgutil", .line = 3});
  PushErrorRecord({.code = ErrorCode(Internal::PassedOn).value, .fileName = "krv", .line = 7});
  PushErrorRecord({.code = 10101, .fileName = "a_long_file_name", .line = 1234});
  screen_.Start([this] { EXPECT_TRUE(dialogs_.ShowErrorStackDialog()); });
  EXPECT_EQ(screen_.Title(), "EX Stack");
  const gui::ListBox list(screen_.Item(error_stack_dialog::kList));
  std::vector<std::string> rows;
  for (int row = 0; row < list.Count(); ++row) rows.push_back(list.RowText(row));
  // Unlike the log text, the list has no source and version columns. File names are cut to 12
  // characters here too.
  EXPECT_THAT(rows, testing::ElementsAre(
                        "  Assertion failures (in chronological order)",
                        "   Label     File          Line", "   ASSERT    tgutil        3",
                        "   OK        krv           7", "   10101     a_long_file_  1234"));
  screen_.Press(Key::Enter);
  EXPECT_FALSE(screen_.IsRunning());
}

TEST_F(Alerts, ATextIsCutBetweenCharactersToFitWithItsTrailer) {
  sys::SetActiveCodePage(sys::CodePage::ShiftJis);
  gui::Surface surface = gui::Surface::InMemory();
  surface.font = {.height = 19, .width = 8, .pitch = gui::FontPitch::Fixed};
  const std::string text = "ab\x82\xA0\x82\xA2z";
  // Seven bytes of 8 pixels are exactly 56, so the text fits whole. One pixel less, and the
  // trailer takes 24 of 55: the 31 left would hold three bytes, but the third is half a pair, so
  // two remain.
  EXPECT_EQ(FitTextToWidth(surface, text, 56, "..."), text);
  EXPECT_EQ(FitTextToWidth(surface, text, 55, "..."), "ab...");
  // The trailer is given whole even where it is itself too wide, 24 pixels against 10.
  EXPECT_EQ(FitTextToWidth(surface, text, 10, "..."), "...");
}

}  // namespace
}  // namespace krv
