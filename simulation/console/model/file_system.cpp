#include "simulation/console/model/file_system.h"

#include <initializer_list>

#include "platform/system/code_page.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {
namespace {

// In the order of the type ids.
constexpr std::string_view kPlaceBitmaps[] = {
    "SMDesktop",   "SMMyComputer",       "SmFloppy",    "SMHardDisk",    "SMNetNeighborhood",
    "SMEntireNet", "SMVantorWindowsNet", "SMWorkgroup", "SMNetComputer", "SMCDROMDRIVE",
};

bool IsDrive(const TConsoleNode& node) {
  return Is<TFloppy>(&node) || Is<THardDisk>(&node) || Is<TCDROMDRive>(&node);
}

// "C:" for a drive whose caption holds its letter; the caption otherwise.
std::string PathPiece(const TConsoleNode& node) {
  const size_t colon = node.Name().find(':');
  const bool hasLetter = IsDrive(node) && colon != std::string::npos && colon > 0;
  return hasLetter ? node.Name().substr(colon - 1, 2) : node.Name();
}

void AddFolder(TConsoleNode& drive, std::string_view name,
               std::initializer_list<std::string_view> files) {
  auto& folder = drive.Add<TDirNode>(name);
  for (const std::string_view file : files) folder.Add<TFileNode>(file);
}

}  // namespace

std::string_view PlaceBitmapName(NodeTypeId type) {
  return kPlaceBitmaps[static_cast<int>(type) - static_cast<int>(NodeTypeId::Desktop)];
}

std::unique_ptr<TDesktop> EmptyDesktop() {
  auto desktop = std::make_unique<TDesktop>();
  desktop->SetName("Desktop");
  return desktop;
}

void AddQuickOutline(TConsoleNode& root) {
  auto& computer = root.Add<TMyComputer>("My Computer");
  computer.Add<TFloppy>(sys::FromUtf8("3½ Floppy (A:)"));
  auto& disk = computer.Add<THardDisk>("C:");
  AddFolder(disk, "My Documents", {"Default.htm", "Test.htm", "Ostrada.txt", "Yendra.htm"});
  AddFolder(disk, "Program Files", {"HomePage.htm", "Company.htm"});
  AddFolder(disk, "Windows", {"Create.htm", "Success.htm"});
  computer.Add<THardDisk>("D:").Add<TDirNode>("Yendra Inc.").Add<TDirNode>("Catalog");

  auto& workgroup = root.Add<TNetNeighborhood>("Network Neighborhood")
                        .Add<TEntireNet>("Entire Network")
                        .Add<TVantorWindowsNet>("Ostrada Windows Network")
                        .Add<TWorkgroup>("Workgroup");
  for (const std::string_view name : {"Yendra One", "Yendra Two", "Yendra Three"}) {
    workgroup.Add<TNetComputer>(name);
  }
}

std::string GetItemPath(const TConsoleNode& node) {
  const std::string above = IsDrive(node) || !node.Parent() ? "" : GetItemPath(*node.Parent());
  return (above + PathPiece(node) + '\\').substr(0, kMaxText);
}

std::string GetFilePath(const TConsoleNode& node) {
  if (!Is<TBaseGXRNode>(&node) || !node.Parent()) return node.Name();
  return (GetFilePath(*node.Parent()) + '\\' + node.Name()).substr(0, kMaxText);
}

}  // namespace halvorn
