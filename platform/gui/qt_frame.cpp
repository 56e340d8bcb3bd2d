/*
 * Works out where a window's border, caption and buttons lie, which of them a point hits, and
 * paints them. Everything is derived anew from the styles and the outer size, so no layout is
 * stored. Painting and hit testing share the same rectangles, which keeps a button clickable where
 * it is drawn. PaintBorder has to run before PaintCaption, because it fills the whole window.
 */
#include "platform/gui/qt_frame.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <utility>

#include "platform/gui/qt_surface.h"

namespace gui {
namespace {

// PaintGlyph's offsets are laid out for this size, so the two have to change together.
constexpr Size kButtonSize{16, 14};
constexpr int kButtonMargin = 2;
constexpr int kTitleMargin = 4;
// How far along an edge its corner reaches.
constexpr int kCornerGrip = 16;

// From the right.
constexpr std::pair<CaptionButton, Style> kButtons[] = {
    {CaptionButton::Close, Style::SystemMenu},
    {CaptionButton::Maximize, Style::MaximizeBox},
    {CaptionButton::Minimize, Style::MinimizeBox},
};

int BorderWidth(Styles styles) {
  // The order decides for a window with several of these styles: a sizable one gets the sizing
  // frame whatever else it has.
  if (styles.Has(Style::Sizable)) return metric::kSizingFrame;
  if (styles.Has(Style::DialogFrame)) return metric::kDialogFrame;
  return styles.Has({Style::Border, Style::Caption}) ? metric::kBorder : 0;
}

int CaptionHeight(Styles styles) {
  return styles.Has(Style::Caption) ? metric::kCaptionHeight : 0;
}

void PaintGlyph(QPainter& painter, CaptionButton button, QPoint corner) {
  const auto fill = [&](int x, int y, int width, int height) {
    painter.fillRect(corner.x() + x, corner.y() + y, width, height, Qt::black);
  };
  switch (button) {
    case CaptionButton::Close:
      // The two strokes cross at step 3, where 4 + 3 and 10 - 3 both give 7.
      for (int step = 0; step < 7; ++step) {
        fill(4 + step, 3 + step, 2, 1);
        fill(10 - step, 3 + step, 2, 1);
      }
      break;
    case CaptionButton::Maximize:
      fill(3, 2, 9, 2);
      fill(3, 2, 1, 9);
      fill(11, 2, 1, 9);
      fill(3, 10, 9, 1);
      break;
    case CaptionButton::Minimize: fill(4, 9, 6, 2); break;
  }
}

}  // namespace

Rect Frame::Interior() const {
  const int border = BorderWidth(styles);
  // Were the border 4 and the caption 18, a window of 100 by 60 would leave 92 by 34 at (4, 22). A
  // window smaller than its frame leaves zero, not a negative size.
  return Rect::At({border, border + CaptionHeight(styles)},
                  {std::max(0, size.width - 2 * border),
                   std::max(0, size.height - 2 * border - CaptionHeight(styles))});
}

Rect Frame::Caption() const {
  const Rect interior = Interior();
  // Without a caption the bottom comes out one less than the top, and the callers rely on empty()
  // to notice.
  return {interior.left, BorderWidth(styles), interior.right, interior.top - 1};
}

Rect Frame::ButtonRect(CaptionButton button) const {
  const Rect caption = Caption();
  if (caption.empty()) return {};
  // Absent buttons take no room. With the caption's right at 200, Close starts at 182, Maximize at
  // 164 and Minimize at 146; without Maximize, Minimize moves to 164.
  int left = caption.right;
  for (const auto& [candidate, style] : kButtons) {
    if (!styles.Has(style)) continue;
    left -= kButtonSize.width + kButtonMargin;
    if (candidate == button) return Rect::At({left, caption.top + kButtonMargin}, kButtonSize);
  }
  return {};
}

std::optional<CaptionButton> Frame::ButtonAt(Point at) const {
  for (const auto& [button, style] : kButtons) {
    if (ButtonRect(button).Contains(at)) return button;
  }
  return std::nullopt;
}

Qt::Edges Frame::SizingEdgesAt(Point at) const {
  const Rect inside = Rect::At({}, size).Grown(-metric::kSizingFrame, -metric::kSizingFrame);
  if (!styles.Has(Style::Sizable) || inside.Contains(at)) return {};
  Qt::Edges edges;
  // The grip is longer than the frame is thick, so that (10, 1) sizes both left and top. If it
  // were shorter than the frame, some points on the frame would yield no edge.
  edges.setFlag(Qt::LeftEdge, at.x < kCornerGrip);
  edges.setFlag(Qt::TopEdge, at.y < kCornerGrip);
  edges.setFlag(Qt::RightEdge, at.x >= size.width - kCornerGrip);
  edges.setFlag(Qt::BottomEdge, at.y >= size.height - kCornerGrip);
  return edges;
}

void Frame::PaintBorder(QPainter& painter) const {
  const QRect whole({}, ToQt(size));
  const bool thin = BorderWidth(styles) == metric::kBorder;
  painter.fillRect(whole, ToQt(thin ? system_color::kWindowFrame : system_color::kButtonFace));
  if (thin) {
    painter.fillRect(ToQt(Interior()), ToQt(system_color::kButtonFace));
  } else if (BorderWidth(styles) > 0) {
    qDrawWinPanel(&painter, whole, QApplication::palette());
  }
}

void Frame::PaintCaption(QPainter& painter, const QString& title, bool active,
                         std::optional<CaptionButton> pressed) const {
  if (Caption().empty()) return;
  painter.fillRect(ToQt(Caption()),
                   ToQt(active ? system_color::kActiveCaption : system_color::kInactiveCaption));
  Rect titleRect = Caption().Grown(-kTitleMargin, 0);
  const QBrush face = ToQt(system_color::kButtonFace);
  for (const auto& [button, style] : kButtons) {
    const Rect rect = ButtonRect(button);
    if (rect.empty()) continue;
    // The buttons come from right to left, so the last one present sets the title's limit.
    titleRect.right = rect.left - kButtonMargin;
    const bool down = pressed == button;
    qDrawWinButton(&painter, ToQt(rect), QApplication::palette(), down, &face);
    // A pressed button's glyph moves one pixel right and down, as true converts to 1.
    PaintGlyph(painter, button, ToQt(rect.topLeft() + Point{down, down}));
  }
  Font font = DialogFont();
  font.weight = Font::kBold;
  painter.setFont(ToQt(font));
  painter.setPen(ToQt(system_color::kCaptionText));
  painter.drawText(ToQt(titleRect), Qt::AlignVCenter | Qt::TextSingleLine,
                   painter.fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
}

// The reverse of Frame::Interior for sizes that it does not cut to zero.
Size SizeWithFrame(Size client, Styles styles) {
  const int borders = 2 * BorderWidth(styles);
  return {client.width + borders, client.height + borders + CaptionHeight(styles)};
}

}  // namespace gui
