// The two dialogs over the emulated file system, which last as long as the program.
#pragma once

#include "simulation/console/dialogs/browse_dlg.h"
#include "simulation/console/dialogs/browse_file_frm.h"

namespace halvorn {

struct FileDialogs {
  FileDialogs() { open.SetRoot(browse.Root()); }

  void SetRoot(std::unique_ptr<TConsoleNode> root) {
    browse.SetRoot(std::move(root));
    open.SetRoot(browse.Root());
  }
  void EditFileSystem() {
    browse.RunAsEditor();
    open.SetRoot(browse.Root());
  }

  TBrowseDlg browse;
  TBrowseFileFrm open;
};

}  // namespace halvorn
