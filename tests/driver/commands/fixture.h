// A driver on the first of three items, with a stand-in item dialog that notes its buttons.
#pragma once

#include <gmock/gmock.h>

#include "driver/commands/krvexapp.h"
#include "driver/commands/startfin.h"
#include "driver/shell/driver.h"
#include "engine/fields/tdgetfld.h"
#include "engine/model/item_lookup.h"
#include "engine/run/tdrdtest.h"
#include "engine/run/tdrlog.h"
#include "platform/desktop/session.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "platform/system/path.h"
#include "samples/builder/candidate.h"
#include "samples/builder/command.h"
#include "tests/support/alerts.h"
#include "tests/support/desktop/virtual_desktop.h"
#include "tests/support/sandbox.h"

namespace krv {

using Var = samples::Variable;

// "Task" is scored by commands, "Outside" is answered through DDE, "Plain" is neither.
class Commands : public testing::Test {
 protected:
  using enum Property;

  Commands() {
    samples::ListBuilder& section = file.Test().Section("All");
    section.Choice("Task", "?", {"a", "b"}, "A").Set(ScoredByCommands);
    section.Choice("Outside", "?", {"a", "b"}, "A").Set(AnswerFlags, AnswerFlag::AnsweredByDde);
    section.Choice("Plain", "?", {"a", "b"}, "A");
  }

  samples::CommandBuilder Command(std::string_view name = "Go") { return AddCommand(file, name); }

  static Status OpenRun(krv::Run& run) {
    run.options = {.resourceFile = "exam.res", .testName = "Main", .candidateFile = "userinfo.tmp"};
    run.startDirectory = sys::CurrentDirectory();
    return OpenTestSession(run);
  }

  // Once the commands are written.
  void Open() {
    file.Write("exam.res");
    samples::WriteCandidateData("userinfo.tmp", {{"invoice", "42"}, {"lastname", "x; touch hit"}});
    driver.run.fields = &fields;
    driver.run.programs = &DesktopPrograms();
    ASSERT_TRUE(OpenRun(driver.run) && CreateResponseLog(driver.run)) << alerts.fatalText;
    driver.run.MoveTo(0);
    driver.run.deliveryState = DeliveryState::DELIVERY_ITEMS;
  }

  // Gives the text with which the driver would end.
  std::string Go(std::string_view name = "Go", CommandContext context = CommandContext::ItemEvent) {
    if (!driver.run.test.store) Open();
    alerts.fatalText.clear();
    const Result<CommandOutcome> result = RunCommand(driver, name, context);
    outcome = result.value_or({});
    EXPECT_EQ(driver.run.variables.commandLevel, std::ssize(driver.scripts.runningCommands));
    return !result && alerts.fatalText.empty() ? "(silent failure)" : alerts.fatalText;
  }

  std::string Value(std::string_view name) const {
    const Variable* variable = driver.run.variables.FindVariable(name, kGlobalOwner);
    return variable ? ValueToString(variable->value) : "(none)";
  }
  ItemEntry& Item(std::string_view name) { return *FindItemByName(driver.run.test, name); }

  samples::TestFile file;
  Driver driver;
  TestFields fields{driver.run};
  test::RecordedAlerts alerts;
  CommandOutcome outcome;
};

struct Desktop {
  test::VirtualDesktop desktop;
  gui::Application application{"test"};
  desktop::Session session;
};

class CommandsOnDesktop : protected Desktop, public Commands {
 protected:
  static constexpr gui::Size kDialogMinimum{300, 200};

  CommandsOnDesktop() {
    const auto procedure = [this](gui::Msg& message) {
      if (message.id == gui::WM_COMMAND) pressed_.push_back(message.As<gui::Command>().id);
      if (message.id == gui::WM_GETMINMAXINFO) message.As<gui::Size>() = kDialogMinimum;
      return gui::Reply::Default;
    };
    driver.mainWindow = main_ = gui::Window::Create({.text = "Main", .bounds = {0, 0, 800, 600}});
    driver.itemDialog = gui::Window::Create(
        {.text = "Item", .bounds = {0, 0, 800, 600}, .parent = main_, .procedure = procedure});
    main_.Show();
    driver.itemDialog.Show();
  }
  ~CommandsOnDesktop() override { CloseAllApplications(driver); }

  static std::string Peer() { return test::BuildFile("tests/platform/desktop/peer/PEER"); }

  // The buttons pressed since the last call.
  std::vector<int> Pressed() {
    gui::DispatchUntil([&] { return !gui::IsQueued(driver.itemDialog, gui::WM_COMMAND); });
    return std::exchange(pressed_, {});
  }

 private:
  std::vector<int> pressed_;
  gui::OwnedWindow main_;
};

}  // namespace krv
