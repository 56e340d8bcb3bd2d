// Places and draws the elements of a compiled display, on a screen or page by page on a printer.
#pragma once

#include <optional>

#include "render/display/display_record.h"

namespace krv {

enum class PaintFlag : uint8_t {
  Layout = 1,   // place every element again, not only those that never were
  Paint = 2,    // fill the background, draw the elements and show their windows
  Resume = 4,   // go on from where the last page ended
  Collect = 8,  // record the answer blanks of the texts that are laid out
  Paginate = 16,
};
using PaintFlags = sys::Flags<PaintFlag>;

// The bottom of a layout rectangle that has none.
inline constexpr int kUnlimitedHeight = 32767;

// In the display's coordinates. To scroll, set the window origin of the surface's mapping; the
// elements' windows are then placed with the same offset.
struct PaintRequest {
  PaintFlags flags;
  gui::Rect layout;
  std::optional<gui::Rect> update;   // what to paint; else the layout rectangle
  ChoiceRecords* answers = nullptr;  // for Collect; emptied first unless Paint is set too
};

struct PaintOutcome {
  bool pageFull = false;
  gui::Rect extent;  // of the placed elements, with the margin at the right and the bottom
};

// Fails fatally. A PCX picture that cannot be read or drawn is no failure: it is left as far as it
// was drawn, its code stays on the error stack, and the rest of the display is placed and drawn.
// Leaves the surface's tools as they were.
Result<PaintOutcome> PaintDisplay(DisplayRecord& display, gui::Surface& surface,
                                  const PaintRequest& request);

// After a printed page's body; `page` is the whole sheet. Fails fatally.
Status DrawPageHeaderFooter(const DisplayRecord& display, gui::Surface& surface,
                            const gui::Rect& page);

// Gives the window the size that the display asks for, if any, and keeps it on the screen.
void PlaceDisplayWindow(gui::Window window, const DisplayRecord& display);

}  // namespace krv
