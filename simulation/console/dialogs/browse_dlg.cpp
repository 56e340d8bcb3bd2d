/*
 * Lets the user pick a folder from the emulated file system, or reshape that system. The form owns
 * the tree below root_ and DirOutline displays it; ShowModal runs it as a picker, where Accept
 * records path and node. RunAsEditor turns on the extra nodes and the right-button menu for one
 * modal run. The menu's commands work on the tree itself, so Cancel does not undo them.
 */
#include "simulation/console/dialogs/browse_dlg.h"

#include <optional>

#include "platform/system/scope_exit.h"
#include "simulation/console/model/file_system.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr gui::Size kTreeSize{290, 220};
constexpr gui::Color kHintColor{255, 0, 0};

struct CreateCommand {
  std::string_view caption;
  NodeTypeId type;
};

// One row per menu item, in menu order; the type is what CreateNode receives.
constexpr CreateCommand kCreateCommands[] = {
    {R"(Create "Desktop")", NodeTypeId::Desktop},
    {R"(Create "My Computer")", NodeTypeId::MyComputer},
    {R"(Create "Floppy Disk")", NodeTypeId::Floppy},
    {R"(Create "Hard Disk")", NodeTypeId::HardDisk},
    {R"(Create "CD-ROM Drive")", NodeTypeId::CdRomDrive},
    {R"(Create "Folder")", NodeTypeId::Directory},
    {R"(Create "File")", NodeTypeId::File},
    {R"(Create  "Network Neighborhood")", NodeTypeId::NetNeighborhood},
    {R"(Create  "Entire Network")", NodeTypeId::EntireNet},
    {R"(Create "Vantor Windows Network")", NodeTypeId::VantorWindowsNet},
    {R"(Create " Workgroup")", NodeTypeId::Workgroup},
    {R"(Create "Network Computer")", NodeTypeId::NetComputer},
};

class TBrowseNameDlg : public TWin95Form {
 public:
  TBrowseNameDlg() : TWin95Form("Object Info") {
    SetContent("Name for this object:", Wide(kTreeSize.width, name_),
               Buttons(NewButton("OK", ModalResult::Ok), NewButton("Cancel", ModalResult::Cancel)));
    onShow = [this] { name_.SetFocus(); };
  }

  // A cancelled dialog gives nullopt. OK on an empty edit gives an empty string, which the callers
  // take as a name.
  std::optional<std::string> Ask(std::string_view proposal) {
    name_.SetText(proposal);
    name_.SelectAll();
    if (ShowModal() != ModalResult::Ok) return std::nullopt;
    return name_.text();
  }

 private:
  Edit name_;
};

}  // namespace

TBrowseDlg::TBrowseDlg() : TWin95Form("Browse for Folder") {
  SetContent("Select a directory:", AtLeast(kTreeSize, DirOutline), editorHint_,
             Buttons(ok_, NewButton("Cancel", ModalResult::Cancel)));
  ok_.SetDefault(true);
  editorHint_.SetColor(kHintColor);
  editorHint_.SetVisible(false);
  onShow = [this] { DirOutline.SetFocus(); };

  DirOutline.SetName("DirOutline");
  DirOutline.ShowFirstLines = true;
  DirOutline.AllwaysHilight = true;
  DirOutline.onClick = DirOutline.OnChange = [this] { UpdateOk(); };
  DirOutline.onDoubleClick = [this] {
    const TGOutlineNode* item = DirOutline.GetSelectedNode();
    if (item && item->GetCount() == 0) Accept();
  };
  // Gives the dialog a tree from the start, so that Root can dereference root_ before anyone calls
  // SetRoot.
  SetRoot(EmptyDesktop());
}

void TBrowseDlg::SetRoot(std::unique_ptr<TConsoleNode> root) {
  root_ = std::move(root);
  DirOutline.RefreshOutline(root_.get());
}

void TBrowseDlg::UpdateOk() {
  const TConsoleNode* node = DirOutline.selectedNode();
  // A folder, hard disk or CD-ROM drive can be chosen; on the desktop, for example, OK is
  // disabled.
  ok_.SetEnabled(Is<TDirNode>(node) || Is<THardDisk>(node) || Is<TCDROMDRive>(node));
}

void TBrowseDlg::Accept() {
  TConsoleNode* node = DirOutline.selectedNode();
  if (!node) return MessageDialog("Please select an item first!", MessageType::Error);
  // Recorded before the form closes, for callers to read after ShowModal; a cancelled run leaves
  // the previous results in place.
  selectedPath_ = GetItemPath(*node);
  selectedNode_ = node;
  SetModalResult(ModalResult::Ok);
}

void TBrowseDlg::RunAsEditor() {
  BuildEditorMenu();
  SetEditing(true);
  // Leaves editing mode also when ShowModal throws, so that the next plain ShowModal is a picker
  // again.
  const sys::ScopeExit done([this] { SetEditing(false); });
  ShowModal();
}

void TBrowseDlg::SetEditing(bool editing) {
  SetBorderStyle(editing ? BorderStyle::Sizeable : BorderStyle::Dialog);
  DirOutline.ShowAllNodes = editing;
  DirOutline.RefreshOutline(root_.get());
  DirOutline.onMouseDown = [this, editing](const MouseEvent& event) {
    if (editing && event.button == MouseButton::Right) editorMenu_.Popup(event.screen);
  };
}

void TBrowseDlg::BuildEditorMenu() {
  // The menu is built for each editor run; without this its items would pile up.
  editorMenu_.Clear();
  editorMenu_.AddItem("Create Quick Outline", {}, [this] { AddQuickOutline(*root_); });
  editorMenu_.AddSeparator();
  for (const CreateCommand& command : kCreateCommands) {
    // The captured reference stays valid, as it refers to an element of the constant table and not
    // to a copy in the loop.
    editorMenu_.AddItem(command.caption, {}, [this, &command] { CreateObject(command.type); });
  }
  editorMenu_.AddSeparator();
  editorMenu_.AddItem("Rename Object", {}, [this] { RenameObject(); });
  editorMenu_.AddItem("Delete Object", {}, [this] { DeleteObject(); });
}

void TBrowseDlg::CreateObject(NodeTypeId type) {
  TConsoleNode* parent = DirOutline.selectedNode();
  if (!parent) {
    return MessageDialog("Please select a parent for this item first!", MessageType::Error);
  }
  // The name is asked for first, so cancelling creates no node.
  if (const auto name = TBrowseNameDlg().Ask("")) parent->AddChild(CreateNode(type)).SetName(*name);
}

void TBrowseDlg::RenameObject() {
  TConsoleNode* node = DirOutline.selectedNode();
  if (!node) return;
  if (const auto name = TBrowseNameDlg().Ask(node->Name())) node->SetName(*name);
}

void TBrowseDlg::DeleteObject() {
  const TConsoleNode* node = DirOutline.selectedNode();
  // The root has no parent and so cannot be deleted, which keeps root_ valid.
  if (node && node->Parent()) node->Parent()->RemoveChild(*node);
}

}  // namespace halvorn
