// Simulation files: the console tree, then the emulated file system. See docs/formats.md.
// Failures are exceptions whose text is meant for the user.
#pragma once

#include "simulation/console/model/console_node.h"
#include "simulation/console/model/sim_reader.h"

namespace halvorn {

// The bytes of a file, for a SimReader.
std::string OpenSimFile(std::string_view path);

// One tree, whose root must be of the given type.
std::unique_ptr<TConsoleNode> ReadSimFile(SimReader& reader, NodeTypeId rootType);
template <class Root>
std::unique_ptr<Root> ReadSimFile(SimReader& reader) {
  return std::unique_ptr<Root>(static_cast<Root*>(ReadSimFile(reader, Root().TypeId()).release()));
}
std::unique_ptr<TConsoleNode> ReadNode(SimReader& reader);

void WriteSimFile(forms::Writer& writer, const TConsoleNode& root);
// A failure leaves an earlier file as it was.
void SaveSimFile(std::string_view path, const TConsoleNode& consoleRoot,
                 const TConsoleNode& fileSystemRoot);

}  // namespace halvorn
