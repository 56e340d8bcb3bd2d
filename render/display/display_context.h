// What displays need from around them: the test, its windows and graphs, and the driver.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/common/chkchar.h"
#include "engine/store/object_store.h"
#include "platform/gui/message.h"
#include "render/display/display_element.h"
#include "render/text/krvrefbn.h"
#include "render/text/word_break.h"

namespace krv {

// The values of a run that a display shows. RunDisplayData supplies them.
class DisplayData {
 public:
  virtual ~DisplayData() = default;

  // Runs the text of a marked-up or formatted text element as a report template.
  virtual Result<std::string> ExpandText(std::string_view text, DisplayElementKind kind) = 0;
  // The keywords in the name of a picture file.
  virtual Result<std::string> ExpandPath(std::string_view path) = 0;
  // In characters; of the current item for an empty name. Nothing when there is no such item.
  virtual std::optional<int> AnswerColumns(std::string_view itemName) const = 0;
};

// What a display's buttons ask of the driver. Each shows its own failures.
class DisplayActions {
 public:
  virtual ~DisplayActions() = default;

  // Starts the sound that the element names and clears its auto-play flag.
  virtual Status PlaySoundElement(DisplayElement& soundButton) = 0;
  // Expands the program's and the directory's keywords, and starts the one in the other.
  virtual Status StartApplication(const ItemButton& button) = 0;
  virtual Status OpenExhibit(std::string_view name) = 0;
  virtual Status RunCommand(std::string_view name, gui::Window button) = 0;
  virtual bool IsDdeBusy() const = 0;
  // The procedure of a time-remaining element's window. In WM_CREATE it gives the element its size.
  virtual gui::WindowProcedure TimeRemainingProcedure(DisplayElement& element) = 0;
};

inline constexpr std::string_view kScrollBoxClass = "scrollDispClass";
inline constexpr std::string_view kItemButtonClass = "itemButtonWClass";
inline constexpr std::string_view kFreeFormClass = "FreeFormWndClass";
inline constexpr std::string_view kHotAreaClass = "hotAreaWClass";
inline constexpr std::string_view kTimeRemainingClass = "KRVTimeRemaining";

// Tells a scroll box what to show. The sender goes on owning the display.
inline constexpr gui::MessageId WM_SETDISPLAY = gui::UserMessage(1003);
struct SetDisplay {
  DisplayRecord* display = nullptr;
  DisplayElement* element = nullptr;  // null for a box that is part of no display
};

// The behaviour of the child windows that the compiler makes, hidden, and the painter places.
class DisplayWindows {
 public:
  virtual ~DisplayWindows() = default;

  // For a scroll box, an item button, a hot-area set or a free-form area of the display. A button's
  // element is complete; an area's is not yet loaded.
  virtual gui::WindowProcedure MakeProcedure(DisplayRecord& display, DisplayElement& element) = 0;
  // Reads the tdHotArea or tdFreeForm object that the element names, and compiles its display for
  // the element's window. The caller shows the failure.
  virtual Result<std::unique_ptr<AnswerArea>> LoadArea(DisplayContext& context,
                                                       DisplayElement& element) = 0;
};

// The test, section and group score graphs. Each shows its own failures.
class DisplayGraphs {
 public:
  virtual ~DisplayGraphs() = default;

  // The size that the element's graph takes, given the element's.
  virtual Result<gui::Size> MeasureGraph(gui::Surface& surface, const DisplayElement& element) = 0;
  // Into the element's rectangle.
  virtual Status DrawGraph(gui::Surface& surface, const DisplayElement& element) = 0;
};

// One for a run. It and what it refers to outlive every display that is compiled with it.
struct DisplayContext {
  ObjectStore& store;
  DisplayData& data;
  DisplayActions& actions;
  DisplayWindows& windows;
  DisplayGraphs& graphs;

  TestText text;
  WordBreakRules wordBreaks;
  // The font of marked-up text on the screen.
  std::string driverFontFace = "QMB";
  gui::Size driverFontCell{8, 19};

  BitmapLoader bitmaps;
  ButtonReferences buttonReferences;
  int nestingDepth = 0;  // of the compilations under way
};

}  // namespace krv
