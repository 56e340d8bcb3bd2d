/*
 * Builds a small dialog around one item display window and takes a test's display through the real
 * path: written to a resource file, opened as an object store, compiled and then laid out. Present
 * runs that path and may be called again with another display. The compiled display, the store and
 * the compile context stay in the fixture between calls, so they are replaced in a fixed order.
 * After each change the screen is settled before anything is read from it.
 */
#include "tests/render/windows/item_page.h"

#include "render/display/display_compiler.h"

namespace krv {
namespace {

using gui::Style;

constexpr int kDisplayId = 7108;
constexpr sys::ControlTemplate kControls[] = {
    sys::control::CheckBox(7107, "&Mark", {4, 2, 40, 10}),
    sys::control::Custom(kItemDisplayClass, kDisplayId, {4, 14, 320, 160},
                         {Style::Border, Style::TabStop}),
    sys::control::Button(kNextButtonId, "&Next", {4, 180, 50, 14}),
};
constexpr sys::DialogTemplate kDialog{
    "Item", "Item", {0, 0, 400, 200}, kControls, {Style::Caption, Style::Visible}};

DisplayMode ModeOf(ItemType type) {
  switch (type) {
    case ItemType::TypedText:
    case ItemType::Essay: return DisplayMode::AnswerEdits;
    case ItemType::SingleHotArea:
    case ItemType::MultipleHotArea: return DisplayMode::HotAreaMarks;
    case ItemType::Information: return DisplayMode::NoInput;
    default: return DisplayMode::ChoiceBoxes;
  }
}

}  // namespace

ItemPageTest::ItemPageTest() {
  run.test.items = {{.name = "Q1"}};
  run.currentItem = 0;
  windows.RegisterClasses();
  dialog = gui::CreateDialog(kDialog, {}, [this](gui::Msg& message) {
    if (message.id == gui::WM_COMMAND) commands.push_back(message.As<gui::Command>().id);
    return gui::Reply::Default;
  });
  state.displayWindow = dialog.Item(kDisplayId);
  state.answerMayChange = true;
  state.nextCaption = "&Next";
  state.moreCaption = "M&ore";
}

// This body runs before the members are destroyed, so the screen finishes while the dialog and its
// windows still exist.
ItemPageTest::~ItemPageTest() {
  screen.Finish();
}

// The caller must ask for a kind that the compiled display holds, since the search result is used
// without a check.
const DisplayElement& ItemPageTest::Element(Property kind) const {
  return *std::ranges::find(state.display->elements, kind, &DisplayElement::kind);
}

Status ItemPageTest::Compile(const samples::Stream& display) {
  // The old display is dropped before the store it was compiled from, and the store before its
  // file is written again.
  state.display.reset();
  run.test.store.reset();
  file.Object(td::kDisplay, "Page") = display;
  file.Write("page.res");
  run.test.store = TRY(ObjectStore::OpenObjectStore("page.res"));
  context_.emplace(DisplayContext{*run.test.store, data_, *this, windows, *this});
  ObjectHandle object = TRY(run.test.store->OpenObject(td::kDisplay, "Page"));
  state.display = TRY(CompileDisplay(*context_, window(), object, Expand::No));
  return {};
}

bool ItemPageTest::Present(ItemType type, const samples::Stream& display, int maxAllowed) {
  state.pageReady = false;
  state.answerType = type;
  state.displayMode = ModeOf(type);
  state.maxAllowed = maxAllowed;
  // Focus starts on the Next button each time, so where it ends up is the result of this layout
  // and not of an earlier one.
  next().SetFocus();
  // Layout runs only if compiling succeeded. Until both are done pageReady is false, also when a
  // page was ready before.
  state.pageReady = Compile(display) && LayoutItemDisplay(state, Layout::First);
  screen.Settle();
  return state.pageReady;
}

void ItemPageTest::Resize(gui::Size size) {
  window().Move(gui::Rect::At(window().Bounds().topLeft(), size));
  screen.Settle();
}

// Copies the pixels, forces a full repaint and compares. A true result means that the partial
// drawing left nothing stale, and the window has been repainted either way.
bool ItemPageTest::LooksFreshlyPainted(gui::Window shown) {
  const gui::Rect all = shown.ClientRect();
  const gui::Bitmap before = shown.GetSurface().Copy(all);
  shown.Invalidate();
  screen.Settle();
  const gui::Bitmap after = shown.GetSurface().Copy(all);
  for (int y = 0; y < all.bottom; ++y) {
    for (int x = 0; x < all.right; ++x) {
      if (before.Pixel({x, y}) != after.Pixel({x, y})) return false;
    }
  }
  return true;
}

Status ItemPageTest::Note(std::string call) {
  calls.push_back(std::move(call));
  return {};
}

std::string Lines(int count) {
  std::string text;
  for (int line = 1; line <= count; ++line) text += sys::Format("Line %d\n", line);
  return text;
}

}  // namespace krv
