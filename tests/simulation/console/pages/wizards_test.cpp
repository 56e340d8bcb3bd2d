/*
 * Drives the site and virtual directory wizards as a user would and checks the nodes they leave in
 * the console tree. Walk builds the form, registers one step for each page, and then runs the
 * wizard on a parent node. The tests look up the new node by child index or by path and compare
 * its properties with what was typed or left at its default.
 */
#include "simulation/console/wizards/wizards.h"

#include "tests/simulation/console/pages/pages_test.h"

namespace halvorn {
namespace {

class Wizards : public PagesTest {
 protected:
  // Takes one step on each page, and goes on from it with Next or, at the end, the last button.
  void Walk(Wizard wizard, TConsoleNode& node, const std::vector<Steps>& pages,
            const std::string& lastButton = "Finish") {
    const auto form = CreateWizard(wizard, files_);
    // Registered before RunWizard, since the steps have to be waiting when the form appears.
    // Capturing by reference holds because the form and both arguments live until RunWizard
    // returns.
    user_.Expect(form->caption(), [&] {
      // Before the first page's step has run there is no way back, on or out to the end.
      EXPECT_FALSE(user_.CanUse("< Back") || user_.CanUse("Next >") || user_.Sees("Finish"));
      for (const Steps& page : pages) {
        page();
        // The last page is recognised by its address, so the loop must bind by reference; a copy
        // would never match pages.back().
        user_.Click(&page == &pages.back() ? lastButton : "Next >");
      }
    });
    form->RunWizard(node);
  }
  // Into the page's first control, which has the focus.
  Steps Typing(std::string text) {
    // Captures the text by value, as the step runs long after Typing has returned.
    return [this, text] { user_.Type(text); };
  }
};

TEST_F(Wizards, AWebSiteTakesTheMastersDefaultsAndTheChosenFolder) {
  // Zero is refused only when Next is clicked, so the expected message is registered first. The
  // step ends with 88 filled in and leaves the accepted click on Next to Walk.
  const Steps port = [&] {
    user_.Fill("TCP Port this Web Site should use (Default: 80)", "0");
    user_.ExpectMessage("Please enter a positive integer.");
    user_.Click("Next >");
    user_.Fill("TCP Port this Web Site should use (Default: 80)", "88");
  };
  Walk(Wizard::WebSite, computer_,
       {Typing("Shop"), port, BrowsingTo("My Documents"),
        Clicking({"< Back", "Next >", "Allow Execute Access (includes Script Access)"})});
  const TConsoleNode& site = computer_.GetChild(3);
  // Only the caption, port, folder and execute access were entered; the rest are defaults. Answer
  // wraps a value, so port 88 is expected as "L@88@@".
  for (const auto& [property, value] :
       Entries{{"Caption", "Shop"},
               {"State", "Stopped"},
               {"Site.TCP Port", "88"},
               {"Site.IP Address", "*All Unassigned*"},
               {"Site.Connection Limit", "1000"},
               {"Home Directory.Permissions", "2"},
               {"Home Directory.Read Access", "1"},
               {"Home Directory.Local Path", R"(C:\My Documents\)"},
               {"Directory Security.Password Authentication.Allow Anonymous", "1"}}) {
    EXPECT_EQ(Answer(site, property), "L@" + value + "@@");
  }
  EXPECT_EQ(Answer(At(R"(Shop\Test.htm)"), "File.Permissions"), "L@2@@");
}

TEST_F(Wizards, ANetworkPathAsksForCredentials) {
  Walk(Wizard::FtpSite, computer_,
       {Typing("Drop"), [] {}, Typing(R"(\\a\b)"),
        InTurn({Picking("Browse...", "Guest"), Filling({{"Password:", "p"}})}),
        Clicking({"Allow Write Access"})});
  const TConsoleNode& site = computer_.GetChild(1);
  for (const auto& [property, value] : Entries{{"Caption", "Drop"},
                                               {"Site.TCP Port", "21"},
                                               {"Home Directory.Connection Type", "1"},
                                               {"Home Directory.Network Share", R"(\\a\b)"},
                                               {"Home Directory.Write Access", "1"},
                                               {"Home Directory.Connection Username", "Guest"},
                                               {"Home Directory.Connection Password", "p"},
                                               {"Security Accounts.Only Anonymous", "1"},
                                               {"Security Accounts.UserName", "FAZD_ZG8"}}) {
    EXPECT_EQ(Answer(site, property), "L@" + value + "@@");
  }
}

TEST_F(Wizards, VirtualDirectoriesTakeOnlyReadAndWrite) {
  Walk(Wizard::WebVirtualDirectory, web_,
       {Typing("v"), Typing("C:"), Clicking({"Allow Write Access", "Allow Script Access"})});
  auto& directory = At<TVirtWebDirNode>(R"(Default Web Site\v)");
  EXPECT_EQ(Answer(directory, "Virtual Directory.Write Access"), "L@1@@");
  EXPECT_EQ(Answer(directory, "Virtual Directory.Permissions"), "L@0@@");

  // Both walks use the same steps. The cancelled one must add nothing, so the count is checked
  // before the second walk finishes and creates the directory.
  const std::vector<Steps> pages = {Typing("f"), Typing("D:"), Clicking({"Allow Read Access"})};
  Walk(Wizard::FtpVirtualDirectory, ftp_, pages, "Cancel");
  EXPECT_EQ(ftp_.GetChildCount(), 1u);
  Walk(Wizard::FtpVirtualDirectory, ftp_, pages);
  EXPECT_EQ(Answer(At<TVirtDirNode>(R"(Default FTP Site\f)"), "Virtual Directory.Local Path"),
            "L@D:@@");
}

}  // namespace
}  // namespace halvorn
