/*
 * Imitates a file open dialog on the emulated tree. The items of lookIn_ and folders_ run in
 * parallel: the fixed places from SetRoot, plus the path down to CurrentFolder. Choosing in the
 * combo, going up and double-clicking a folder end in ShowFolder, which brings combo, file list
 * and up button into line. SetFileTypes belongs before the dialog is shown, since onShow applies
 * the first type.
 */
#include "simulation/console/dialogs/browse_file_frm.h"

#include <algorithm>

#include "simulation/console/model/file_system.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr gui::Size kGridSize{410, 150};
constexpr int kFolderItemHeight = 18;
constexpr int kIndentPerLevel = 10;

// The children of such a place are always in the folder combo.
bool ListsItsChildren(const TConsoleNode* node) {
  return Is<TDesktop>(node) || Is<TMyComputer>(node);
}

Item DisabledTool(std::string_view picture, std::string_view hint) {
  auto button = std::make_shared<ToolButton>(picture, hint);
  button->SetEnabled(false);
  return Item(std::shared_ptr<Control>(button));
}

}  // namespace

TBrowseFileFrm::TBrowseFileFrm() : TWin95Form("Open") {
  Arrange();
  lookIn_.SetOwnerDraw(kFolderItemHeight, [this](const DrawItem& item) { DrawFolderItem(item); });
  lookIn_.onChange = [this] { FolderChosen(); };
  files_.SetName("Files");
  files_.onClick = [this] { TakeFileName(); };
  files_.onDoubleClick = [this] { OpenSelected(); };
  fileName_.onChange = [this] { open_.SetEnabled(!fileName_.empty()); };
  open_.SetEnabled(false);
  fileType_.onChange = [this] { ApplyFileType(); };
  // ApplyFileType is called directly, so the mask is set whether or not SetIndex fires onChange.
  onShow = [this] {
    fileType_.SetIndex(0);
    ApplyFileType();
  };
}

void TBrowseFileFrm::Arrange() {
  Item tools = Row(up_, DisabledTool("ViewDesktop", "View Desktop"),
                   DisabledTool("NewFolder", "Create New Folder"), DisabledTool("List", "List"),
                   DisabledTool("Details", "Details"));
  SetContent(Row("Look &in:", lookIn_, std::move(tools).Spacing(2)), AtLeast(kGridSize, files_),
             Table(Row("File &name:", fileName_, open_),
                   Row("File of &type:", fileType_, NewButton("Cancel", ModalResult::Cancel))));
}

void TBrowseFileFrm::SetRoot(TConsoleNode& root) {
  lookIn_.Clear();
  folders_.clear();
  // Cleared before ShowFolder, which would otherwise walk up from a folder of the previous tree.
  CurrentFolder = nullptr;
  fileName_.SetText("");
  AddFolderItems(root);
  ShowFolder(root);
}

void TBrowseFileFrm::SetFileTypes(const std::vector<FileType>& types) {
  fileType_.Clear();
  Masks.clear();
  for (const FileType& type : types) {
    fileType_.Add(type.caption);
    Masks.push_back(type.mask);
  }
}

std::string TBrowseFileFrm::GetChosenPath() const {
  const TConsoleNode* node = files_.selectedNode();
  return node ? GetFilePath(*node) : std::string();
}

// Recursion goes on below a desktop or My Computer only, so a hard disk is added without its
// folders.
void TBrowseFileFrm::AddFolderItems(TConsoleNode& node) {
  InsertFolderItem(lookIn_.count(), node);
  if (!ListsItsChildren(&node)) return;
  for (const auto& child : node.Children()) AddFolderItems(*child);
}

void TBrowseFileFrm::InsertFolderItem(int index, TConsoleNode& node) {
  // Both lists change at the same index, as DrawFolderItem and FolderChosen find the node by the
  // combo's index.
  folders_.insert(folders_.begin() + index, &node);
  lookIn_.Insert(index, node.Name());
}

// Takes out the items that were put in on the way down to the current folder.
void TBrowseFileFrm::RemoveFolderItemsBelow(const TConsoleNode& folder) {
  // Walks up from the current folder and stops at the target or at a fixed place. Going from Work
  // in Docs on drive C: to drive D: removes Work and Docs; C: stays because its parent is My
  // Computer.
  for (const TConsoleNode* node = CurrentFolder;
       node && node != &folder && node->Parent() && !ListsItsChildren(node->Parent());
       node = node->Parent()) {
    if (const int index = FolderIndex(node); index >= 0) {
      folders_.erase(folders_.begin() + index);
      lookIn_.Delete(index);
    }
  }
}

int TBrowseFileFrm::FolderIndex(const TConsoleNode* node) const {
  const auto item = std::ranges::find(folders_, node, &NodeRef::get);
  return item == folders_.end() ? -1 : static_cast<int>(item - folders_.begin());
}

void TBrowseFileFrm::DrawFolderItem(const DrawItem& item) const {
  const TConsoleNode* node = item.index < 0 ? nullptr : folders_.at(item.index).get();
  if (!node) return;
  const gui::Bitmap picture = gui::Bitmap::Load(node->GetSmallBitmapName());
  gui::Rect rect = item.rect;
  // Indents by depth inside the list, for example 20 pixels at depth 2; elsewhere the item is
  // drawn without indent.
  if (item.inList) rect.left += kIndentPerLevel * GetNodeDepth(*node);
  item.surface.DrawBitmap(picture,
                          {rect.left, rect.top + (rect.height() - picture.size().height) / 2});
  rect.left += picture.size().width + 1;
  using enum gui::TextFormat;
  item.surface.DrawText(rect, node->Name(), {SingleLine, VerticalCenter, NoPrefix});
}

void TBrowseFileFrm::ShowFolder(TConsoleNode& folder) {
  // Stepping into a child keeps the path so far; any other move first removes the entries that no
  // longer lead to the folder.
  if (folder.Parent() != CurrentFolder) RemoveFolderItemsBelow(folder);
  CurrentFolder = &folder;
  files_.List(&folder);
  // A folder not yet listed goes right below its parent, so that the index looked up next exists.
  if (FolderIndex(&folder) < 0) InsertFolderItem(FolderIndex(folder.Parent()) + 1, folder);
  lookIn_.SetIndex(FolderIndex(&folder));
  lookIn_.SetHint(GetNodePath(folder));
  up_.SetEnabled(folder.Parent() != nullptr);
}

void TBrowseFileFrm::FolderChosen() {
  if (lookIn_.index() < 0) return;
  if (TConsoleNode* folder = folders_.at(lookIn_.index())) ShowFolder(*folder);
}

void TBrowseFileFrm::UpOneLevel() {
  if (CurrentFolder && CurrentFolder->Parent()) ShowFolder(*CurrentFolder->Parent());
}

void TBrowseFileFrm::ApplyFileType() {
  if (fileType_.index() >= 0) files_.SetFileMask(Masks.at(fileType_.index()));
}

void TBrowseFileFrm::TakeFileName() {
  const TConsoleNode* node = files_.selectedNode();
  // A click on a folder leaves the file name as it is.
  if (Is<TFileNode>(node)) fileName_.SetText(node->Name());
}

void TBrowseFileFrm::OpenSelected() {
  TConsoleNode* node = files_.selectedNode();
  if (Is<TFileNode>(node)) {
    TakeFileName();
    SetModalResult(ModalResult::Ok);
  } else if (node) {
    // Whatever is not a file is opened as a folder, and the dialog stays up.
    ShowFolder(*node);
  }
}

}  // namespace halvorn
