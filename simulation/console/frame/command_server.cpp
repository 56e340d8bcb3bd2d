/*
 * Holds named text items: a poke stores its lines and runs the item's command, and a later request
 * reads whatever lines the item then has. Commands take their argument from the first line only,
 * and two of them, BUILDANSWER and TASKSTATE, overwrite the poked text with a reply. INITIALIZESIM
 * has to come before FIELDS, and both before BUILDANSWER; the two flags that track this are never
 * cleared here.
 */
#include "simulation/console/frame/command_server.h"

#include <algorithm>
#include <exception>

#include "platform/gui/loop.h"
#include "platform/system/ascii.h"
#include "simulation/controls/message_box.h"

namespace halvorn {

using forms::MessageDialog;
using forms::MessageType;

CommandServer::Item* CommandServer::Find(std::string_view name) {
  // Names match in any letter case. The pointer returned stays good because items_ keeps its size
  // after construction.
  const auto item = std::ranges::find_if(
      items_, [name](const Item& item) { return sys::EqualsNoCase(item.name, name); });
  return item == items_.end() ? nullptr : &*item;
}

bool CommandServer::Poke(std::string_view name, std::string_view data) {
  Item* item = Find(name);
  if (!item) return false;
  const std::vector<std::string_view> lines = sys::SplitLines(data);
  item->lines = StringList(lines.begin(), lines.end());
  // PARSER has no command, so a poke there only stores the lines. The result is true whatever the
  // command does, as false means an unknown name.
  if (item->command) forms::Guarded([&] { (this->*item->command)(*item); });
  return true;
}

std::optional<std::string> CommandServer::Request(std::string_view name) {
  const Item* item = Find(name);
  if (!item) return std::nullopt;
  std::string text;
  // The separator is empty before the first line, so "A" and "B" give "A\r\nB". An item without
  // lines gives an empty string, not nullopt.
  for (const char* separator = ""; const std::string& line : item->lines) {
    text += separator + line;
    separator = "\r\n";
  }
  return text;
}

void CommandServer::InitializeSim(Item& item) {
  // Loading replaces the trees that an open dialog may be working on, so it is refused until the
  // frame is idle.
  if (!frame_.Idle()) {
    Win95MessageBox(LoadString(Text::DialogsStillOpen), LoadString(Text::ToolCaption),
                    MessageType::Warning);
    return;
  }
  Initialized = true;
  const std::string path(WithoutLeadingBlanks(item.text()));
  try {
    frame_.LoadSimFile(path);
  } catch (const std::exception& failure) {
    MessageDialog(std::string("DEBUG: ") + failure.what(), MessageType::Error);
    MessageDialog(' ' + path + ' ', MessageType::Error);
  }
}

void CommandServer::SetFields(Item& item) {
  if (!Initialized) {
    return MessageDialog(
        "Please use the INITIALIZESIM command to initialize the simulator before using the FIELDS "
        "command.",
        MessageType::Warning);
  }
  FieldsSet = true;
  key_ = LocateAnswerKey(item.text());
}

void CommandServer::Answer(Item& item) {
  if (!Initialized || !FieldsSet) {
    return MessageDialog(
        "One or both of the commands INITIALIZESIM and/or FIELDS were not executed before the "
        "BUILDANSWER command was issued.",
        MessageType::Warning);
  }
  // Built from the tree as it is now, so each poke answers for the user's latest changes.
  item.lines = BuildAnswer(frame_.ConsoleRoot(), key_);
}

void CommandServer::Terminate(Item&) {
  gui::PostQuitMessage(0);
}

void CommandServer::ShowSim(Item&) {
  frame_.Show();  // also when the window manager has minimized it
  if (forms::Form* active = forms::ActiveForm()) active->Show();
  forms::BringUpModalForms();
  forms::ProcessMessages();
}

void CommandServer::HideSim(Item&) {
  frame_.Hide();
}

void CommandServer::TaskState(Item& item) {
  item.lines = {frame_.Idle() ? "COMPLETE" : "INCOMPLETE"};
}

}  // namespace halvorn
