// Ties the controls of a page or dialog to a node's fields, and their states to one another:
//
//   Bind(footerOn_, &ContentFields::EnableDocumentFooter);
//   Bind(footer_, &ContentFields::DocumentFooter);
//   EnableWhen(Ticked(footerOn_), footer_, browse_);
//
// The rules are applied again whenever a bound or watched control changes.
//
// Loading and saving go by the order of binding. Loading shows every bound field in that order and
// then applies the rules, so that they see the whole node. Saving writes every bound field
// back in the same order, from its control as it stands, also from one that a rule has disabled;
// nothing is saved until the page or dialog is saved as a whole.
//
// What the keys do goes by the order of layout instead, and is decided where the platform arranges
// the focus (ArrangeFocus, in platform/forms/qt_peer.cpp): Tab follows the controls as they are
// laid out, the first one that can have the focus has it when the page or dialog opens, and a
// label's letter moves the focus to the control laid out after it, without ticking or choosing it.
#pragma once

#include <functional>
#include <vector>

#include "platform/forms/forms.h"
#include "simulation/console/model/node_fields.h"

namespace halvorn {

class TW95Slider;

using Condition = std::function<bool()>;

Condition Ticked(const forms::CheckBox& box);
Condition Chosen(const forms::RadioGroup& group, int index);
Condition Selected(const forms::ListBox& list);
template <class... Edits>
Condition Filled(const Edits&... edits) {
  return [&edits...] { return (!edits.empty() && ...); };
}

// How each kind of control shows a value and gives it back. A number that is not one is 0; a
// choice with nothing chosen leaves its field as it is.
void ShowValue(forms::CheckBox& box, bool value);
void TakeValue(const forms::CheckBox& box, bool& value);
void ShowValue(forms::Edit& edit, const std::string& value);
void TakeValue(const forms::Edit& edit, std::string& value);
void ShowValue(forms::Edit& edit, int32_t value);
void TakeValue(const forms::Edit& edit, int32_t& value);
void ShowValue(forms::SpinEdit& spin, int32_t value);
void TakeValue(const forms::SpinEdit& spin, int32_t& value);
void ShowValue(forms::RadioGroup& group, int32_t value);
void TakeValue(const forms::RadioGroup& group, int32_t& value);
void ShowValue(forms::ComboBox& combo, int32_t value);
void TakeValue(const forms::ComboBox& combo, int32_t& value);
void ShowValue(TW95Slider& slider, int32_t value);
void TakeValue(const TW95Slider& slider, int32_t& value);
void ShowValue(forms::ListBox& list, const StringList& value);
void TakeValue(const forms::ListBox& list, StringList& value);
void ShowValue(forms::Memo& memo, const StringList& value);
void TakeValue(const forms::Memo& memo, StringList& value);

class Bindings {
 protected:
  Bindings() = default;
  ~Bindings() = default;

  // `shown` turns the stored value into the one that the control shows.
  template <class Control, class Fields, class T, class Shown = std::identity>
  void Bind(Control& control, T Fields::*field, Shown shown = {}) {
    Transfer<Fields>([=, &control](Fields& fields) { ShowValue(control, shown(fields.*field)); },
                     [=, &control](Fields& fields) { TakeValue(control, fields.*field); });
    Watch(control);
  }
  // For a value that is not simply one control's.
  template <class Fields>
  void Transfer(std::function<void(Fields&)> load, std::function<void(Fields&)> save = {}) {
    loads_.push_back([load](TConsoleNode& node) { load(dynamic_cast<Fields&>(node)); });
    if (save) saves_.push_back([save](TConsoleNode& node) { save(dynamic_cast<Fields&>(node)); });
  }

  // Bound controls that need no name, for a layout.
  template <class Fields>
  forms::Item CheckFor(std::string_view caption, bool Fields::*field) {
    auto box = std::make_shared<forms::CheckBox>(caption);
    Bind(*box, field);
    return forms::Item(std::move(box));
  }
  template <class Control = forms::Edit, class Fields, class T>
  forms::Item EditFor(T Fields::*field) {
    auto edit = std::make_shared<Control>();
    Bind(*edit, field);
    return forms::Item(std::move(edit));
  }

  template <class... Controls>
  void EnableWhen(Condition condition, Controls&... controls) {
    AddRule([condition, &controls...] { forms::Enable(condition(), controls...); });
  }
  void AddRule(forms::Event rule) { rules_.push_back(std::move(rule)); }

  // Adds an action to an event; the rules are applied after it.
  void On(forms::Event& event, forms::Event action = {});
  template <class Control>
  void Watch(Control& control) {
    if constexpr (requires { control.onChange; }) {
      On(control.onChange);
    } else if constexpr (requires { control.onClick; }) {
      On(control.onClick);
    }
  }

  void LoadFields(TConsoleNode& node);
  void SaveFields(TConsoleNode& node) const;
  void ApplyRules() const;

 private:
  std::vector<std::function<void(TConsoleNode&)>> loads_;
  std::vector<std::function<void(TConsoleNode&)>> saves_;
  std::vector<forms::Event> rules_;
};

}  // namespace halvorn
