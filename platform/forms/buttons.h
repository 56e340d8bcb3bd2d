// Labels, pictures and the kinds of button. Events tell only of what the user does.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>

#include "platform/forms/layout.h"
#include "platform/gui/bitmap.h"

namespace forms {

enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No };

class Label : public Control {
 public:
  // With a width in pixels, the text is broken into lines of that width.
  explicit Label(std::string_view caption = {}, int wrapWidth = 0);

  std::string caption() const override;
  void SetCaption(std::string_view caption);
  // For data: an '&' is shown as it stands.
  void SetText(std::string_view text);
  void SetColor(gui::Color color);
  void SetFont(const gui::Font& font);

 private:
  void FitLines();

  int wrapWidth_;
};

class Image : public PaintBox {
 public:
  explicit Image(gui::Bitmap picture = {});
  void SetPicture(gui::Bitmap picture);

 protected:
  void Paint(gui::Surface& surface) override;

 private:
  gui::Bitmap picture_;
};

// A click gives the form the button's result, if it has one, and then calls onClick, which may take
// it back with SetModalResult(ModalResult::None). A button whose result is Ok starts as the default
// one (Enter), and one whose result is Cancel as the cancel button (Esc).
class Button : public Control {
 public:
  explicit Button(std::string_view caption, ModalResult result = ModalResult::None);
  Button(std::string_view caption, Event click);

  std::string caption() const override;
  void SetCaption(std::string_view caption);
  void SetPicture(std::string_view name);
  bool isDefault() const { return default_; }
  void SetDefault(bool isDefault);
  bool isCancel() const { return cancel_; }
  void SetCancel(bool isCancel) { cancel_ = isCancel; }
  // As the user does; nothing while it is disabled.
  void Click();

  Event onClick;

 private:
  bool default_ = false;
  bool cancel_ = false;
};

// A button that is never enabled, for a layout.
Item DisabledButton(std::string_view caption);
// A button that needs no name, for a layout: `Buttons(ok_, NewButton("Cancel",
// ModalResult::Cancel))`.
Item NewButton(std::string_view caption, ModalResult result);
Item NewButton(std::string_view caption, Event click);

// A flat button of a tool bar that takes no focus. It shows a picture of the resource module.
class ToolButton : public Control {
 public:
  ToolButton(std::string_view picture, std::string_view hint, Event click = {});

  std::string caption() const override;
  // Shown beside the picture, if there is one.
  void SetCaption(std::string_view caption);
  bool down() const;
  // Only this turns it down and up.
  void SetDown(bool down);

  Event onClick;
};

class CheckBox : public Control {
 public:
  explicit CheckBox(std::string_view caption, bool checked = false);

  std::string caption() const override;
  bool checked() const;
  void SetChecked(bool checked);

  Event onClick;
};

class RadioButton : public Control {
 public:
  explicit RadioButton(std::string_view caption);

  std::string caption() const override;
  bool checked() const;
};

// Radio buttons of which one is chosen, at first the first. In a layout the group is a column of
// its buttons; `group[1]` places or disables a single one.
class RadioGroup {
 public:
  RadioGroup(std::initializer_list<std::string_view> captions);
  ~RadioGroup();

  RadioButton& operator[](int index) { return buttons_.at(index); }
  operator Item();
  int index() const { return index_; }
  // An index that is not there chooses none.
  void SetIndex(int index);
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);

  Event onChange;

 private:
  struct State;

  std::deque<RadioButton> buttons_;
  std::unique_ptr<State> state_;
  int index_ = 0;
};

}  // namespace forms
