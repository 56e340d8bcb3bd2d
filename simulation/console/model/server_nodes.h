// The console's root and the nodes of the simulated web and FTP server.
#pragma once

#include "simulation/console/model/console_dialogs.h"
#include "simulation/console/model/node_fields.h"

namespace halvorn {

class TConsoleRootNode : public NodeWith<TStandardViewNode, RootFields> {
 public:
  TConsoleRootNode();

  NodeTypeId TypeId() const override { return NodeTypeId::ConsoleRoot; }
  void ShowToolButtons(TCoolMenuContainer& groups) const override;
  NodeMenu BuildActionMenu(const PaneSettings& panes) const override;
  bool CanRename() const override { return false; }

 protected:
  std::span<const NodeColumn> Columns() const override;
};

// The server's snap-in.
class TGXRNode : public NodeWith<TStandardViewNode, SnapinFields> {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::Snapin; }
  void ShowToolButtons(TCoolMenuContainer& groups) const override;
  NodeMenu BuildActionMenu(const PaneSettings& panes) const override;
  bool CanRename() const override { return false; }

 protected:
  std::span<const NodeColumn> Columns() const override;
};

// The base of all that is below the snap-in.
class TGenGXRNode : public NodeWith<TStandardViewNode, ServerFields> {
 protected:
  TGenGXRNode() = default;
};

class TGXRFolder : public TGenGXRNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::Folder; }
  void ShowToolButtons(TCoolMenuContainer& groups) const override;
  NodeMenu BuildActionMenu(const PaneSettings& panes) const override;
  std::string GetTypeName() const override { return LoadString(Text::Folder); }

 protected:
  std::span<const NodeColumn> Columns() const override;
};

// The base of sites, virtual directories, directories and files.
class TBaseGXRNode : public NodeWith<TGenGXRNode, ContentFields> {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::Content; }
  void ShowToolButtons(TCoolMenuContainer& groups) const override;
  NodeMenu BuildActionMenu(const PaneSettings& panes) const override;
  std::string GetFieldText(FieldCode field) const override;

  // Takes Text::Running, Text::Paused or Text::Stopped.
  bool HasState(Text state) const;
  void Start();
  void Stop();
  // Pauses, or ends a pause.
  void Pause();

  virtual void NewVirtualDirectory(ConsoleDialogs&) {}
  virtual void NewSite(ConsoleDialogs&) {}

 protected:
  std::span<const NodeColumn> Columns() const override;

 private:
  void ChangeState(Text state);
};

// A virtual directory of an FTP site.
class TVirtDirNode : public TBaseGXRNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::FtpVirtualDirectory; }
  void NewVirtualDirectory(ConsoleDialogs& dialogs) override;

 protected:
  NodeBitmaps Bitmaps() const override { return {"SMFolderFiles", "LGFolderFiles"}; }
};

class TVirtWebDirNode : public TBaseGXRNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::WebVirtualDirectory; }
  void NewVirtualDirectory(ConsoleDialogs& dialogs) override;

 protected:
  NodeBitmaps Bitmaps() const override { return {"SMVirtualDir", "LGVirtualDir"}; }
};

// Directories and files also make up the emulated file system.
class TDirNode : public TBaseGXRNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::Directory; }
  bool CanRename() const override { return false; }
  bool CanDelete() const override { return false; }
  void NewVirtualDirectory(ConsoleDialogs& dialogs) override;
};

class TFileNode : public TBaseGXRNode {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::File; }
  bool CanRename() const override { return false; }
  bool CanDelete() const override { return false; }
  bool ShowInTree() const override { return false; }

 protected:
  NodeBitmaps Bitmaps() const override { return {"SMWebFile", "LGWebFile"}; }
};

// The base of sites.
class TWwwAndFtpNode : public NodeWith<TBaseGXRNode, SiteFields> {
 public:
  TWwwAndFtpNode();

  NodeTypeId TypeId() const override { return NodeTypeId::Site; }
  std::string GetFieldText(FieldCode field) const override;
};

class TWWWNode : public NodeWith<TWwwAndFtpNode, WebSiteFields> {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::WebSite; }
  std::string GetFieldText(FieldCode field) const override;
  void NewVirtualDirectory(ConsoleDialogs& dialogs) override;
  void NewSite(ConsoleDialogs& dialogs) override;

 protected:
  NodeBitmaps Bitmaps() const override { return {"SMWebSite", "LGWebSite"}; }
};

class TFTPNode : public NodeWith<TWwwAndFtpNode, FtpSiteFields> {
 public:
  NodeTypeId TypeId() const override { return NodeTypeId::FtpSite; }
  void NewVirtualDirectory(ConsoleDialogs& dialogs) override;
  void NewSite(ConsoleDialogs& dialogs) override;

 protected:
  NodeBitmaps Bitmaps() const override { return {"SMFTPSite", "LGFTPSite"}; }
};

class TComputerNode : public TGenGXRNode {
 public:
  bool Assign(const TConsoleNode& source) override;
  NodeTypeId TypeId() const override { return NodeTypeId::Computer; }
  void Load(SimReader& reader) override;
  void Save(forms::Writer& writer) const override;
  NodeMenu BuildActionMenu(const PaneSettings& panes) const override;
  std::string GetFieldText(FieldCode field) const override;
  bool CanRename() const override { return false; }
  bool ShowInTree() const override { return connected_; }
  bool ShowInList() const override { return connected_; }

  bool Connected() const { return connected_; }
  void SetConnected(bool connected);

  // What new sites start from. They are not in the tree.
  TWWWNode MasterWWW;
  TFTPNode MasterFTP;
  std::vector<TUserInfo> Users;

 protected:
  std::span<const NodeColumn> Columns() const override;
  NodeBitmaps Bitmaps() const override { return {"SMComp", "LGComp"}; }

 private:
  bool connected_ = true;
};

// The first snap-in of the console that holds the node, or null.
TGXRNode* FindSnapin(TConsoleNode* node);

// What an address combo offers for a node: no address, then those that the name server knows.
StringList AddressChoices(TConsoleNode& node);
// Turns the text by which a combo shows "no address" into the one by which a site stores it.
std::string NormalizeUnassignedAddress(std::string_view text);

}  // namespace halvorn
