// The server as it is when its snap-in has just been added to a console.
#pragma once

#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// Appends the snap-in with its one computer.
TGXRNode& AddServerSnapin(TConsoleNode& root);
TComputerNode& AddDefaultComputer(TConsoleNode& parent);

}  // namespace halvorn
