// The dialogs that the console's menus and buttons open.
#pragma once

namespace halvorn {

class TConsoleNode;
class TConsoleRootNode;
class TGXRNode;

enum class Wizard { WebSite, FtpSite, WebVirtualDirectory, FtpVirtualDirectory };

// Each runs modally, which keeps the tree from being replaced under it, and has made its changes
// to the nodes when it returns.
class ConsoleDialogs {
 public:
  virtual ~ConsoleDialogs() = default;

  // Shows nothing for a node that has no properties.
  virtual void OpenPropertySheet(TConsoleNode& node) = 0;
  // What the wizard makes becomes a child of the node.
  virtual void RunWizard(Wizard wizard, TConsoleNode& node) = 0;
  virtual void ConnectToComputer(TGXRNode& snapin) = 0;
  virtual void EditNameServer(TConsoleRootNode& root) = 0;
  virtual void ShowAbout() = 0;
};

}  // namespace halvorn
