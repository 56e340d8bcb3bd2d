// Browse for Folder, which owns the emulated file system and doubles as its editor.
#pragma once

#include <memory>

#include "platform/forms/forms.h"
#include "simulation/console/views/node_outline.h"
#include "simulation/controls/w95frm.h"

namespace halvorn {

// Run it with ShowModal; after Ok the two Selected members tell what was chosen.
class TBrowseDlg : public TWin95Form {
 public:
  TBrowseDlg();

  TConsoleNode& Root() const { return *root_; }
  void SetRoot(std::unique_ptr<TConsoleNode> root);

  // Ends with a backslash.
  const std::string& SelectedPath() const { return selectedPath_; }
  NodeRef SelectedNode() const { return selectedNode_; }

  // Runs modally with the files in the tree, and with commands that change it on the right button.
  void RunAsEditor();

 private:
  void UpdateOk();
  void Accept();

  void BuildEditorMenu();
  void SetEditing(bool editing);
  void CreateObject(NodeTypeId type);
  void RenameObject();
  void DeleteObject();

  std::unique_ptr<TConsoleNode> root_;
  std::string selectedPath_;
  NodeRef selectedNode_;

  NodeOutline DirOutline;
  forms::Label editorHint_{"Editor Bypass:   Right click to create your own structure!"};
  forms::Button ok_{"OK", [this] { Accept(); }};
  TVeskMenuPanel editorMenu_;
};

}  // namespace halvorn
