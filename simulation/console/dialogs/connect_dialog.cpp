/*
 * Looks a typed name up among the direct children of one node and marks the computer it finds as
 * connected; OK closes the dialog only after a match.
 */
#include "simulation/console/dialogs/connect_dialog.h"

#include "platform/system/ascii.h"

namespace halvorn {

using namespace forms;

TConectComp::TConectComp(TGXRNode& snapin) : Dialog("Connect To Computer"), snapin_(snapin) {
  SetContent(Row("&Computer Name:", Wide(kFieldWidth, name_)), ButtonRow(Help::Disabled));
  Watch(name_);
  EnableWhen(Filled(name_), ok_);
}

bool TConectComp::Accept() {
  const std::string name = name_.text();
  TComputerNode* computer = FindComputer(name);
  // The name is tried as typed first. Only if that finds nothing is it tried again without its two
  // leading backslashes, so both spellings reach the same node.
  if (!computer && name.starts_with(kNetworkPrefix)) {
    computer = FindComputer(name.substr(kNetworkPrefix.size()));
  }
  if (!computer) {
    ShowWarning(Text::UnableToConnect, Text::ToolCaption);
    return false;
  }
  computer->SetConnected(true);
  return true;
}

TComputerNode* TConectComp::FindComputer(std::string_view name) const {
  for (const auto& child : snapin_.Children()) {
    auto* computer = dynamic_cast<TComputerNode*>(child.get());
    if (computer && sys::EqualsNoCase(computer->Name(), name)) return computer;
  }
  return nullptr;
}

}  // namespace halvorn
