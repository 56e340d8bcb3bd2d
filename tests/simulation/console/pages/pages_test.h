// The fixture for pages, dialogs and wizards: the sample server, with a candidate in front of it.
#pragma once

#include <gmock/gmock.h>

#include "resources/simulation/simulation_resources.h"
#include "samples/scenario/scenario.h"
#include "simulation/console/model/answer_builder.h"
#include "simulation/console/model/file_system.h"
#include "simulation/console/pages/property_sheet.h"
#include "tests/support/forms/form_user.h"
#include "tests/support/sandbox.h"

namespace halvorn {

using testing::ElementsAre;
using testing::IsEmpty;

// A base class, because bases are built before members: the resources are in place before the
// scenario and the sheet of PagesTest are made.
struct WithSimulationResources {
  WithSimulationResources() { sys::SetResources(sys::ResourceModule(SimulationResources())); }
};

class PagesTest : public testing::Test, WithSimulationResources {
 protected:
  using Steps = std::function<void()>;
  // Pairs of a control's name and what to type into it.
  using Entries = std::vector<std::pair<std::string, std::string>>;

  PagesTest() {
    auto desktop = EmptyDesktop();
    // The outline goes in before the move, since files_ owns the desktop afterwards and the local
    // pointer is empty.
    AddQuickOutline(*desktop);
    files_.SetRoot(std::move(desktop));
  }

  // Finds a node by its path below the computer, whose name is put in front. A missing node throws
  // std::runtime_error and one of another class std::bad_cast, so the reference returned is valid.
  template <class Class = TBaseGXRNode>
  Class& At(const std::string& path) {
    TConsoleNode* node = FindNodeByPath(computer_.Name() + '\\' + path, computer_);
    if (!node) throw std::runtime_error("There is no " + path);
    return dynamic_cast<Class&>(*node);
  }

  // What the answer says of a property, under the label "L".
  std::string Answer(const TConsoleNode& node, const std::string& property) {
    // Asks through a key file with a single query, the node's path, a question mark and the
    // property; at(0) throws if no answer comes back.
    test::WriteFile("key.ini", "[Q]\r\n" + GetNodePath(node) + '?' + property + "=L\r\n");
    return BuildAnswer(&scenario_.root(), {"./key.ini", "Q"}).at(0);
  }

  // Opens the node's sheet on a tab, takes the steps and closes the sheet with the button.
  void OnPage(TConsoleNode& node, const std::string& tab, const Steps& steps,
              const std::string& button = "OK") {
    // A failed ASSERT returns from OnPage alone; the calling test goes on with its next line.
    ASSERT_TRUE(SetupPropertySheet(node, false, sheet_));
    user_.Expect(node.Name() + " Properties", [&] {
      ChooseTab(tab);
      steps();
      user_.Click(button);
    });
    sheet_.ShowModal();
  }

  void ChooseTab(const std::string& caption) {
    auto& tabs = user_.Find<forms::TabSet>();
    const auto tab = std::ranges::find(tabs.tabs(), caption);
    if (tab == tabs.tabs().end()) throw std::runtime_error("There is no tab " + caption);
    // A point 8 pixels in from the tab's corner, so the page changes through a mouse click as it
    // would for a user.
    const gui::Rect rect = tabs.TabRect(static_cast<int>(tab - tabs.tabs().begin()));
    user_.Click(tabs, {rect.left + 8, rect.top + 8});
  }

  // Clicks what opens a dialog, takes the steps in it and closes it with the button.
  void InDialog(const std::string& opener, const std::string& caption, const Steps& steps,
                const std::string& button = "OK") {
    user_.Expect(caption, [&] {
      // The active form is the dialog just opened; it has to fit a 640 by 480 screen.
      const gui::Size size = forms::ActiveForm()->size();
      EXPECT_TRUE(size.width <= 640 && size.height <= 480) << caption;
      steps();
      user_.Click(button);
    });
    user_.Click(opener);
  }

  // This and the helpers below return steps instead of taking them. They capture copies of their
  // arguments, because the steps run later, when the caller's temporaries are gone.
  Steps Clicking(StringList names) {
    return [this, names] {
      for (const std::string& name : names) user_.Click(name);
    };
  }
  Steps Filling(Entries entries) {
    return [this, entries] {
      for (const auto& [name, text] : entries) user_.Fill(name, text);
    };
  }
  Steps Choosing(std::string combo, std::string item) {
    return [=, this] { user_.Choose(combo, item); };
  }
  Steps Opening(std::string opener, std::string caption, Steps steps, std::string button = "OK") {
    return [=, this] { InDialog(opener, caption, steps, button); };
  }
  Steps Picking(std::string opener, std::string account) {
    return Opening(opener, "Add Users and Groups", Clicking({account, "Add"}));
  }
  Steps BrowsingTo(std::string folder) {
    return Opening("Browse...", "Browse for Folder", [this, folder] {
      user_.Find<NodeOutline>().ExpandToLevel(4);
      user_.Click(folder);
    });
  }
  static Steps InTurn(std::vector<Steps> all) {
    return [all] {
      for (const Steps& steps : all) steps();
    };
  }
  void TypeAddress(std::string_view edit, std::string_view keys) {
    user_.Click(edit);
    // The click leaves the caret where it hit, so Home brings it to the start before the keys are
    // typed.
    user_.Press(gui::Key::Home);
    user_.Type(keys);
  }
  std::string TextOf(std::string_view edit) { return user_.Find<forms::Edit>(edit).text(); }

  test::FormUser user_;
  // The order of these members matters: computer_ refers into scenario_, At needs computer_ to
  // find web_ and ftp_, and sheet_ is built from files_.
  samples::Scenario scenario_ = samples::SampleScenario();
  TComputerNode& computer_ = scenario_.computer();
  TWWWNode& web_ = At<TWWWNode>("Default Web Site");
  TFTPNode& ftp_ = At<TFTPNode>("Default FTP Site");
  FileDialogs files_;
  TPropertyBase sheet_{files_};
};

}  // namespace halvorn
