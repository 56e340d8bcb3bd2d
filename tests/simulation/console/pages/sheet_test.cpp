/*
 * Checks the property sheets as a whole: which pages a node gets, how they look, how the keyboard
 * moves through them, and when edits reach the node. Most of it runs through the fixture's OnPage,
 * which sets up the shared sheet_, takes the steps while it is open and closes it with a button;
 * the node is compared afterwards. Two tests walk a table of nodes and tabs themselves, and one
 * builds a single page without the sheet. Drawing is judged from the pixels of a control's
 * picture.
 */
#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "tests/simulation/console/pages/pages_test.h"

namespace halvorn {
namespace {

using Sheets = PagesTest;

TEST_F(Sheets, EveryPageOpensOnDamagedNodesAndFitsTheScreen) {
  // Values put into the node behind the pages' backs; each page must open on them and let OK
  // through.
  web_.LogFormat = web_.ContentAfterUnit = web_.PerformanceTuning = web_.Permissions = 9;
  web_.ErrorKinds.clear();
  web_.FilterNames = {"no executable"};
  // Each node with the number of tabs its sheet must have.
  const std::pair<TConsoleNode*, size_t> sets[] = {{&computer_, 1},        {&ftp_, 5},
                                                   {&ftp_.GetChild(0), 2}, {&web_, 9},
                                                   {&web_.GetChild(0), 5}, {&web_.GetChild(1), 5},
                                                   {&web_.GetChild(2), 4}};
  for (const auto& [node, tabCount] : sets) {
    ASSERT_TRUE(SetupPropertySheet(*node, false, sheet_));
    user_.Expect(node->Name() + " Properties", [&] {
      const gui::Size size = sheet_.size();
      EXPECT_LE(size.width, 640);
      EXPECT_LE(size.height, 480);
      const StringList tabs = user_.Find<forms::TabSet>().tabs();
      EXPECT_EQ(tabs.size(), tabCount);
      for (const std::string& tab : tabs) {
        ChooseTab(tab);
        // The sheet must keep the size it opened with, whichever tab is in front.
        EXPECT_EQ(sheet_.size().width, size.width) << tab;
        EXPECT_EQ(sheet_.size().height, size.height) << tab;
      }
      user_.Click("OK");
    });
    sheet_.ShowModal();
  }
  // OK leaves a value the page did not change as it was, even this 9.
  EXPECT_EQ(web_.LogFormat, 9);
  EXPECT_EQ(web_.IPAddress, "*All Unassigned*");
  // The root has no sheet of its own, which is reported by false.
  EXPECT_FALSE(SetupPropertySheet(scenario_.root(), false, sheet_));

  // The buttons are clicked with no row chosen, then with the one filter chosen, then on the
  // emptied list; only the middle Remove may have an effect.
  OnPage(web_, "ISAPI Filters",
         Clicking({"Remove", "Move Up", "no executable", "Remove", "Remove"}));
  EXPECT_THAT(web_.FilterNames, IsEmpty());
  // ErrorKinds was emptied above, so this edit works on a list that has lost its entries. Going to
  // File and back to Default must leave error 400 with its default text.
  OnPage(
      web_, "Custom Errors",
      Opening("Edit Properties...", "Error Mapping Properties",
              InTurn({Choosing("Message Type:", "File"), Choosing("Message Type:", "Default")})));
  EXPECT_EQ(Answer(web_, "Custom Errors.0"), R"(L@400@Default@"Bad Request"@@)");
}

// Every control of the form, and inside the ones that hold others.
void Collect(forms::Control& control, std::vector<forms::Control*>& all) {
  // A control comes before the ones it holds, so the order is the same for each pass over an
  // unchanged form.
  all.push_back(&control);
  for (forms::Control* child : control.controls()) Collect(*child, all);
}

TEST_F(Sheets, NoLabelsLetterTicksOrChoosesAnything) {
  const TConsoleNode* nodes[] = {
      &computer_,       &ftp_, &ftp_.GetChild(0), &web_, &web_.GetChild(0), &web_.GetChild(1),
      &web_.GetChild(2)};
  for (const TConsoleNode* node : nodes) {
    ASSERT_TRUE(SetupPropertySheet(const_cast<TConsoleNode&>(*node), false, sheet_));
    user_.Expect(node->Name() + " Properties", [&] {
      for (const std::string& tab : user_.Find<forms::TabSet>().tabs()) {
        ChooseTab(tab);
        std::vector<forms::Control*> controls;
        Collect(*forms::ActiveForm(), controls);
        // One character for each check box and radio button, in a fixed order, so that two strings
        // differ when a choice has changed: x or o when set, a dot when not.
        const auto choices = [&] {
          std::string ticks;
          for (forms::Control* control : controls) {
            if (auto* box = dynamic_cast<forms::CheckBox*>(control))
              ticks += box->checked() ? 'x' : '.';
            if (auto* radio = dynamic_cast<forms::RadioButton*>(control))
              ticks += radio->checked() ? 'o' : '.';
          }
          return ticks;
        };
        const std::string before = choices();
        std::string letters;
        for (forms::Control* control : controls) {
          if (!dynamic_cast<forms::Label*>(control)) continue;
          const std::string caption = control->caption();
          const size_t mark = caption.find('&');
          // The letter follows the ampersand: &Name gives N. A doubled ampersand stands for the
          // character itself and one at the end has no letter, so neither counts.
          if (mark != caption.npos && mark + 1 < caption.size() && caption[mark + 1] != '&') {
            letters += caption[mark + 1];
          }
        }
        for (const char letter : letters)
          user_.Press(gui::KeyOf(sys::AsciiUpper(letter)), gui::Modifier::Alt);
        // The condition stays false, so the loop handles events for the full 200 milliseconds and
        // a late reaction to the keys still shows up in the comparison.
        gui::DispatchUntil([] { return false; }, std::chrono::milliseconds(200));
        EXPECT_EQ(choices(), before) << node->Name() << ", " << tab << ": " << letters;
      }
      user_.Click("Cancel");
    });
    sheet_.ShowModal();
  }
}

// A letter that several controls share moves the focus to the next of them in the order of the
// window, from where the focus is, and so round; it clicks, ticks and opens nothing.
TEST_F(Sheets, ASharedLetterMovesTheFocusInTurnAndChangesNothing) {
  web_.BasicAuthentication = true;
  // The third press has to come back to the first control, which shows that the turn goes round.
  // The strings are captured by copy because the steps run after this lambda has returned.
  const auto inTurn = [&](char letter, std::string first, std::string second) {
    return [=, this] {
      for (const std::string& next : {first, second, first}) {
        user_.Press(gui::KeyOf(letter), gui::Modifier::Alt);
        EXPECT_TRUE(user_.Find(next).focused()) << letter << ": " << next;
      }
    };
  };
  OnPage(ftp_, "Security Accounts", inTurn('O', "Allow Anonymous Connections", "Operators:"));
  // The letter belongs to a check box too; a click instead of a focus change would have cleared
  // it.
  EXPECT_TRUE(ftp_.AllowAnonymous);
  OnPage(web_.GetChild(0), "Virtual Directory",
         inTurn('B', "Directory browsing allowed", "Brandrel Web"));
  EXPECT_EQ(Answer(web_.GetChild(0), "Virtual Directory.Directory Browsing"), "L@0@@");
  EXPECT_EQ(Answer(web_.GetChild(0), "Virtual Directory.Brandrel Web"), "L@0@@");
  OnPage(web_, "Directory Security",
         Opening("Edit...", "Authentication Methods", inTurn('D', "Edit...", "Edit...#2")));
}

TEST_F(Sheets, OnlyThePageInFrontIsValidated) {
  OnPage(web_, "Web Site", [&] {
    // Both are refused with the same message, and since the sheet stays open after each, the loop
    // can go on with the next.
    for (const char* port : {"0", "abc"}) {
      user_.Fill("TCP Port:", port);
      user_.ExpectMessage("Please enter a positive integer.");
      user_.Click("OK");
      EXPECT_EQ(web_.TCPPort, "80");
    }
    ChooseTab("Operators");
  });
  // With Operators in front, OK does not check the port on the page behind, yet still saves it:
  // abc reaches the node.
  EXPECT_EQ(web_.TCPPort, "abc");
}

TEST_F(Sheets, TheKeyboardAloneWorksAPage) {
  OnPage(ftp_, "Messages", [&] {
    user_.Find<forms::TabSet>().SetFocus();
    // The order of the Tab key: down the fields of the page first, then on to the sheet's own
    // buttons.
    for (const char* next : {"Welcome:", "Exit:", "Maximum Connections:", "OK", "Cancel"}) {
      user_.Press(gui::Key::Tab);
      EXPECT_TRUE(user_.Find(next).focused()) << next;
    }
    // The focus is on Cancel here, so the text reaches the exit message only if Alt+X has moved
    // the focus to that field.
    user_.Press(gui::KeyOf('X'), gui::Modifier::Alt);
    user_.Type("bye");
  });
  EXPECT_EQ(ftp_.ExitMessage, "bye");
}

TEST_F(Sheets, CtrlTabTurnsThePagesAlsoFromTheButtons) {
  OnPage(ftp_, "Messages", [&] {
    const auto& tabs = user_.Find<forms::TabSet>();
    const auto shown = [&] { return tabs.tabs().at(tabs.index()); };
    for (const char* button : {"OK", "Cancel", "Apply"}) {
      user_.Find(button).SetFocus();
      user_.Press(gui::Key::Tab, gui::Modifier::Control);
      EXPECT_EQ(shown(), "Home Directory") << button;
      // The focus is put back because turning the page may have taken it from the button, and the
      // way back has to start there as well.
      user_.Find(button).SetFocus();
      user_.Press(gui::Key::Tab, {gui::Modifier::Control, gui::Modifier::Shift});
      EXPECT_EQ(shown(), "Messages") << button;
    }
    // The same keys must work from a field inside the page.
    user_.Find("Welcome:").SetFocus();
    user_.Press(gui::Key::Tab, gui::Modifier::Control);
    EXPECT_EQ(shown(), "Home Directory");
  });
}

TEST_F(Sheets, CancelKeepsWhatWasApplied) {
  OnPage(
      ftp_, "FTP Site",
      InTurn({Filling({{"TCP Port:", "22"}}), Clicking({"Apply"}), Filling({{"TCP Port:", "23"}})}),
      "Cancel");
  // Apply wrote 22 to the node; the 23 typed afterwards goes with Cancel.
  EXPECT_EQ(ftp_.TCPPort, "22");
}

TEST_F(Sheets, MasterPropertiesWaitForTheComputersOk) {
  // The inner sheet closes with OK both times, so the result depends on the button of the
  // computer's sheet alone.
  const Steps edit = InTurn(
      {Choosing("Master Properties:", "FTP Service"),
       Opening("Edit...", "FTP Service Master Properties for *Local Computer*",
               InTurn({Choosing("IP Address:", "192.0.2.10"), Filling({{"TCP Port:", "99"}})}))});
  // ChooseTab compares whole captions, so the two spaces at the end are needed.
  OnPage(computer_, "Telvarin  ", edit, "Cancel");
  EXPECT_EQ(computer_.MasterFTP.TCPPort, "");
  OnPage(computer_, "Telvarin  ", edit);
  EXPECT_EQ(computer_.MasterFTP.TCPPort, "99");
  // Saving must not hang the master under another node.
  EXPECT_EQ(computer_.MasterFTP.Parent(), nullptr);
}

TEST_F(Sheets, EveryExpiryTimeComesBackAsItWasSaved) {
  // The page is built on its own and loaded again for each time, which spares opening a sheet 1440
  // times.
  const auto page = sheet_.PageSet(web_).at(7).create();
  page->Show();
  const auto& hour = user_.Find<forms::SpinEdit>("Hour");
  const auto& minute = user_.Find<forms::SpinEdit>("Minute");
  for (int time = 0; time < 24 * 60; ++time) {
    // The time as a fraction of a day: minute 90 is (1 + 0.5) / 24 = 0.0625. Many of these
    // fractions have no exact binary form, so a page that cut them off instead of rounding could
    // show a minute too few.
    web_.ContentOn = (time / 60 + time % 60 / 60.0) / 24;
    page->LoadPage(web_);
    ASSERT_EQ(hour.value() * 60 + minute.value(), time);
  }
}

// The white between a spin edit's text and its arrows, in the row where they come closest; -1
// without text.
int Clearance(const gui::Bitmap& look) {
  constexpr int kTop = 2;  // inside the frame, where the arrows' face spans their width
  // Walks left from the right edge to the first white pixel, which leaves arrows at the leftmost
  // column of the arrows' face.
  int arrows = look.size().width - kTop;
  while (arrows > 0 && look.Pixel({arrows - 1, kTop}) != gui::kWhite) --arrows;
  int least = -1;
  for (int y = kTop; y + kTop < look.size().height; ++y) {
    int x = arrows - 1;
    while (x > 0 && look.Pixel({x, y}) == gui::kWhite) --x;
    // With the arrows from column 40 and the nearest ink at 30, the gap is 39 - 30 = 9 white
    // columns. A row without ink runs on to the frame, at or before kTop, and is left out.
    if (x > kTop && (least < 0 || arrows - 1 - x < least)) least = arrows - 1 - x;
  }
  return least;
}

TEST_F(Sheets, TheExpiryTimeAndTheMoveArrowsAreDrawnWhole) {
  OnPage(web_, "HTTP Headers", [&] {
    user_.Click("Enable Content Expiration");
    user_.Click("Expire on");
    for (const char* name : {"Hour", "Minute"}) {
      auto& spin = user_.Find<forms::SpinEdit>(name);
      spin.SetValue(23);
      const gui::Bitmap look = user_.Look(spin);
      // A picture without text gives -1 and fails here too.
      EXPECT_GE(Clearance(look), gui::Surface::InMemory().TextWidth("0"))
          << name << ": a digit's width clear of the arrows";
    }
  });
  OnPage(web_, "Documents", [&] {
    user_.Click("Default.htm");
    // The ink in the middle of each button, where its arrow is.
    const auto inks = [&](std::string_view name) {
      auto& button = user_.Find<forms::Button>(name);
      const gui::Bitmap look = user_.Look(button);
      const gui::Point middle{look.size().width / 2, look.size().height / 2};
      // A set keeps each colour once and in ascending order, so the check below can list grey
      // before white.
      std::set<std::tuple<int, int, int>> found;
      for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
          const gui::Color ink = look.Pixel(middle + gui::Point{dx, dy});
          if (ink != gui::system_color::kButtonFace) found.insert({ink.red, ink.green, ink.blue});
        }
      }
      return found;
    };
    EXPECT_FALSE(user_.CanUse("Move Up"));
    EXPECT_THAT(inks("Move Up"), ElementsAre(std::tuple(128, 128, 128), std::tuple(255, 255, 255)))
        << "cut into the face";
  });
}

TEST_F(Sheets, ControlsFollowTheNodeAndTheChoices) {
  OnPage(At(R"(Default Web Site\News)"), "Directory", [&] {
    EXPECT_FALSE(user_.CanUse("A share located on another computer"));
    EXPECT_FALSE(user_.Sees("Brandrel Web"));
    EXPECT_TRUE(user_.Sees("<News>"));
    // Taking the application away changes the label and locks its name field at once, before the
    // sheet is closed.
    user_.Click("Remove");
    EXPECT_TRUE(user_.Sees("<No Default Application>"));
    EXPECT_FALSE(user_.CanUse("Name:"));
    ChooseTab("Documents");
    EXPECT_FALSE(user_.CanUse("Remove"));
    user_.Click("Default.htm");
    EXPECT_TRUE(user_.CanUse("Remove"));
    EXPECT_FALSE(user_.CanUse("Move Up") || user_.CanUse("Move Down"));
  });
  ftp_.Permissions = 2;
  ftp_.ConnectionType = kRedirection;
  // No step is taken: opening the page and clicking OK is enough to turn permissions 2 into 1 and
  // the redirection into a local directory.
  OnPage(ftp_, "Home Directory", [] {});
  EXPECT_EQ(ftp_.Permissions, 1);
  EXPECT_EQ(ftp_.ConnectionType, kLocalDirectory);
}

}  // namespace
}  // namespace halvorn
