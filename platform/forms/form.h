// Forms: windows of their own, pages embedded in other forms, and the children of an MDI frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/buttons.h"
#include "platform/forms/layout.h"
#include "platform/forms/panels.h"

namespace forms {

class MdiClient;

// A dialog is as large as its content asks, and grows with it while it is open.
enum class BorderStyle { None, Dialog, Sizeable };
enum class WindowState { Normal, Minimized, Maximized };

// Hidden at first; it opens in the middle of the active form, or of the screen. Named in another
// container's layout, it is an embedded page without a frame. Its padding is 8.
class Form : public Container {
 public:
  explicit Form(std::string_view caption = {}, BorderStyle border = BorderStyle::Dialog);
  ~Form() override;

  std::string caption() const override { return caption_; }
  void SetCaption(std::string_view caption);
  BorderStyle borderStyle() const { return border_; }
  virtual void SetBorderStyle(BorderStyle border);
  void SetStayOnTop();

  // Show also brings it to the front and gives it the focus.
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible) override;
  // Keeps the user from the other forms until this one has a result. Cancel when the program quits.
  ModalResult ShowModal();
  ModalResult modalResult() const { return result_; }
  // Ends ShowModal when the running handler returns.
  void SetModalResult(ModalResult result) { result_ = result; }
  // Unless CloseQuery refuses: a modal form ends with Cancel; any form hides and calls onClose; an
  // MDI child is then freed, once no handler is running.
  void Close();
  virtual bool CloseQuery() { return true; }

  // Of the whole window: on the screen, or in the MDI client.
  void SetBounds(const gui::Rect& bounds);
  void SetSize(gui::Size size);
  // That its content allows a window of its own; an MDI child may be smaller than its content.
  gui::Size leastSize() const;
  WindowState windowState() const;
  void SetWindowState(WindowState state);
  // Null unless it is an MDI child.
  MdiClient* mdiClient() const { return mdiClient_; }

  // A message from another form: gui::UserMessage numbers.
  virtual void Perform(gui::MessageId) {}

  Event onShow;  // before it appears; the place for SetFocus
  Event onHide;
  Event onClose;

 protected:
  // Does without the desktop's frame, and keeps these edges free for Paint to draw one in.
  void SetOwnFrame(int left, int top, int right, int bottom);
  // Alt+F4, or the close box of the desktop's frame.
  virtual void CloseRequested() { Close(); }
  // The least width at which a frame of its own shows the whole caption.
  virtual int WidthForCaption() const { return 0; }
  virtual void WindowStateChanged() {}
  virtual void VisibleChanged() {}

 private:
  friend class MdiClient;
  class Widget;

  void Open();
  void FitContent();
  void ApplyWindowFlags();
  bool AnswerKey(const gui::KeyEvent& event);

  std::string caption_;
  BorderStyle border_;
  ModalResult result_ = ModalResult::None;
  MdiClient* mdiClient_ = nullptr;
  WindowState childState_ = WindowState::Normal;
  gui::Rect normalBounds_;  // of an MDI child that is not in its normal state
  std::optional<gui::Size> wantedSize_;
  bool ownFrame_ = false;
  bool stayOnTop_ = false;
  bool modal_ = false;
  bool placed_ = false;
};

// The innermost modal form, else the window that was last shown or used; null when there is none.
Form* ActiveForm();
// Whether a form is in ShowModal, or a standard dialog is open.
bool IsModalOpen();
// Shows the windows that the innermost modal form stands on, and the form above them with the
// keyboard, whatever the window manager has done to them: minimized, hidden or lowered.
void BringUpModalForms();
// When the window manager gives the keyboard to a window that a modal form holds: the form, and
// any window under it that is minimized or hidden, come back, and the form takes the keyboard.
void ReturnKeyboardToModalForm();
// The windows that are showing, popups too, the one in front first.
std::vector<Control*> Windows();

// The area of a frame form in which its child windows live. They draw their own frames.
class MdiClient : public Panel {
 public:
  MdiClient();
  ~MdiClient() override;

  // Makes a child, shows it and activates it. The client owns it.
  template <class T, class... Arguments>
  T& Open(Arguments&&... arguments) {
    auto child = std::make_shared<T>(std::forward<Arguments>(arguments)...);
    Adopt(child);
    return *child;
  }

  // Those that are open, the active one first.
  std::vector<Form*> children() const;
  Form* active() const;
  void Activate(Form& child);
  // Frees at once the children that have been closed. None of their handlers may be running.
  void FreeClosed();

  void Cascade();
  void Tile();
  void ArrangeIcons();

 protected:
  void Resized() override;

 private:
  friend class Form;

  void Adopt(std::shared_ptr<Form> child);
  void Release(Form& child);
  void SetChildState(Form& child, WindowState state);
  gui::Rect CascadeBounds(int position) const;
  std::vector<Form*> RestoredChildren();

  std::vector<std::shared_ptr<Form>> children_;  // the active one last
  std::vector<std::shared_ptr<Form>> closed_;
};

// A borderless window over all others that never takes the focus.
class PopupWindow : public Control {
 public:
  PopupWindow();
  void ShowAt(const gui::Rect& screenBounds);
};

}  // namespace forms
