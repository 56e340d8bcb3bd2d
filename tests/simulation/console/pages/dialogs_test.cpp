/*
 * Opens the console's dialogs, from a property sheet or directly, works them as a user would and
 * checks what they leave in the nodes and lists behind them. A test first registers the steps for
 * a window, through user_.Expect or the fixture's OnPage and InDialog, and then makes the click or
 * call that opens it; the steps run while that window is open. Dialogs inside dialogs nest the
 * same way. The closing checks read the model once the outermost window is gone.
 */
#include "simulation/console/dialogs/about_box.h"
#include "simulation/console/dialogs/connect_dialog.h"
#include "simulation/console/dialogs/file_types.h"
#include "simulation/console/dialogs/name_server.h"
#include "simulation/console/dialogs/user_pickers.h"
#include "tests/simulation/console/pages/pages_test.h"

namespace halvorn {
namespace {

using Dialogs = PagesTest;

// The first row of the list is the site's own port, the rest are extra identities. With 80 removed
// and 81 and 82 added, 81 becomes the site's TCP port and IdentityPorts holds 82 alone.
TEST_F(Dialogs, TheFirstIdentityIsTheSitesOwn) {
  web_.SSLPort = "443";
  OnPage(web_, "Web Site", [&] {
    InDialog("Advanced...", "Advanced Multiple Web Site Configuration", [&] {
      EXPECT_FALSE(user_.CanUse("OK"));
      user_.Click("80");
      user_.Click("Remove");
      EXPECT_FALSE(user_.CanUse("OK") || user_.CanUse("Remove"));
      for (const std::string port : {"81", "82"}) {
        InDialog("Add", "Advanced Web Site Identification", [&] {
          // The refusal has to be expected before the click that raises it. The dialog stays open
          // after it, so the address and port can still be filled in.
          user_.ExpectMessage("A port has not been specified.");
          user_.Click("OK");
          user_.Choose("IP Address:", "192.0.2.10");
          user_.Fill("TCP Port:", port);
        });
      }
      // The suffix #2 takes the second control of that name, here the Add of the SSL list.
      InDialog("Add#2", "Advanced Web Site SSL Identification",
               InTurn({Choosing("IP Address:", "192.0.2.10"), Filling({{"SSL Port:", "444"}})}));
    });
    EXPECT_EQ(TextOf("TCP Port:"), "81");
    EXPECT_EQ(TextOf("SSL Port:"), "444");
    user_.Choose("IP Address:", "(All Unassigned)");
    EXPECT_EQ(TextOf("SSL Port:"), "443");
  });
  EXPECT_THAT(web_.IdentityPorts, ElementsAre("82"));
  EXPECT_THAT(web_.SSLIdentityAddresses, ElementsAre("(All Unassigned)", "192.0.2.10"));
}

// SSL identities stored without addresses: the one added takes the first row, and the rows below
// it still open to a double click.
TEST_F(Dialogs, AnIdentityAddedFillsAnEmptyFirstRow) {
  web_.SSLIdentityAddresses = {"", ""};
  web_.SSLIdentityPorts = {"444", "445"};
  web_.SSLPort.clear();
  OnPage(web_, "Web Site", [&] {
    user_.Expect("Advanced Multiple Web Site Configuration", [&] {
      InDialog("Add#2", "Advanced Web Site SSL Identification",
               InTurn({Choosing("IP Address:", "192.0.2.10"), Filling({{"SSL Port:", "446"}})}));
      // Opened by a double click and closed with Enter, so InDialog, which clicks an opener and a
      // button, does not fit.
      user_.Expect("Advanced Web Site SSL Identification", [&] {
        EXPECT_EQ(TextOf("SSL Port:"), "445");
        user_.Press(gui::Key::Enter);
      });
      user_.DoubleClick("445");
      user_.Click("OK");
    });
    user_.Click("Advanced...");
  });
  // The new identity replaces the row of 444 instead of adding a third; the row of 445 gets the
  // unassigned address in place of its empty one.
  EXPECT_THAT(web_.SSLIdentityAddresses, ElementsAre("192.0.2.10", "(All Unassigned)"));
  EXPECT_THAT(web_.SSLIdentityPorts, ElementsAre("446", "445"));
}

TEST_F(Dialogs, FileTypesStaySortedAndUnique) {
  StringList extensions = {".b", ".d"};
  // One type fewer than there are extensions, so .d starts without a type.
  StringList types = {"b"};
  const auto enter = [&](const char* opener, const char* extension, const char* type,
                         const char* replace = nullptr) {
    user_.Expect(
        "File Type",
        InTurn({Filling({{"Associated Extension:", extension}, {"Content Type (MIME):", type}}),
                Clicking({"OK"})}));
    // A null replace means that no question may come up; otherwise it names the button that
    // answers it. Dialog and question must both be registered before the opener is clicked.
    if (replace) user_.ExpectMessage(LoadString(Text::ConfirmReplaceFileType), replace);
    user_.Click(opener);
  };
  user_.Expect("File Types", [&] {
    enter("New Type...", ".e", "e");
    enter("New Type...", ".A", "a");
    // Extensions match without regard to case: .D asks about the existing .d, and Yes changes its
    // type while the spelling stays .d.
    enter("New Type...", ".D", "d", "Yes");
    enter("New Type...", ".e", "refused", "No");
    user_.Click(".A  a");
    enter("Edit...", ".c", "c");
    EXPECT_THAT(extensions, ElementsAre(".b", ".c", ".d", ".e"));
    // Renaming .c to an extension already in the list merges the two: the row of .c goes, .e takes
    // the new type and becomes the chosen row.
    enter("Edit...", ".E", "merged", "Yes");
    EXPECT_EQ(user_.Find<forms::ListBox>().text(), ".e  merged");
    user_.Click(".b  b");
    user_.ExpectMessage(LoadString(Text::ConfirmRemoveFileType), "Yes");
    user_.Click("Remove");
    // Cancel does not bring back what was changed: the lists handed to the form keep the edits and
    // the removal.
    user_.Click("Cancel");
  });
  TFileTypesFrm(extensions, types).Run();
  EXPECT_THAT(extensions, ElementsAre(".d", ".e"));
  EXPECT_THAT(types, ElementsAre("d", "merged"));
}

TEST_F(Dialogs, AddressesAreCheckedAndLookedUp) {
  // Stored with capitals and looked up below in lower case, so the lookup has to ignore case.
  scenario_.AddHost("WWW.yendra.example", "192.0.2.99");
  OnPage(ftp_, "Directory Security", [&] {
    InDialog(
        "Add...", "Deny Access On",
        [&] {
          user_.ExpectMessage("invalid IP field value");
          TypeAddress("IP Address:", "1.300.2.3");
        },
        "Ok");
    InDialog("Add...", "Deny Access On",
             Opening("DNS Lookup...", "DNS Lookup",
                     [&] {
                       user_.Fill("Enter the DNS Name:", "nobody");
                       // A failed lookup leaves the dialog open for a second name, which the OK
                       // clicked by Opening then accepts.
                       user_.ExpectMessage("WINSOCK Error: Host not found");
                       user_.Click("OK");
                       user_.Fill("Enter the DNS Name:", "www.yendra.example");
                     }),
             "Ok");
  });
  EXPECT_EQ(Answer(ftp_, "Directory Security.Grant Access List"),
            "L1@1@1.255.2.3@@L2@1@192.0.2.99@@");
}

// An exception list with no entries shows no row, chosen or not; an entry shows as chosen.
TEST_F(Dialogs, AnEmptyExceptionListShowsNoRow) {
  // Each list holds the exceptions to the default it is named after, so this entry shows while
  // access is denied by default, and GrantList's entries show while it is granted.
  ftp_.DenyList = {{kDomainName, "a.b"}};
  // Looks for the highlight colour anywhere in the drawn grid, because a chosen row that holds no
  // entry can be noticed only in the picture.
  const auto highlights = [&] {
    const gui::Bitmap look = user_.Look(user_.Find<forms::StringGrid>());
    for (int y = 0; y < look.size().height; ++y) {
      for (int x = 0; x < look.size().width; ++x) {
        if (look.Pixel({x, y}) == gui::system_color::kHighlight) return true;
      }
    }
    return false;
  };
  OnPage(ftp_, "Directory Security", [&] {
    EXPECT_FALSE(highlights()) << "granted by default, with no exception";
    user_.Click("Denied Access");
    EXPECT_TRUE(highlights()) << "the one exception, chosen";
    user_.Click("Remove");
    EXPECT_FALSE(highlights()) << "after removing it";
  });
  EXPECT_THAT(ftp_.DenyList, IsEmpty());
}

TEST_F(Dialogs, CancelledRestrictionsKeepARemovalButNotTheDefault) {
  web_.GrantList = {{kDomainName, "a.b"}};
  // Cancel closes the inner dialog alone; the sheet itself closes with OK. The removal reaches the
  // node at once, while the new default waits for the dialog's own OK.
  OnPage(web_, "Directory Security",
         Opening("Edit...#2", "IP Address and Domain Name Restrictions",
                 Clicking({"a.b", "Remove", "Denied Access"}), "Cancel"));
  EXPECT_TRUE(web_.GrantList.empty());
  EXPECT_EQ(web_.AccessDefault, kGrantedByDefault);
}

TEST_F(Dialogs, TheAccountEditorKeepsTheComputersOrder) {
  computer_.Users = {
      {"All", "", kEveryone}, {"B", "", kGroup}, {"D", "", kGroup}, {"U", "", kUser}};
  TAddUserGrps picker;
  // Pops the editor's menu up at a point inside the picker, so that the next click can name a menu
  // item.
  const auto menu = [&] { picker.editorMenu().Popup(picker.ToScreen({20, 40})); };
  user_.Expect("Add Users and Groups", [&] {
    menu();
    InDialog("Add", "User And Group Definition",
             InTurn({Filling({{"Name", "c"}}), Choosing("Type", "Group")}));
    user_.Click("B");
    menu();
    user_.Click("Delete");
    user_.Click("U");
    menu();
    InDialog("Edit", "User And Group Definition", Filling({{"Name", "V"}}));
    user_.DoubleClick("c");
    user_.Click("OK");
  });
  picker.ShowPicker(web_, kAllKinds);
  StringList names;
  for (const TUserInfo& user : computer_.Users) names.push_back(user.Name);
  // The new group lands between All and D, not at the end, although a lower-case c sorts after D
  // by character code. V keeps the place of U, which it renames.
  EXPECT_THAT(names, ElementsAre("All", "c", "D", "V"));
  EXPECT_THAT(picker.ChosenNames(), ElementsAre("c"));
  // No steps are registered for this call: given the root instead of a site, the picker answers
  // Cancel without a window to work.
  EXPECT_EQ(picker.ShowPicker(scenario_.root(), kAllKinds), forms::ModalResult::Cancel);
}

TEST_F(Dialogs, TheNameServerIsEditedInPlace) {
  user_.Expect("DNS Emulator", [&] {
    // The first Edit and Delete come before a row is chosen and must do nothing; the second Delete
    // removes the www host.
    Clicking({"Edit", "Delete", "www.yendra.example : 192.0.2.10", "Delete"})();
    InDialog("Add", "NDS Value Editor", Filling({{"Name", "new"}, {"Address", "10.1.2.3"}}));
    user_.Click("intranet.yendra.example : 192.0.2.20");
    InDialog("Edit", "NDS Value Editor", Filling({{"Name", "renamed"}}));
    user_.Click("Done");
  });
  TNDSListFrm(scenario_.root()).ShowModal();
  EXPECT_THAT(scenario_.root().HostNames, ElementsAre("renamed", "new"));
  EXPECT_THAT(scenario_.root().HostAddresses, ElementsAre("192.0.2.20", "10.1.2.3"));
}

TEST_F(Dialogs, ConnectBringsBackADisconnectedComputer) {
  computer_.SetConnected(false);
  user_.Expect("Connect To Computer", [&] {
    EXPECT_FALSE(user_.CanUse("OK"));
    user_.Fill("Computer Name:", "other");
    user_.ExpectMessage("Unable to connect to target machine");
    user_.Click("OK");
    // Leading backslashes and lower-case letters must still find the local computer.
    user_.Fill("Computer Name:", R"(\\*local computer*)");
    user_.Click("OK");
  });
  TConectComp(*FindSnapin(&computer_)).Run();
  EXPECT_TRUE(computer_.Connected());
}

TEST_F(Dialogs, AboutClosesWithEscape) {
  user_.Expect("About", [&] { user_.Press(gui::Key::Escape); });
  // Escape ends this box with Ok, not Cancel.
  EXPECT_EQ(TAboutBox().ShowModal(), forms::ModalResult::Ok);
}

}  // namespace
}  // namespace halvorn
