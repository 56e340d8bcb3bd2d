/*
 * Works the emulated file dialogs, whose folders come from the loaded simulation and not from the
 * real disk. A test first registers what the user will do in a dialog and then opens it. ShowModal
 * or EditFileSystem runs those steps and returns when they close the dialog. Browsing, opening and
 * editing share one file tree, so a new load or an edit changes what the others see.
 */
#include "simulation/console/model/file_system.h"
#include "tests/simulation/console/frame/console_test.h"

namespace halvorn {
namespace {

using forms::ModalResult;
using testing::ElementsAre;

class EmulatedFiles : public ConsoleTest {
 protected:
  EmulatedFiles() { Poke("INITIALIZESIM", "sample.sim"); }

  void ExpandTree() { user_.Find<NodeOutline>().ExpandToLevel(4); }
};

TEST_F(EmulatedFiles, BrowseTakesFoldersAndDisks) {
  user_.Expect("Browse for Folder", [&] {
    EXPECT_FALSE(user_.CanUse("OK"));
    ExpandTree();
    EXPECT_FALSE(Lists<NodeOutline>("Default.htm"));
    user_.Click("My Computer");
    // My Computer is neither a folder nor a disk, so it cannot be chosen.
    EXPECT_FALSE(user_.CanUse("OK"));
    user_.Click("My Documents");
    user_.Click("OK");
  });
  EXPECT_EQ(files_.browse.ShowModal(), ModalResult::Ok);
  EXPECT_EQ(files_.browse.SelectedPath(), R"(C:\My Documents\)");
  EXPECT_EQ(files_.browse.SelectedNode()->GetChildCount(), 4u);

  user_.Expect("Browse for Folder", [&] { user_.DoubleClick("3\xBD Floppy (A:)"); });
  EXPECT_EQ(files_.browse.ShowModal(), ModalResult::Ok);
  EXPECT_EQ(files_.browse.SelectedPath(), R"(A:\)");

  Poke("INITIALIZESIM", "sample.sim");
  // The new load replaced the file tree, so the selection made in the old one must be gone.
  EXPECT_EQ(files_.browse.SelectedNode().get(), nullptr);
}

TEST_F(EmulatedFiles, OpenWalksTheFoldersAndFiltersTheFiles) {
  files_.open.SetFileTypes({{"Pages", "*.htm"}, {"All", "*.*"}});
  user_.Expect("Open", [&] {
    auto& lookIn = user_.Find<forms::ComboBox>("Look in:");
    // This is a copy, because the combo box changes its own list while the user walks through the
    // folders.
    const StringList places = lookIn.items();
    EXPECT_THAT(places, ElementsAre("Desktop", "My Computer", "3\xBD Floppy (A:)",
                                    "C:", "D:", "Network Neighborhood"));
    EXPECT_FALSE(user_.CanUse("Up One Level"));
    user_.Choose("Look in:", "C:");
    user_.DoubleClick("Windows");
    // The opened folder is put in below its drive: C: has index 3, so Windows takes 4. Going up
    // takes it out again.
    EXPECT_EQ(lookIn.index(), 4);
    EXPECT_EQ(lookIn.text(), "Windows");
    user_.Click("Up One Level");
    EXPECT_EQ(lookIn.items(), places);

    user_.DoubleClick("My Documents");
    // The first file type, *.htm, is in force until another is chosen.
    EXPECT_FALSE(Lists<NodeGrid>("Ostrada.txt"));
    user_.Choose("File of type:", "All");
    EXPECT_FALSE(user_.CanUse("Open"));
    user_.Click("Ostrada.txt");
    EXPECT_TRUE(user_.CanUse("Open"));
    user_.DoubleClick("Test.htm");
  });
  EXPECT_EQ(files_.open.ShowModal(), ModalResult::Ok);
  EXPECT_EQ(files_.open.GetChosenPath(), R"(C:\My Documents\Test.htm)");
}

TEST_F(EmulatedFiles, TheEditorCreatesRenamesAndDeletes) {
  // Runs one command from a node's context menu. The name dialog is registered before the menu
  // item is clicked, since it opens during that click. The tree is expanded again afterwards so
  // that the next command can find a new node.
  const auto command = [&](std::string_view node, std::string_view item, std::string name = "") {
    user_.Click(node);
    user_.Click(node, forms::MouseButton::Right);
    if (!name.empty()) {
      user_.Expect("Object Info", [&] {
        user_.Fill("Name for this object:", name);
        user_.Click("OK");
      });
    }
    user_.Click(item);
    ExpandTree();
  };
  files_.SetRoot(EmptyDesktop());
  user_.Expect("Browse for Folder", [&] {
    // The desktop itself cannot be deleted, and the next command still creates a drive on it.
    command("Desktop", "Delete Object");
    command("Desktop", R"(Create "CD-ROM Drive")", "E:");
    command("E:", R"(Create "File")", "a.htm");
    command("E:", R"(Create "Folder")", "Gone");
    command("a.htm", "Rename Object", "b.htm");
    command("Gone", "Delete Object");
    user_.Click("Cancel");
  });
  files_.EditFileSystem();
  // Cancel closed the dialog but the edits stay. The drive is the only thing on the emptied
  // desktop, and its one child is the renamed file, since the folder was deleted.
  TConsoleNode& drive = files_.browse.Root().GetChild(0);
  EXPECT_TRUE(Is<TCDROMDRive>(&drive));
  ASSERT_EQ(drive.GetChildCount(), 1u);
  EXPECT_EQ(GetFilePath(drive.GetChild(0)), R"(E:\b.htm)");
}

}  // namespace
}  // namespace halvorn
