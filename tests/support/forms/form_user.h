// A user at the simulation's forms, who clicks and types with real mouse and key events.
//
//   FormUser user;  // before any form: it holds the gui::Application
//   page.Show();
//   user.Fill("TCP Port:", "0");
//   user.ExpectMessage("Please enter a positive integer.", "OK");
//   user.Expect("Advanced", [&] { user.Click("Add"); user.Click("OK"); });
//   user.Click("Advanced...");  // returns when the dialogs that it opens have closed
//
// A control is called by its caption without '&', the label before it, its hint or its name; it
// must be showing, in an open menu or else in the active form. "Edit...#2" is the second of that
// name. What cannot be found or done fails the test by an exception.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/forms.h"

namespace test {

class FormUser {
 public:
  FormUser();
  // Fails the test if an expected form never came.
  ~FormUser();

  // Null when there is none. `accepts` narrows the search.
  forms::Control* Lookup(std::string_view name,
                         const std::function<bool(forms::Control&)>& accepts = {});
  // An empty name is the first control of the type.
  template <class T = forms::Control>
  T& Find(std::string_view name = {}) {
    auto* found = Lookup(name, [](forms::Control& control) { return Is<T>(&control); });
    return static_cast<T&>(Required(found, name));
  }
  bool Sees(std::string_view name) { return Lookup(name) != nullptr; }
  // Whether it and all its parents are enabled.
  bool CanUse(std::string_view name);

  // A button, check box, radio button, menu item, tab, or the text of a row or cell.
  void Click(std::string_view name, forms::MouseButton button = forms::MouseButton::Left);
  void DoubleClick(std::string_view name);
  void Click(forms::Control& control);
  void Click(forms::Control& control, gui::Point at,
             forms::MouseButton button = forms::MouseButton::Left);
  void DoubleClick(forms::Control& control, gui::Point at);
  // At points of the screen.
  void MoveMouse(gui::Point screen);
  void PressMouse(gui::Point screen, forms::MouseButton button = forms::MouseButton::Left);
  void ReleaseMouse(gui::Point screen, forms::MouseButton button = forms::MouseButton::Left);
  void Drag(gui::Point from, gui::Point to);

  // To the control with the focus.
  void Press(gui::Key key, gui::Modifiers modifiers = {});
  void Type(std::string_view text);
  // Clicks an edit, spin edit or memo, selects its text and types over it.
  void Fill(std::string_view name, std::string_view text);
  // Drops a combo down and picks the item with the keys.
  void Choose(std::string_view name, std::string_view item);

  // What to do when a modal form of that caption opens; `steps` must close it. Expectations are met
  // in order, those made inside `steps` first. A form that nobody expects fails the test.
  void Expect(std::string_view caption, std::function<void()> steps);
  // A message box of any caption with this text, and the button to click in it.
  void ExpectMessage(std::string_view text, std::string_view button = "OK");

  // The control as it is drawn now.
  gui::Bitmap Look(forms::Control& control);
  // Handles what is waiting: layout, painting, freeing.
  void Settle();

 private:
  struct State;

  template <class T>
  static bool Is(forms::Control* control) {
    return dynamic_cast<T*>(control) != nullptr;
  }
  static forms::Control& Required(forms::Control* control, std::string_view name);

  std::unique_ptr<State> state_;
};

}  // namespace test
