#include "simulation/console/model/server_nodes.h"

#include <utility>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

constexpr NodeColumn kRootColumns[] = {
    {Text::NameColumn, FieldCode::Name},
    {Text::TypeColumn, FieldCode::Snapin},
};

constexpr NodeColumn kSnapinColumns[] = {
    {Text::ComputerColumn, FieldCode::Name},
    {Text::LocalColumn, FieldCode::Local},
    {Text::ConnectionTypeColumn, FieldCode::ConnectionType},
    {Text::StatusColumn, FieldCode::ComputerStatus},
};

constexpr NodeColumn kFolderColumns[] = {
    {Text::NameColumn, FieldCode::Name},
    {Text::TypeColumn, FieldCode::TypeName},
};

constexpr NodeColumn kComputerColumns[] = {
    {Text::DescriptionColumn, FieldCode::Name},      {Text::StateColumn, FieldCode::State},
    {Text::HostHeaderColumn, FieldCode::HostHeader}, {Text::IpAddressColumn, FieldCode::IpAddress},
    {Text::TcpIpColumn, FieldCode::TcpPort},         {Text::StatusColumn, FieldCode::Status},
};

constexpr NodeColumn kContentColumns[] = {
    {Text::NameColumn, FieldCode::Name},
    {Text::PathColumn, FieldCode::Path},
    {Text::StatusColumn, FieldCode::Status},
};

}  // namespace

TConsoleRootNode::TConsoleRootNode() {
  SetName(LoadString(Text::ConsoleRoot));
}

std::span<const NodeColumn> TConsoleRootNode::Columns() const {
  return kRootColumns;
}

std::span<const NodeColumn> TGXRNode::Columns() const {
  return kSnapinColumns;
}

std::span<const NodeColumn> TGXRFolder::Columns() const {
  return kFolderColumns;
}

std::span<const NodeColumn> TBaseGXRNode::Columns() const {
  return kContentColumns;
}

std::string TBaseGXRNode::GetFieldText(FieldCode field) const {
  switch (field) {
    case FieldCode::State: return State;
    case FieldCode::Status: return StatusText;
    case FieldCode::Path: return LocalPath;
    default: return TGenGXRNode::GetFieldText(field);
  }
}

bool TBaseGXRNode::HasState(Text state) const {
  return sys::EqualsNoCase(State, LoadString(state));
}

void TBaseGXRNode::Start() {
  ChangeState(Text::Running);
}

void TBaseGXRNode::Stop() {
  ChangeState(Text::Stopped);
}

void TBaseGXRNode::Pause() {
  ChangeState(HasState(Text::Paused) ? Text::Running : Text::Paused);
}

void TBaseGXRNode::ChangeState(Text state) {
  State = LoadString(state);
  NotifyViews();
}

void TVirtDirNode::NewVirtualDirectory(ConsoleDialogs& dialogs) {
  dialogs.RunWizard(Wizard::FtpVirtualDirectory, *this);
}

void TVirtWebDirNode::NewVirtualDirectory(ConsoleDialogs& dialogs) {
  dialogs.RunWizard(Wizard::WebVirtualDirectory, *this);
}

void TDirNode::NewVirtualDirectory(ConsoleDialogs& dialogs) {
  dialogs.RunWizard(Wizard::WebVirtualDirectory, *this);
}

TWwwAndFtpNode::TWwwAndFtpNode() {
  State = LoadString(Text::Stopped);
}

std::string TWwwAndFtpNode::GetFieldText(FieldCode field) const {
  switch (field) {
    case FieldCode::IpAddress: return IPAddress;
    case FieldCode::TcpPort: return TCPPort;
    default: return TBaseGXRNode::GetFieldText(field);
  }
}

std::string TWWWNode::GetFieldText(FieldCode field) const {
  return field == FieldCode::HostHeader ? HostHeader : TWwwAndFtpNode::GetFieldText(field);
}

void TWWWNode::NewVirtualDirectory(ConsoleDialogs& dialogs) {
  dialogs.RunWizard(Wizard::WebVirtualDirectory, *this);
}

void TWWWNode::NewSite(ConsoleDialogs& dialogs) {
  if (Parent()) dialogs.RunWizard(Wizard::WebSite, *Parent());
}

void TFTPNode::NewVirtualDirectory(ConsoleDialogs& dialogs) {
  dialogs.RunWizard(Wizard::FtpVirtualDirectory, *this);
}

void TFTPNode::NewSite(ConsoleDialogs& dialogs) {
  if (Parent()) dialogs.RunWizard(Wizard::FtpSite, *Parent());
}

bool TComputerNode::Assign(const TConsoleNode& source) {
  const auto* computer = dynamic_cast<const TComputerNode*>(&source);
  if (computer) {
    connected_ = computer->connected_;
    MasterWWW.Assign(computer->MasterWWW);
    MasterFTP.Assign(computer->MasterFTP);
    Users = computer->Users;
  }
  return TGenGXRNode::Assign(source) && computer;
}

std::span<const NodeColumn> TComputerNode::Columns() const {
  return kComputerColumns;
}

std::string TComputerNode::GetFieldText(FieldCode field) const {
  switch (field) {
    case FieldCode::Local: return LocalPath;
    case FieldCode::ConnectionType: return LoadString(Text::TcpIp);
    case FieldCode::ComputerStatus: return StatusText;
    default: return TGenGXRNode::GetFieldText(field);
  }
}

void TComputerNode::SetConnected(bool connected) {
  if (std::exchange(connected_, connected) != connected) NotifyViews();
}

TGXRNode* FindSnapin(TConsoleNode* node) {
  const auto* root = FindAncestorOfClass<TConsoleRootNode>(node);
  if (!root) return nullptr;
  for (const auto& child : root->Children()) {
    if (auto* snapin = dynamic_cast<TGXRNode*>(child.get())) return snapin;
  }
  return nullptr;
}

StringList AddressChoices(TConsoleNode& node) {
  StringList choices = {LoadString(Text::ShownUnassigned)};
  if (const auto* root = FindAncestorOfClass<TConsoleRootNode>(&node)) {
    choices.insert(choices.end(), root->HostAddresses.begin(), root->HostAddresses.end());
  }
  return choices;
}

std::string NormalizeUnassignedAddress(std::string_view text) {
  const bool unassigned = sys::EqualsNoCase(text, LoadString(Text::ShownUnassigned));
  return unassigned ? LoadString(Text::StoredUnassigned) : std::string(text);
}

}  // namespace halvorn
