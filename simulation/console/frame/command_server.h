// The DDE items through which a test's commands run the simulation. See docs/interfaces.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulation/console/frame/main_form.h"
#include "simulation/console/model/answer_builder.h"

namespace halvorn {

// Each item holds lines of text. A poke replaces them and runs the item's command, which may
// replace them again for a request to read. Calls may come while a dialog is open.
class CommandServer {
 public:
  static constexpr std::string_view kService = "HALVORN";
  static constexpr std::string_view kTopic = "COMMAND";

  explicit CommandServer(TMainForm& frame) : frame_(frame) {}

  // These fail only for an item that does not exist.
  bool Poke(std::string_view item, std::string_view data);
  std::optional<std::string> Request(std::string_view item);

 private:
  struct Item {
    std::string_view name;
    void (CommandServer::*command)(Item&) = nullptr;
    StringList lines;

    std::string text() const { return lines.empty() ? "" : lines.front().substr(0, kMaxText); }
  };

  Item* Find(std::string_view name);
  void InitializeSim(Item& item);
  void SetFields(Item& item);
  void Answer(Item& item);
  void Terminate(Item&);
  void ShowSim(Item&);
  void HideSim(Item&);
  void TaskState(Item& item);

  TMainForm& frame_;
  bool Initialized = false;
  bool FieldsSet = false;
  AnswerKey key_;
  std::vector<Item> items_ = {
      {"PARSER"},
      {"INITIALIZESIM", &CommandServer::InitializeSim},
      {"FIELDS", &CommandServer::SetFields},
      {"BUILDANSWER", &CommandServer::Answer},
      {"TERMINATESIM", &CommandServer::Terminate},
      {"SHOWSIM", &CommandServer::ShowSim},
      {"HIDESIM", &CommandServer::HideSim},
      {"TASKSTATE", &CommandServer::TaskState},
  };
};

}  // namespace halvorn
