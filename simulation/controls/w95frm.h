// The base of the simulation's windows, which draws its own frame, caption and system menu.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/forms/form.h"
#include "simulation/controls/veskmenus.h"

namespace halvorn {

// An MDI child tells its frame, through Perform, that its caption has gone or come back.
inline constexpr gui::MessageId WM_SHOWMDIBUTTONS = gui::UserMessage(500);
inline constexpr gui::MessageId WM_HIDEMDIBUTTONS = gui::UserMessage(501);
inline constexpr gui::MessageId WM_HIDEFORM = gui::UserMessage(502);

enum class BorderIcon : uint8_t { SystemMenu = 1 << 0, Minimize = 1 << 1, Maximize = 1 << 2 };
using BorderIcons = sys::Flags<BorderIcon>;

// `externalCall` is false when the user is closing the form through its own controls.
using TCloseQueryEvent2 = std::function<void(bool externalCall, bool& canClose)>;

// A form that draws its own frame and caption, with the system menu and the caption's buttons. Its
// code is split by concern: the frame and closing (w95frm.cpp), where the parts of the frame are
// (w95frm_parts.cpp), what the mouse does on them (w95frm_mouse.cpp), the system menu
// (w95frm_sysmenu.cpp), the messages to an MDI frame (w95frm_mdi.cpp) and drawing
// (w95frm_paint.cpp).
class TWin95Form : public forms::Form {
 public:
  enum class Part { None, Caption, SystemBox, Minimize, Maximize, Close };

  // A dialog has the system menu; a sizeable form also has the minimize and maximize buttons.
  explicit TWin95Form(std::string_view caption = {},
                      forms::BorderStyle border = forms::BorderStyle::Dialog);

  void SetBorderStyle(forms::BorderStyle border) override;
  void SetBorderIcons(BorderIcons icons);
  // 0 while an MDI child is maximized.
  int CaptionHeight() const;
  int WidthForCaption() const override;
  // In the window; empty for a part that the form does not have.
  gui::Rect PartRect(Part part) const;

  void CloseByUser();
  bool CloseQuery() override;

  bool ShowSysMenu();
  void SysMinimizeClick();
  void SysRestoreClick();
  void SysMaximizeClick();
  void SysCloseClick();

  void Perform(gui::MessageId message) override;

  TCloseQueryEvent2 OnQueryClose;
  bool HideMainOnMinimize = false;

 protected:
  void Paint(gui::Surface& surface) override;
  bool DialogChar(char character) override;
  void MouseDown(const forms::MouseEvent& event) override;
  void MouseMove(const forms::MouseEvent& event) override;
  void MouseUp(const forms::MouseEvent& event) override;
  void MouseLeave() override;
  void CloseRequested() override;
  void WindowStateChanged() override;
  void VisibleChanged() override;

 private:
  // The edges that follow the pointer: all four to move the window.
  struct Edges {
    bool left = false, top = false, right = false, bottom = false;
    bool any() const { return left || top || right || bottom; }
  };
  struct Drag {
    Edges edges;
    gui::Point start;
    gui::Rect bounds;
  };

  // The frame.
  void UpdateFrame();
  int FrameWidth() const;
  // Its parts.
  Part HitTest(gui::Point at) const;
  Edges EdgesAt(gui::Point at) const;
  // The mouse.
  void DragTo(gui::Point screen);
  void DoubleClick(Part part);
  void ToggleMaximized();
  // The system menu.
  void BuildSysMenu();
  void UpdateSysMenuItems();
  // The MDI frame.
  void TellFrame(gui::MessageId message);
  // Drawing.
  void PaintFrame(gui::Surface& surface) const;
  void PaintCaption(gui::Surface& surface) const;

  BorderIcons icons_;
  bool ExternalCall = true;  // until the user closes the form through its own controls
  // The mouse.
  std::optional<Drag> drag_;
  Part tracked_ = Part::None;  // the caption button that is held
  bool trackedInside_ = false;
  bool sysMenuShown_ = false;  // by a click on the system box
  // The system menu, made when it is first shown.
  TVeskMenuPanel sysMenu_;
  TVeskMenuItem* restoreItem_ = nullptr;
  TVeskMenuItem* minimizeItem_ = nullptr;
  TVeskMenuItem* maximizeItem_ = nullptr;
};

}  // namespace halvorn
