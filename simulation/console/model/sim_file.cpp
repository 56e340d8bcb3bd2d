#include "simulation/console/model/sim_file.h"

#include "platform/system/file.h"
#include "platform/system/format.h"
#include "simulation/console/model/file_system.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

constexpr int32_t kMagic = 80371;
constexpr int32_t kVersion = 1;

int32_t ReadHeaderField(SimReader& reader, Text failure) {
  try {
    return reader.ReadInteger();
  } catch (const forms::FilerError&) {
    throw SimError(LoadString(failure));
  }
}

void ReadHeader(SimReader& reader) {
  if (ReadHeaderField(reader, Text::MagicUnreadable) != kMagic) {
    throw SimError(LoadString(Text::MagicWrong));
  }
  const int32_t version = ReadHeaderField(reader, Text::VersionUnreadable);
  if (version > kVersion) {
    throw SimError(LoadString(Text::VersionTooNew) + std::to_string(kVersion) +
                   LoadString(Text::VersionOfFile) + std::to_string(version));
  }
}

SimError InvalidNodeType(NodeTypeId type) {
  return SimError(LoadString(Text::InvalidNodeType) + std::to_string(static_cast<int>(type)));
}

}  // namespace

std::unique_ptr<TConsoleNode> CreateNode(NodeTypeId type) {
  switch (type) {
    case NodeTypeId::Console: return std::make_unique<TConsoleNode>();
    case NodeTypeId::StandardView: return std::make_unique<TStandardViewNode>();
    case NodeTypeId::ConsoleRoot: return std::make_unique<TConsoleRootNode>();
    case NodeTypeId::Snapin: return std::make_unique<TGXRNode>();
    case NodeTypeId::Computer: return std::make_unique<TComputerNode>();
    case NodeTypeId::Content: return std::make_unique<TBaseGXRNode>();
    case NodeTypeId::FtpVirtualDirectory: return std::make_unique<TVirtDirNode>();
    case NodeTypeId::Directory: return std::make_unique<TDirNode>();
    case NodeTypeId::File: return std::make_unique<TFileNode>();
    case NodeTypeId::Site: return std::make_unique<TWwwAndFtpNode>();
    case NodeTypeId::WebSite: return std::make_unique<TWWWNode>();
    case NodeTypeId::FtpSite: return std::make_unique<TFTPNode>();
    case NodeTypeId::WebVirtualDirectory: return std::make_unique<TVirtWebDirNode>();
    case NodeTypeId::Folder: return std::make_unique<TGXRFolder>();
    case NodeTypeId::Desktop: return std::make_unique<TDesktop>();
    case NodeTypeId::MyComputer: return std::make_unique<TMyComputer>();
    case NodeTypeId::Floppy: return std::make_unique<TFloppy>();
    case NodeTypeId::HardDisk: return std::make_unique<THardDisk>();
    case NodeTypeId::NetNeighborhood: return std::make_unique<TNetNeighborhood>();
    case NodeTypeId::EntireNet: return std::make_unique<TEntireNet>();
    case NodeTypeId::VantorWindowsNet: return std::make_unique<TVantorWindowsNet>();
    case NodeTypeId::Workgroup: return std::make_unique<TWorkgroup>();
    case NodeTypeId::NetComputer: return std::make_unique<TNetComputer>();
    case NodeTypeId::CdRomDrive: return std::make_unique<TCDROMDRive>();
  }
  return nullptr;
}

std::string OpenSimFile(std::string_view path) {
  sys::IoResult<std::string> bytes = sys::ReadFile(path);
  if (!bytes) throw SimError(sys::Format("Cannot open file %s", path));
  return *std::move(bytes);
}

std::unique_ptr<TConsoleNode> ReadSimFile(SimReader& reader, NodeTypeId rootType) {
  ReadHeader(reader);
  std::unique_ptr<TConsoleNode> root = ReadNode(reader);
  if (root->TypeId() != rootType) throw InvalidNodeType(root->TypeId());
  return root;
}

std::unique_ptr<TConsoleNode> ReadNode(SimReader& reader) {
  const auto type = static_cast<NodeTypeId>(reader.ReadInteger());
  std::unique_ptr<TConsoleNode> node = CreateNode(type);
  if (!node) throw InvalidNodeType(type);
  node->Load(reader);
  return node;
}

void WriteSimFile(forms::Writer& writer, const TConsoleNode& root) {
  writer.WriteInteger(kMagic);
  writer.WriteInteger(kVersion);
  root.WriteTypeId(writer);
  root.Save(writer);
}

void SaveSimFile(std::string_view path, const TConsoleNode& consoleRoot,
                 const TConsoleNode& fileSystemRoot) {
  forms::Writer writer;
  WriteSimFile(writer, consoleRoot);
  WriteSimFile(writer, fileSystemRoot);
  if (!sys::ReplaceFile(path, writer.data())) {
    throw SimError(sys::Format("Cannot create file %s", path));
  }
}

}  // namespace halvorn
