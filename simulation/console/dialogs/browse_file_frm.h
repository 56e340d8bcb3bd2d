// The Open dialog over the emulated file system.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "simulation/console/views/node_grid.h"
#include "simulation/controls/w95frm.h"

namespace halvorn {

// Set the file types, run it with ShowModal, and after Ok ask for GetChosenPath.
class TBrowseFileFrm : public TWin95Form {
 public:
  struct FileType {
    std::string caption;
    std::string mask;
  };

  TBrowseFileFrm();

  // The tree stays its owner's.
  void SetRoot(TConsoleNode& root);
  void SetFileTypes(const std::vector<FileType>& types);
  // Of the item that is selected, whatever has been typed; empty when there is none.
  std::string GetChosenPath() const;

 private:
  void Arrange();
  void AddFolderItems(TConsoleNode& node);
  void InsertFolderItem(int index, TConsoleNode& node);
  void RemoveFolderItemsBelow(const TConsoleNode& folder);
  int FolderIndex(const TConsoleNode* node) const;
  void DrawFolderItem(const forms::DrawItem& item) const;
  void ShowFolder(TConsoleNode& folder);
  void FolderChosen();
  void UpOneLevel();
  void ApplyFileType();
  void TakeFileName();
  void OpenSelected();

  NodeRef CurrentFolder;
  std::vector<NodeRef> folders_;  // parallel to the items of lookIn_
  StringList Masks;               // parallel to the items of fileType_

  forms::ComboBox lookIn_;
  forms::ToolButton up_{"UpOneLevel", "Up One Level", [this] { UpOneLevel(); }};
  NodeGrid files_;
  forms::Edit fileName_;
  forms::ComboBox fileType_;
  forms::Button open_{"&Open", forms::ModalResult::Ok};
};

}  // namespace halvorn
