// The frame and the caption that the layer draws around a window.
#pragma once

#include <QString>
#include <optional>

#include "platform/gui/window.h"

class QPainter;

namespace gui {

enum class CaptionButton { Close, Maximize, Minimize };

// Coordinates are from the window's corner.
struct Frame {
  Styles styles;
  Size size;

  // What the frame and the caption leave.
  Rect Interior() const;
  // Empty when the window has none.
  Rect Caption() const;
  Rect ButtonRect(CaptionButton button) const;

  std::optional<CaptionButton> ButtonAt(Point at) const;
  // The edges that dragging from the point would size.
  Qt::Edges SizingEdgesAt(Point at) const;

  void PaintBorder(QPainter& painter) const;
  void PaintCaption(QPainter& painter, const QString& title, bool active,
                    std::optional<CaptionButton> pressed) const;
};

// The outer size of a window with that client area.
Size SizeWithFrame(Size client, Styles styles);

}  // namespace gui
