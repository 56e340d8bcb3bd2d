// A window that the program draws itself: a frame, scroll bars and a picture that stays.
#pragma once

#include <array>

#include "platform/gui/qt_frame.h"
#include "platform/gui/qt_peer.h"

class QScrollBar;

namespace gui {

// A widget whose painting is a function.
class PaintedWidget : public QWidget {
 public:
  explicit PaintedWidget(std::function<void(QPainter&)> paint, QWidget* parent = nullptr)
      : QWidget(parent), paint_(std::move(paint)) {}

 private:
  void paintEvent(QPaintEvent*) override;

  std::function<void(QPainter&)> paint_;
};

class CanvasPeer : public Peer {
 public:
  struct ScrollBar {
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    QScrollBar* widget = nullptr;  // made when first needed

    bool shown() const { return maximum > minimum; }
  };

  CanvasPeer(const WindowOptions& options, Color background);

  QWidget* clientWidget() const override { return client_; }
  Rect ClientArea() const override;
  Frame frame() const { return {styles, bounds.size()}; }

  void ApplyFont() override {}
  void ApplyBounds() override;
  void SetColors(Color, Color) override {}
  void Invalidate(const QRegion& region) override;
  void HandleByDefault(Msg& message) override;

  bool NeedsPainting() const { return !invalid_.isEmpty() && self.IsVisible(); }
  // Erases what is invalid and sends WM_PAINT for it.
  void Paint();
  Surface GetSurface() const;
  void Scroll(Point by);

  const ScrollBar& scrollBar(Axis axis) const { return bars_[static_cast<size_t>(axis)]; }
  void SetScrollRange(Axis axis, int minimum, int maximum, int page);
  void SetScrollPosition(Axis axis, int position);

 protected:
  QWidget* frameWidget() const { return frame_; }
  // Where the client area and the scroll bars lie.
  virtual Rect Interior() const { return frame().Interior(); }
  virtual void PaintFrame(QPainter& painter) const { frame().PaintBorder(painter); }
  void LayOutInterior();

 private:
  ScrollBar& Bar(Axis axis) { return bars_[static_cast<size_t>(axis)]; }
  void MakeScrollBar(Axis axis);
  void ReportScrolling(Axis axis, int sliderAction);

  const Color background_;
  std::shared_ptr<ImageTarget> picture_;
  QWidget* frame_;
  QWidget* client_;
  QRegion invalid_;
  std::array<ScrollBar, 2> bars_;
};

}  // namespace gui
