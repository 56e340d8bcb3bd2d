/*
 * Moves values between controls and node fields and keeps the controls' states in step. A page or
 * dialog first registers loaders, savers and rules with Bindings; LoadFields and SaveFields then
 * run them, and bound controls go through the ShowValue and TakeValue overloads that fit them. On
 * wraps a control's event so that the rules run again after its actions.
 */
#include "simulation/console/dialogs/bindings.h"

#include "simulation/console/model/numbers.h"
#include "simulation/controls/w95slidr.h"

namespace halvorn {

using namespace forms;

// The conditions keep references and read the control when called, so the control must outlive
// them.
Condition Ticked(const CheckBox& box) {
  return [&box] { return box.checked(); };
}

Condition Chosen(const RadioGroup& group, int index) {
  return [&group, index] { return group.index() == index; };
}

Condition Selected(const ListBox& list) {
  return [&list] { return list.index() >= 0; };
}

void ShowValue(CheckBox& box, bool value) {
  box.SetChecked(value);
}
void TakeValue(const CheckBox& box, bool& value) {
  value = box.checked();
}

void ShowValue(Edit& edit, const std::string& value) {
  edit.SetText(value);
}
void TakeValue(const Edit& edit, std::string& value) {
  value = edit.text();
}

void ShowValue(Edit& edit, int32_t value) {
  edit.SetText(std::to_string(value));
}
void TakeValue(const Edit& edit, int32_t& value) {
  value = IntegerOr(edit.text(), 0);
}

void ShowValue(SpinEdit& spin, int32_t value) {
  spin.SetValue(value);
}
void TakeValue(const SpinEdit& spin, int32_t& value) {
  value = spin.value();
}

void ShowValue(RadioGroup& group, int32_t value) {
  group.SetIndex(value);
}
void TakeValue(const RadioGroup& group, int32_t& value) {
  if (group.index() >= 0) value = group.index();
}

void ShowValue(ComboBox& combo, int32_t value) {
  combo.SetIndex(value);
}
void TakeValue(const ComboBox& combo, int32_t& value) {
  if (combo.index() >= 0) value = combo.index();
}

void ShowValue(TW95Slider& slider, int32_t value) {
  slider.SetProgress(value);
}
void TakeValue(const TW95Slider& slider, int32_t& value) {
  value = slider.Progress();
}

void ShowValue(ListBox& list, const StringList& value) {
  list.SetItems(value);
}
void TakeValue(const ListBox& list, StringList& value) {
  value = list.items();
}

void ShowValue(Memo& memo, const StringList& value) {
  memo.SetLines(value);
}
void TakeValue(const Memo& memo, StringList& value) {
  value.clear();
  // Cuts each line to kMaxText characters; shorter ones, empty ones included, are copied whole.
  for (const std::string& line : memo.lines()) value.push_back(line.substr(0, kMaxText));
}

void Bindings::On(Event& event, Event action) {
  // The copy in earlier is needed because this very assignment overwrites event. Calling On twice
  // nests the handlers: first action, rules, second action, rules.
  event = [this, earlier = event, action = std::move(action)] {
    Fire(earlier);
    Fire(action);
    ApplyRules();
  };
}

void Bindings::LoadFields(TConsoleNode& node) {
  // A binding casts the node by reference, so a node without the fields it names ends loading with
  // std::bad_cast.
  for (const auto& load : loads_) load(node);
  ApplyRules();
}

void Bindings::SaveFields(TConsoleNode& node) const {
  for (const auto& save : saves_) save(node);
}

void Bindings::ApplyRules() const {
  for (const Event& rule : rules_) rule();
}

}  // namespace halvorn
