/*
 * Provides the message helpers and the modal cycle that the other dialogs build on. Run applies
 * the enabling rules, shows the form and reports whether it closed with OK; a click on OK first
 * asks the virtual Accept, which can refuse. NodeDialog and RecordDialog wrap that cycle: they
 * fill the controls before Run and read them back only after OK, so Cancel writes nothing through
 * them.
 */
#include "simulation/console/dialogs/dialog.h"

#include <algorithm>

#include "simulation/console/model/numbers.h"
#include "simulation/console/model/server_nodes.h"
#include "simulation/controls/message_box.h"

namespace halvorn {

using namespace forms;

void ShowNotAvailable() {
  Win95MessageBox(LoadString(Text::NotAvailable), LoadString(Text::SimulatorCaption),
                  MessageType::Information);
}

void ShowWarning(Text message, Text caption) {
  Win95MessageBox(LoadString(message), LoadString(caption), MessageType::Warning);
}

bool Confirm(Text question, Text caption) {
  return Win95MessageBox(LoadString(question), LoadString(caption), MessageType::Confirmation,
                         kYesNo) == ModalResult::Yes;
}

Item UnavailableButton(std::string_view caption) {
  return NewButton(caption, ShowNotAvailable);
}

bool CheckPort(std::string_view text, Text caption) {
  // The fallback of -1 makes text that is no integer fail the same test as 0 or a negative number.
  const bool isPositive = IntegerOr(text, -1) > 0;
  if (!isPositive) ShowWarning(Text::PositiveIntegerNeeded, caption);
  return isPositive;
}

void FillAddressCombo(TConsoleNode& node, ComboBox& combo) {
  combo.SetItems(AddressChoices(node));
  combo.SetIndex(0);
}

void SelectAddress(ComboBox& combo, std::string_view address) {
  // An address that is not found gives a negative index, which max turns into 0, the entry that
  // FillAddressCombo selects too.
  combo.SetIndex(std::max(combo.IndexOf(address), 0));
}

int SelectedRecord(const StringGrid& grid) {
  // Grid row 1 is record 0. Row 0 gives -1 and an unselected row of -1 gives -2, so callers must
  // test for below 0, not for -1.
  return grid.row() - 1;
}

MoveButton::MoveButton(Direction direction) : Button({}) {
  SetPicture(direction == kUp ? "MoveUp" : "MoveDown");
  SetName(direction == kUp ? "Move Up" : "Move Down");
}

Dialog::Dialog(std::string_view caption) : TWin95Form(caption) {
  ok_.onClick = [this] {
    // The result is cleared before Accept runs, so a refusal leaves None and the form stays open.
    SetModalResult(ModalResult::None);
    if (Accept()) SetModalResult(ModalResult::Ok);
  };
}

bool Dialog::Run() {
  ApplyRules();
  return ShowModal() == ModalResult::Ok;
}

Item Dialog::ButtonRow(Help help, std::string_view helpCaption) {
  Item row = Buttons(ok_, NewButton("Cancel", ModalResult::Cancel));
  if (help == Help::Disabled) row.items.push_back(DisabledButton(helpCaption));
  if (help == Help::Unavailable) row.items.push_back(UnavailableButton(helpCaption));
  return Column(Space(2), std::move(row));
}

bool NodeDialog::RunOn(TConsoleNode& node) {
  // Set before the form is shown, because handlers of a derived dialog may use Node while it is
  // open.
  Node = &node;
  LoadFields(node);
  if (!Run()) return false;
  SaveFields(node);
  return true;
}

std::optional<Record> RecordDialog::Ask(const Record& proposal) {
  // Stops at the shorter of the two, so with the default empty proposal the edits keep their text.
  for (size_t i = 0; i < std::min(edits_.size(), proposal.size()); ++i) {
    edits_[i]->SetText(proposal[i]);
  }
  if (!Run()) return std::nullopt;
  Record record;
  for (const Edit* edit : edits_) record.push_back(edit->text());
  return record;
}

Item RecordDialog::Entry(std::string_view label) {
  // The dialog owns the edit, and edits_ only points to it. The order of the Entry calls is the
  // order of the texts in the record.
  Edit& edit = *edits_.emplace_back(&Own<Edit>());
  Watch(edit);
  return Row(label, Wide(kFieldWidth, edit));
}

void RecordDialog::RequireAll() {
  EnableWhen([this] { return std::ranges::none_of(edits_, &Edit::empty); }, ok_);
}

}  // namespace halvorn
