// The emulated file system. Its folders are TDirNode and its files TFileNode.
#pragma once

#include "simulation/console/model/console_node.h"

namespace halvorn {

std::string_view PlaceBitmapName(NodeTypeId type);

// The drives and network places differ only in their number and their picture.
template <NodeTypeId type>
class PlaceNode : public TStandardViewNode {
 public:
  NodeTypeId TypeId() const override { return type; }

 protected:
  NodeBitmaps Bitmaps() const override { return {PlaceBitmapName(type), PlaceBitmapName(type)}; }
};

using TDesktop = PlaceNode<NodeTypeId::Desktop>;
using TMyComputer = PlaceNode<NodeTypeId::MyComputer>;
using TFloppy = PlaceNode<NodeTypeId::Floppy>;
using THardDisk = PlaceNode<NodeTypeId::HardDisk>;
using TNetNeighborhood = PlaceNode<NodeTypeId::NetNeighborhood>;
using TEntireNet = PlaceNode<NodeTypeId::EntireNet>;
using TVantorWindowsNet = PlaceNode<NodeTypeId::VantorWindowsNet>;
using TWorkgroup = PlaceNode<NodeTypeId::Workgroup>;
using TNetComputer = PlaceNode<NodeTypeId::NetComputer>;
using TCDROMDRive = PlaceNode<NodeTypeId::CdRomDrive>;

std::unique_ptr<TDesktop> EmptyDesktop();
// Appends a small computer and network, for an author to start from.
void AddQuickOutline(TConsoleNode& root);

// "C:\My Documents\": from the drive down, with a backslash at the end.
std::string GetItemPath(const TConsoleNode& node);
// "C:\My Documents\Default.htm": from the place that holds the outermost folder down.
std::string GetFilePath(const TConsoleNode& node);

}  // namespace halvorn
