// The fixture of the frame's tests: the frame with its commands, and a user in front of it.
#pragma once

#include <gmock/gmock.h>

#include "resources/simulation/simulation_resources.h"
#include "samples/scenario/scenario.h"
#include "simulation/console/frame/command_server.h"
#include "tests/support/forms/form_user.h"
#include "tests/support/sandbox.h"

namespace halvorn {

class MockDialogs : public ConsoleDialogs {
 public:
  MOCK_METHOD(void, OpenPropertySheet, (TConsoleNode&), (override));
  MOCK_METHOD(void, RunWizard, (Wizard, TConsoleNode&), (override));
  MOCK_METHOD(void, ConnectToComputer, (TGXRNode&), (override));
  MOCK_METHOD(void, EditNameServer, (TConsoleRootNode&), (override));
  MOCK_METHOD(void, ShowAbout, (), (override));
};

// As a base class this is constructed before the fixture's members, so the resources are set by
// the time the frame is created.
struct WithSimulationResources {
  WithSimulationResources() { sys::SetResources(sys::ResourceModule(SimulationResources())); }
};

class ConsoleTest : public testing::Test, WithSimulationResources {
 protected:
  static inline const std::string kComputer = R"(Console Root\Telvarin\*NT5*)";

  // Only writes the sample file. A test has to send INITIALIZESIM itself to load it.
  ConsoleTest() {
    samples::SampleScenario().Save("sample.sim");
    frame_.Show();
  }

  void Poke(std::string_view item, std::string_view data = {}) {
    EXPECT_TRUE(commands_.Poke(item, data));
    user_.Settle();
  }
  // Sends the item without data and then reads its reply. An item that has no reply makes value()
  // throw.
  std::string Ask(std::string_view item) {
    Poke(item);
    return commands_.Request(item).value();
  }
  // Whether the active form's tree or grid has a cell with the text.
  template <class Grid>
  bool Lists(std::string_view text) {
    const Grid& grid = user_.Find<Grid>();
    // One counter walks the grid column by column: with 3 rows, i = 4 is column 1, row 1. A grid
    // without rows never enters the loop, so nothing is divided by zero.
    for (int i = 0; i < grid.columnCount() * grid.rowCount(); ++i) {
      if (grid.CellText({i / grid.rowCount(), i % grid.rowCount()}) == text) return true;
    }
    return false;
  }
  std::vector<forms::Form*> Windows() { return user_.Find<forms::MdiClient>().children(); }

  test::FormUser user_;
  // Strict, so a dialog that a test did not expect fails it.
  testing::StrictMock<MockDialogs> dialogs_;
  FileDialogs files_;
  // The order of the members matters: the frame refers to the dialogs above it and the command
  // server to the frame, and they are destroyed in reverse.
  TMainForm frame_{dialogs_, files_};
  CommandServer commands_{frame_};
};

}  // namespace halvorn
