// Builds scenarios: the simulation files that HALVORN loads.
//
//   samples::Scenario scenario;
//   scenario.AddWebSite("Shop", R"(C:\Shop)").TCPPort = "8080";
//   scenario.Save("shop.sim");
#pragma once

#include <memory>
#include <string_view>

#include "simulation/console/model/server_nodes.h"

namespace samples {

// Starts as the default server with no sites, and a small file system. The nodes that it hands out
// may be changed freely. It works whatever the program's resource module is.
class Scenario {
 public:
  Scenario();

  halvorn::TConsoleRootNode& root() const { return *root_; }
  halvorn::TComputerNode& computer() const { return *computer_; }
  halvorn::TConsoleNode& fileSystem() const { return *fileSystem_; }

  // Running, readable by anyone, on no particular address and the usual port.
  halvorn::TWWWNode& AddWebSite(std::string_view name, std::string_view homeDirectory);
  halvorn::TFTPNode& AddFtpSite(std::string_view name, std::string_view homeDirectory);
  // Makes a name known to the name server, and its address one that sites can choose.
  void AddHost(std::string_view name, std::string_view address);

  // Throws halvorn::SimError when the file cannot be written.
  void Save(std::string_view path) const;

 private:
  std::unique_ptr<halvorn::TConsoleRootNode> root_;
  halvorn::TComputerNode* computer_;
  std::unique_ptr<halvorn::TConsoleNode> fileSystem_;
};

// Appends a virtual directory, directory or file that takes its parent's settings.
template <class Node>
Node& AddContent(halvorn::TBaseGXRNode& parent, std::string_view name) {
  Node& node = parent.Add<Node>(name);
  node.Assign(parent);
  node.SetName(name);
  node.LocalPath = parent.LocalPath + '\\' + std::string(name);
  return node;
}

// A server with a node of every kind. Its sites are Console Root\Telvarin\*NT5*\ followed by
// "Default FTP Site", "Default Web Site" and "Intranet" (port 8080); all of them are running.
Scenario SampleScenario();

}  // namespace samples
