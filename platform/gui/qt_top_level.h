// A window of the desktop. The window manager adds nothing to it, so its geometry is exact.
#pragma once

#include <QTimer>

#include "platform/gui/qt_canvas.h"

class QMenuBar;

namespace gui {

struct MouseInput;

// What makes a top-level window a dialog.
struct DialogState {
  Size baseUnits;
  bool modal = false;
  std::optional<int> result;
};

class TopLevelPeer : public CanvasPeer {
 public:
  TopLevelPeer(const WindowOptions& options, Color background);

  void ApplyText() override;
  void ApplyBounds() override;
  void ApplyStyles() override;
  void ApplyVisible() override;
  void ApplyEnabled() override {}
  void SetPicture(const Bitmap& picture) override;
  void HandleByDefault(Msg& message) override;

  // Asks the window manager to raise it and give it the keyboard.
  void RequestActivation();
  void RepaintCaption() { frameWidget()->update(ToQt(frame().Caption())); }
  void Minimize();
  // The least that the user may make it.
  Size MinimumSize() const;

  bool IsFrame(const QWidget* widget) const { return widget == frameWidget(); }
  void HandleFrameMouse(const MouseInput& mouse);
  // The toolkit's events for the window as a whole. True for one that is dealt with.
  bool FilterEvent(QEvent& event);

  QMenuBar* menuBar() const { return menuBar_; }
  void SetMenuBar(QMenuBar* bar);
  // False when no menu has that mnemonic.
  bool OpenMenu(const KeyEvent& key);

  std::optional<DialogState> dialog;
  Window lastFocus;
  // The widget, of those that are no Window, from which it last took the keyboard.
  QPointer<QWidget> displaced;
  bool minimized = false;

 private:
  Rect Interior() const override;
  void PaintFrame(QPainter& painter) const override;
  void PrepareToShow();
  void PressCaptionButton(CaptionButton button);
  void FollowWindowManager();

  QMenuBar* menuBar_ = nullptr;
  QRect placed_;  // what the window manager was last asked for
  bool justShown_ = false;
  QTimer settling_;
  Size minimumSize_;
  std::optional<Rect> boundsBeforeMaximizing_;
  std::optional<CaptionButton> heldButton_;
  bool overHeldButton_ = false;
};

// Whether there is a window manager, or at least a display, that has a say in focus and geometry.
bool IsOnRealDisplay();

}  // namespace gui
