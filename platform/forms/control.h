// The base of everything that is seen on a form.
//
// Controls are ordinary objects, usually members of their form; a layout (layout.h) puts them in
// place without owning them. Any control or form may be destroyed from one of its own handlers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/application.h"
#include "platform/gui/surface.h"

namespace forms {

class Form;

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class Cursor { Arrow, SizeAcross, SizeUpDown, SizeFalling, SizeRising, SplitAcross };
enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent {
  gui::Point at;  // in the control
  gui::Point screen;
  MouseButton button = MouseButton::None;
  bool doubleClick = false;
};

class Control {
 public:
  struct Peer;

  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  // The control's own settings: it is also disabled or hidden while its parent is.
  bool enabled() const;
  void SetEnabled(bool enabled);
  bool visible() const;
  virtual void SetVisible(bool visible);
  // Whether it and all its parents are visible.
  bool showing() const;

  bool focused() const;
  void SetFocus();

  std::string hint() const;
  void SetHint(std::string_view hint);
  // For finding a control that has no caption, label or hint.
  const std::string& name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  // What the control says, with its '&'.
  virtual std::string caption() const { return {}; }
  void SetCursor(Cursor cursor);

  // In pixels. These fix a size that the layout would otherwise choose.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetMinimumSize(gui::Size size);
  // Whether it takes spare room; lists, grids and edits do without being told.
  void SetGrowing(bool across, bool down);

  gui::Size preferredSize() const;
  gui::Rect bounds() const;  // in its parent
  gui::Size size() const { return bounds().size(); }
  gui::Point ToScreen(gui::Point at) const;
  gui::Rect screenBounds() const { return gui::Rect::At(ToScreen({}), size()); }
  Align align() const { return align_; }
  // Puts the control over the parent's contents, outside any layout.
  void PlaceIn(Control& parent, const gui::Rect& bounds);
  void Invalidate();

  Control* parent() const;
  // The controls placed directly in it, in the order of their placing.
  std::vector<Control*> controls() const;
  // The nearest form around it, and the outermost; a form is its own.
  Form* form();
  Form* topForm();

  // Makes a control that lives as long as this one.
  template <class T, class... Arguments>
  T& Own(Arguments&&... arguments) {
    auto made = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    owned_.push_back(made);
    return *made;
  }

  // After the control's own handling.
  std::function<void(const MouseEvent&)> onMouseDown;
  Event onResize;

  Peer& peer() const { return *peer_; }

 protected:
  Control();

  // Comes before the standard handling, which true prevents.
  virtual bool KeyDown(const gui::KeyEvent&) { return false; }
  // Offered to each control of the active form in turn for Alt with a letter (in capitals), digit
  // or blank that is no standard control's mnemonic. True takes it.
  virtual bool DialogChar(char) { return false; }
  // These come after the standard handling.
  virtual void MouseDown(const MouseEvent&) {}
  virtual void MouseMove(const MouseEvent&) {}
  virtual void MouseUp(const MouseEvent&) {}
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void FocusChanged(bool /*focused*/) {}
  virtual void EnabledChanged() {}
  virtual void Resized() {}
  // Of paint boxes, panels and forms. The surface has the dialog font and draws text transparently.
  virtual void Paint(gui::Surface&) {}

 private:
  template <class T>
  friend class Ref;

  std::shared_ptr<Peer> peer_;
  std::shared_ptr<void> life_;
  std::vector<std::shared_ptr<Control>> owned_;
  std::string name_;
  Align align_ = Align::None;
};

// A pointer to a control that becomes null when the control is destroyed.
template <class T>
class Ref {
 public:
  Ref(T* control = nullptr) : control_(control) {
    if (control) life_ = static_cast<const Control*>(control)->life_;
  }

  T* get() const { return life_.expired() ? nullptr : control_; }
  operator T*() const { return get(); }
  T* operator->() const { return get(); }

 private:
  T* control_;
  std::weak_ptr<void> life_;
};

// A control that draws itself in Paint and takes no focus.
class PaintBox : public Control {
 protected:
  PaintBox();
  void SetPreferredSize(gui::Size size);
};

// `Enable(limited, limitLabel_, limit_);`
template <class... Controls>
void Enable(bool enabled, Controls&... controls) {
  (controls.SetEnabled(enabled), ...);
}
template <class... Controls>
void ShowIf(bool visible, Controls&... controls) {
  (controls.SetVisible(visible), ...);
}

// Removes the '&' marks of a caption; "&&" leaves one.
std::string StripAccelChars(std::string_view caption);
// Whether the character, in any case, is the one that the caption marks with '&'.
bool IsAccel(char character, std::string_view caption);

}  // namespace forms
