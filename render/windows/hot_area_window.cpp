// The window of a hot-area set: the candidate's marks, and the answer key's outlines.
#include <algorithm>
#include <cstdlib>

#include "engine/run/run.h"
#include "render/windows/area_stream.h"
#include "render/windows/hot_area.h"
#include "render/windows/window_messages.h"

namespace krv {
namespace {

// Both the size of a drawn mark and the distance within which a click takes it off again.
constexpr int kMarkRadius = 10;
constexpr gui::Pen kMarkHaloPen{gui::kWhite, 3};
constexpr gui::Pen kMarkPen{gui::kBlack, 1};
constexpr gui::Pen kOutlinePen{gui::kGray, 2, gui::PenStyle::InsideFrame};
constexpr std::string_view kCrosshairCursor = "crosshair";
constexpr HelpContext kTooManyMarksHelp{135};

// All that drawing the mark touches.
gui::Rect GetMarkRect(HotAreaMark mark) {
  // Has to cover the wide halo pen as well as the longer arms of the thin one, or traces of a
  // removed mark would stay. A mark at (100,50) gives {88, 38, 113, 63}.
  constexpr int kReach = kMarkRadius + 2;
  return gui::Rect::At({mark.x, mark.y}, {1, 1}).Grown(kReach, kReach);
}

void DrawHotAreaMark(gui::Surface& surface, HotAreaMark mark) {
  const auto saved = surface.Save();
  const auto [x, y] = mark;
  surface.brush = gui::kNoBrush;
  const auto draw = [&](gui::Pen pen, int armEnd) {
    surface.pen = pen;
    surface.Line({x - kMarkRadius, y}, {x + armEnd, y});
    surface.Line({x, y - kMarkRadius}, {x, y + armEnd});
    surface.Ellipse(gui::Rect::At({x, y}, {1, 1}).Grown(kMarkRadius, kMarkRadius));
  };
  // The white halo goes first and the black lines on top, which keeps the mark visible on dark and
  // light pictures. For x 100, the halo's arm runs from 90 to 110 and the black one from 90 to
  // 111.
  draw(kMarkHaloPen, kMarkRadius);
  draw(kMarkPen, kMarkRadius + 1);
}

// Where the top of an area's label goes: centred in an ellipse or a rectangle. A polygon's centre
// may lie outside it, so its label hangs from the first row inside it at the middle column.
gui::Point LabelTop(const HotArea& area, int lineHeight) {
  const gui::Rect& bounds = area.bounds;
  const gui::Point centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
  if (area.shape != Property::HotPolygon) return {centre.x, centre.y - lineHeight / 2};
  const std::optional<int> top = area.region.FirstRowInColumn(centre.x, bounds.top, bounds.bottom);
  // When no row of that column is inside, the label falls back to the middle of the bounds, as for
  // the other shapes. With bounds from 0 to 100 and a line height of 16, it starts at row 42.
  return top ? gui::Point{centre.x, *top} : gui::Point{centre.x, centre.y - lineHeight / 2};
}

void DrawHotAreaOutlines(gui::Surface& surface, const HotAreaSet& set) {
  const auto saved = surface.Save();
  surface.pen = kOutlinePen;
  surface.brush = gui::kNoBrush;
  // Inverts what lies below, so the outlines do not depend on the colours of the picture.
  surface.rasterOp = gui::RasterOp::Xor;
  surface.horizontalAlign = gui::HorizontalAlign::Center;
  const int lineHeight = surface.Metrics().height;
  for (const HotArea& area : set.areas) {
    switch (area.shape) {
      case Property::HotEllipse: surface.Ellipse(area.bounds); break;
      case Property::HotPolygon: surface.Polyline(area.points); break;
      default: surface.Rectangle(area.bounds); break;
    }
    // The label is a single character without a terminator, so its length is given.
    surface.TextOut(LabelTop(area, lineHeight), {&area.label, 1});
  }
}

// Handles the messages of one set's window. It holds just references, so copies of it work on the
// same state; the marks live in the current item, not here. A change to them invalidates the place
// of the mark, and the next WM_PAINT draws what the item then holds.
class HotAreaWindow {
 public:
  HotAreaWindow(ItemResponseState& state, const DisplayElement& element)
      : state_(state), element_(element) {}

  gui::Reply operator()(gui::Msg& message) {
    switch (message.id) {
      case gui::WM_CREATE: UseCrosshair(message.window); break;
      // Swallowed: reported as handled, so it gets no default handling.
      case gui::WM_CHAR: break;
      case gui::WM_PAINT: Paint(message); break;
      case gui::WM_LBUTTONDOWN: Click(message.As<gui::MouseEvent>().at); break;
      default: return gui::Reply::Default;
    }
    return gui::Reply::Handled;
  }

 private:
  using Marks = std::vector<HotAreaMark>;

  static void UseCrosshair(gui::Window window) {
    const gui::Bitmap picture = gui::Bitmap::Load(kCrosshairCursor);
    // Puts the hot spot in the middle of the picture, so the mark lands where the lines cross.
    window.SetCursor(picture, {picture.size().width / 2, picture.size().height / 2});
  }

  // Layers from the bottom up: the display, the answer key's outlines, the candidate's marks.
  // Outlines need no current item, marks do.
  void Paint(gui::Msg& message) const {
    const auto* set = static_cast<const HotAreaSet*>(element_.area());
    if (!set || !PaintArea(*set, message)) return;
    gui::Surface& surface = *message.As<gui::PaintEvent>().surface;
    if (state_.run.test.settings.answerKeyMode) DrawHotAreaOutlines(surface, *set);

    const ItemEntry* item = state_.run.CurrentItem();
    if (!item || state_.AnswersAreHidden()) return;
    for (const HotAreaMark mark : item->marks) DrawHotAreaMark(surface, mark);
  }

  void Click(gui::Point at) {
    ItemEntry* item = state_.run.CurrentItem();
    if (!item) return;
    // The lock is tested before any mark is touched. The alert is posted, so it comes up after
    // this click has been handled.
    if (!state_.answerMayChange) return state_.displayWindow.Post(WM_SHOWALERT, kAnswerLockedAlert);

    if (state_.answerType == ItemType::MultipleHotArea) {
      // Other answer types fall through both branches, and the click changes nothing.
      HandleMultiPointClick(*item, at);
    } else if (state_.answerType == ItemType::SingleHotArea && !RemoveMarkNear(*item, at)) {
      while (!item->marks.empty()) RemoveMark(*item, item->marks.begin());
      AddMark(*item, at);
    }
  }

  void HandleMultiPointClick(ItemEntry& item, gui::Point at) {
    // Tried before the limit, so that a mark can still be taken off when the set is full.
    if (RemoveMarkNear(item, at)) return;
    const int most = state_.maxAllowed;
    if (std::ssize(item.marks) < most) return AddMark(item, at);
    ShowAlert(AlertIcon::Exclamation, kTooManyMarksHelp, Message::TooManyAnswers, most);
  }

  bool RemoveMarkNear(ItemEntry& item, gui::Point at) {
    const auto near = std::ranges::find_if(item.marks, [&](HotAreaMark mark) {
      // The reach is a square, not the drawn circle. For a mark at (100,50), a click at (110,60)
      // hits and one at (111,50) misses. Of several marks in reach, the earliest goes.
      return std::abs(mark.x - at.x) <= kMarkRadius && std::abs(mark.y - at.y) <= kMarkRadius;
    });
    if (near == item.marks.end()) return false;
    RemoveMark(item, near);
    return true;
  }

  // Marks are added and removed just through here and RemoveMark, which keep markCount equal to
  // the size of the vector.
  void AddMark(ItemEntry& item, gui::Point at) {
    InvalidateHotAreaMark(item.marks.emplace_back(HotAreaMark{at.x, at.y}));
    item.markCount = static_cast<int>(item.marks.size());
  }

  void RemoveMark(ItemEntry& item, Marks::iterator mark) {
    // Must come before the erase, after which the iterator no longer refers to this mark.
    InvalidateHotAreaMark(*mark);
    item.marks.erase(mark);
    item.markCount = static_cast<int>(item.marks.size());
  }

  void InvalidateHotAreaMark(HotAreaMark mark) const {
    element_.window.Invalidate(GetMarkRect(mark));
  }

  ItemResponseState& state_;
  const DisplayElement& element_;
};

}  // namespace

gui::WindowProcedure HOTAREAWINDOWPROC(ItemResponseState& state, DisplayElement& element) {
  // The element is held by reference, so its window is looked up when a mark is invalidated, not
  // now. State and element must outlive the procedure.
  return HotAreaWindow(state, element);
}

}  // namespace krv
