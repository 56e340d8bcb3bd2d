// The property sheet of computers, sites, directories and files.
#pragma once

#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/pages/sheet.h"

namespace halvorn {

class TPropertyBase : public Sheet {
 public:
  explicit TPropertyBase(FileDialogs& files);

  // The tabs for the node's class; none for a node without properties.
  std::vector<Tab> PageSet(const TConsoleNode& node) const;

 private:
  FileDialogs& files_;
};

// False for a node without properties. `master` says that the node is what a computer's new sites
// start from.
bool SetupPropertySheet(TConsoleNode& node, bool master, TPropertyBase& sheet);

}  // namespace halvorn
