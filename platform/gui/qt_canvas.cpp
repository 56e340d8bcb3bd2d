#include "platform/gui/qt_canvas.h"

#include <QPainter>
#include <QScrollBar>

#include "platform/gui/qt_session.h"

namespace gui {
namespace {

ScrollAction ToScrollAction(int sliderAction) {
  switch (sliderAction) {
    case QAbstractSlider::SliderSingleStepSub: return ScrollAction::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollAction::LineForward;
    case QAbstractSlider::SliderPageStepSub: return ScrollAction::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ScrollAction::PageForward;
    default: return ScrollAction::ThumbPosition;
  }
}

}  // namespace

void PaintedWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paint_(painter);
}

CanvasPeer::CanvasPeer(const WindowOptions& options, Color background)
    : Peer(options),
      background_(background),
      picture_(std::make_shared<ImageTarget>(Size{}, background)),
      frame_(new PaintedWidget([this](QPainter& painter) { PaintFrame(painter); })),
      client_(new PaintedWidget(
          [this](QPainter& painter) { painter.drawImage(0, 0, picture_->image()); }, frame_)) {
  frame_->setAttribute(Qt::WA_OpaquePaintEvent);
  client_->setAttribute(Qt::WA_OpaquePaintEvent);
  picture_->changed = [client = QPointer(client_)](const QRect& area) {
    if (client) client->update(area);
  };
  if (!IsTopLevel()) Adopt(frame_);
}

Rect CanvasPeer::ClientArea() const {
  Rect area = Interior();
  if (scrollBar(Axis::Vertical).shown()) {
    area.right = std::max(area.left, area.right - metric::kScrollBar);
  }
  if (scrollBar(Axis::Horizontal).shown()) {
    area.bottom = std::max(area.top, area.bottom - metric::kScrollBar);
  }
  return area;
}

void CanvasPeer::ApplyBounds() {
  Peer::ApplyBounds();
  LayOutInterior();
}

void CanvasPeer::LayOutInterior() {
  const Rect area = ClientArea();
  const Rect interior = Interior();
  client_->setGeometry(ToQt(area));
  if (QScrollBar* bar = Bar(Axis::Vertical).widget) {
    bar->setGeometry(ToQt(Rect{area.right, area.top, interior.right, area.bottom}));
  }
  if (QScrollBar* bar = Bar(Axis::Horizontal).widget) {
    bar->setGeometry(ToQt(Rect{area.left, area.bottom, area.right, interior.bottom}));
  }
  if (picture_->device.size == area.size()) return;
  picture_->Resize(area.size(), background_);
  invalid_ = client_->rect();
}

void CanvasPeer::Invalidate(const QRegion& region) {
  invalid_ += region & client_->rect();
  for (const Window child : children) {
    const auto peer = FindPeer(child);
    const QRegion covered = region & ToQt(peer->bounds);
    const Point origin = peer->bounds.topLeft() + peer->ClientArea().topLeft();
    if (!covered.isEmpty()) peer->Invalidate(covered.translated(-ToQt(origin)));
  }
}

void CanvasPeer::HandleByDefault(Msg& message) {
  if (message.id == WM_CLOSE) self.Destroy();
}

void CanvasPeer::Paint() {
  const QRegion invalid = std::exchange(invalid_, {}) & client_->rect();
  if (invalid.isEmpty()) return;
  const Region region = ToRegion(invalid);
  Surface surface = GetSurface();
  surface.IntersectClip(region);
  surface.Fill(region.bounds(), background_);
  self.Send(WM_PAINT, PaintEvent{&surface, region});
}

Surface CanvasPeer::GetSurface() const {
  Surface surface(picture_);
  surface.font = font;
  return surface;
}

void CanvasPeer::Scroll(Point by) {
  const QRect whole = client_->rect();
  picture_->Scroll(by);
  invalid_ =
      (invalid_.translated(ToQt(by)) + (QRegion(whole) - whole.translated(ToQt(by)))) & whole;
  client_->update();
  for (const Window child : std::vector(children)) child.Move(child.Bounds().Moved(by));
}

void CanvasPeer::SetScrollRange(Axis axis, int minimum, int maximum, int page) {
  ScrollBar& bar = Bar(axis);
  bar.minimum = minimum;
  bar.maximum = std::max(minimum, maximum);
  if (bar.shown() && !bar.widget) MakeScrollBar(axis);
  if (bar.widget) {
    bar.widget->setRange(bar.minimum, bar.maximum);
    bar.widget->setPageStep(std::max(1, page));
    bar.widget->setVisible(bar.shown());
  }
  SetScrollPosition(axis, bar.position);
  LayOutInterior();
}

void CanvasPeer::SetScrollPosition(Axis axis, int position) {
  ScrollBar& bar = Bar(axis);
  bar.position = std::clamp(position, bar.minimum, bar.maximum);
  if (bar.widget) bar.widget->setValue(bar.position);
}

void CanvasPeer::MakeScrollBar(Axis axis) {
  auto* bar = new QScrollBar(axis == Axis::Vertical ? Qt::Vertical : Qt::Horizontal, frame_);
  Bar(axis).widget = bar;
  QObject::connect(bar, &QScrollBar::actionTriggered,
                   [this, axis](int action) { ReportScrolling(axis, action); });
}

void CanvasPeer::ReportScrolling(Axis axis, int sliderAction) {
  const ScrollEvent event{ToScrollAction(sliderAction), Bar(axis).widget->sliderPosition()};
  Notify([window = self, axis, event] {
    window.Send(axis == Axis::Vertical ? WM_VSCROLL : WM_HSCROLL, event);
    // The widget has moved its thumb by itself; it belongs where the procedure has left it.
    window.SetScrollPosition(axis, window.ScrollPosition(axis));
  });
}

}  // namespace gui
