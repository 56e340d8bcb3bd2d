// The fixture of the model's tests: the simulation's strings, and the sample server.
#pragma once

#include <gmock/gmock.h>

#include "resources/simulation/simulation_resources.h"
#include "samples/scenario/scenario.h"

namespace halvorn {

class ModelTest : public testing::Test {
 protected:
  ModelTest() { sys::SetResources(sys::ResourceModule(SimulationResources())); }

  // By its path below the computer.
  template <class Node = TBaseGXRNode>
  Node& Find(const std::string& path) {
    TConsoleNode* node = FindNodeByPath(computer_.Name() + '\\' + path, computer_);
    if (!node) throw std::logic_error("no node " + path);
    return dynamic_cast<Node&>(*node);
  }

  samples::Scenario scenario_ = samples::SampleScenario();
  TConsoleRootNode& root_ = scenario_.root();
  TComputerNode& computer_ = scenario_.computer();
  TWWWNode& web_ = Find<TWWWNode>("Default Web Site");
  TFTPNode& ftp_ = Find<TFTPNode>("Default FTP Site");
};

}  // namespace halvorn
