#include "driver/screens/krvexhib.h"

#include <algorithm>
#include <utility>

#include "driver/screens/comment.h"
#include "driver/screens/stretching_dialog.h"
#include "driver/shell/driver.h"
#include "driver/time/krvtimer.h"
#include "engine/store/pcode.h"
#include "platform/gui/application.h"
#include "platform/gui/controls.h"
#include "platform/gui/loop.h"
#include "render/windows/scroll_box.h"
#include "resources/driver/side_dialogs.h"

namespace krv {

class ExhibitWindow {
 public:
  ExhibitWindow(Driver& driver, std::string_view name) : driver_(driver), name_(name) {}

  const std::string& name() const { return name_; }
  gui::Window window() const { return dialog_.window; }

  // Compiles the display at the object's position and places the dialog, which stays hidden.
  Status Build(gui::Window window, ObjectHandle& object);
  void LayoutButtons();
  bool TakeMessage(gui::Msg& message) const;
  gui::Reply EXHIBITDIALOG(gui::Msg& message);

 private:
  Status OnCommand(int id);
  void ToggleTiling();
  bool TakeFromModalLoop(gui::Msg message) const;

  Driver& driver_;
  std::string name_;
  DisplayDialog dialog_;
  // Introductions and summaries open exhibits too, and run no loop of their own.
  gui::Hook modalKeys_{gui::Hook::Kind::MessageFilter,
                       [this](const gui::Msg& message) { return TakeFromModalLoop(message); }};
};

namespace {

constexpr size_t kRememberedPlaces = 5;
constexpr int kCascadeStep = gui::metric::kCaptionHeight + gui::metric::kSizingFrame;

auto FindExhibitWindow(ExhibitState& state, gui::Window window) {
  return std::ranges::find(state.open, window, &ExhibitWindow::window);
}

std::optional<gui::Rect> FindExhibitPlace(const ExhibitState& state, std::string_view name) {
  const auto place = std::ranges::find(state.places, name, &ExhibitPlace::name);
  return place == state.places.end() ? std::nullopt : std::optional(place->bounds);
}

void SaveExhibitPlace(ExhibitState& state, const ExhibitWindow& exhibit) {
  std::erase_if(state.places, [&](const auto& place) { return place.name == exhibit.name(); });
  state.places.insert(state.places.begin(), {exhibit.name(), exhibit.window().Bounds()});
  if (state.places.size() > kRememberedPlaces) state.places.pop_back();
}

// Where a new window goes so as not to hide the caption of an open one.
gui::Rect Cascaded(const ExhibitState& state, gui::Rect bounds) {
  std::vector<gui::Point> corners;
  for (const auto& other : state.open) corners.push_back(other->window().Bounds().topLeft());
  if (std::ranges::count(corners, bounds.topLeft()) == 0) return bounds;

  const gui::Size screen = gui::ScreenSize();
  const auto [topmost, lowest] = std::ranges::minmax(corners, {}, &gui::Point::y);
  const gui::Point step{kCascadeStep, kCascadeStep};
  gui::Point corner = topmost.y < screen.height - lowest.y ? lowest + step : topmost - step;
  if (corner.x < 0 || corner.x >= screen.width) corner.x = bounds.left;
  if (corner.y < 0 || corner.y >= screen.height) corner.y = bounds.top;
  return gui::Rect::At(corner, bounds.size());
}

void LayoutExhibitButtons(const ExhibitState& state) {
  for (const auto& exhibit : state.open) exhibit->LayoutButtons();
}

void RestoreItemDialog(Driver& driver) {
  ExhibitState& state = driver.screens.exhibits;
  if (state.itemDialogBounds) driver.itemDialog.Move(*state.itemDialogBounds);
  state.itemDialogBounds.reset();
  state.untiledBounds.reset();
}

gui::Window WindowBelow(gui::Window window) {
  const std::vector<gui::Window> windows = gui::TopLevelWindows();
  const auto found = std::ranges::find(windows, window);
  return windows.end() - found > 1 ? found[1] : gui::Window();
}

Failure ExhibitFailed(const Driver& driver, Message message, std::string_view name) {
  return FailFatally(message, name, driver.run.test.store->StoreLastError());
}

bool ReadsCode(ObjectHandle& object, Property expected) {
  const auto code = ReadPropertyCode(object);
  return code && *code == expected;
}

struct ExhibitObject {
  ObjectHandle object;  // after the title
  std::string title;
};

Result<ExhibitObject> OpenExhibitObject(Driver& driver, std::string_view name) {
  auto object = driver.run.test.store->OpenObject(td::kExhibit, name);
  const std::string_view shownName = name.empty() ? "(unknown)" : name;
  if (!object) return ExhibitFailed(driver, Message::CannotOpenExhibit, shownName);
  if (ReadsCode(*object, Property::Title)) {
    if (const auto title = ReadPcodeString(*object)) {
      return ExhibitObject{std::move(*object), title->substr(0, title->find('\0'))};
    }
  }
  return ExhibitFailed(driver, Message::CannotReadExhibit, shownName);
}

// Ends with the chosen row in `choice`, or leaves that alone.
gui::Reply GETEXHIBITNAMEDIALOG(Driver& driver, const std::vector<std::string>& titles, int& choice,
                                gui::Msg& message) {
  using namespace exhibit_list_dialog;
  const gui::ListBox list(message.window.Item(kList));
  if (message.id == gui::WM_INITDIALOG) {
    for (const std::string& title : titles) list.Add(title);
    list.Select(0);
    CenterWindow(message.window);
    return gui::Reply::Handled;
  }
  if (message.id != gui::WM_COMMAND) return gui::Reply::Default;

  const auto [id, notification, control] = message.As<gui::Command>();
  if (id == kOk || (id == kList && notification == gui::Notification::DoubleClicked)) {
    choice = list.Selection();
    if (choice != gui::ListBox::kNoRow) gui::EndDialog(message.window, kOk);
  }
  if (id == kCancel) gui::EndDialog(message.window, kCancel);
  if (id == kHelpButton) driver.dialogs.CallHelp(help::kExhibitList);
  return gui::Reply::Handled;
}

}  // namespace

Status ExhibitWindow::Build(gui::Window window, ObjectHandle& object) {
  using namespace exhibit_dialog;
  const ExhibitState& state = driver_.screens.exhibits;
  dialog_ = {window, kBox, {kClose, kTile, kExhibit, kComment, kHelpButton}};
  dialog_.buttons.Show(kComment, AreItemCommentsOffered(driver_.run));
  TRY(dialog_.Compile(driver_.displays(), object));

  if (const auto place = FindExhibitPlace(state, name_)) {
    window.Move(*place);
  } else {
    CenterWindow(window);
    TRY(dialog_.FitToDisplay());
  }
  window.Move(Cascaded(state, window.Bounds()));
  dialog_.ShowDisplay();
  return {};
}

void ExhibitWindow::LayoutButtons() {
  const ExhibitState& state = driver_.screens.exhibits;
  dialog_.buttons.Show(exhibit_dialog::kTile, state.open.size() == 1 && driver_.itemDialog);
  dialog_.buttons.Show(exhibit_dialog::kExhibit, state.itemExhibitCount > 1);
  dialog_.buttons.LayoutButtonRow();
}

bool ExhibitWindow::TakeMessage(gui::Msg& message) const {
  if (!window() || message.window.TopLevel() != window()) return false;
  return ForwardScrollKey(dialog_.content, message) || gui::IsDialogMessage(window(), message);
}

bool ExhibitWindow::TakeFromModalLoop(gui::Msg message) const {
  return message.id == gui::WM_KEYDOWN && message.As<gui::KeyEvent>().key != gui::Key::F1 &&
         TakeMessage(message);
}

gui::Reply ExhibitWindow::EXHIBITDIALOG(gui::Msg& message) {
  if (message.id == gui::WM_COMMAND) {
    if (const Status status = OnCommand(message.As<gui::Command>().id); !status) {
      ShowFailure(status.error());
    }
    return gui::Reply::Handled;
  }
  if (message.id == gui::WM_DESTROY) {
    std::erase_if(driver_.screens.exhibits.open,
                  [this](const auto& exhibit) { return exhibit.get() == this; });
  }
  return dialog_.Handle(message);
}

Status ExhibitWindow::OnCommand(int id) {
  using namespace exhibit_dialog;
  switch (id) {
    case kClose:
    case gui::kIdCancel: driver_.mainWindow.Post(WM_CLOSEEXHIBIT, window()); break;
    case kTile: ToggleTiling(); break;
    case kExhibit: return ChooseAndOpenExhibit(driver_);
    case kComment: return OpenCommentDialog(driver_, window(), CommentContext::Exhibit, name_);
    case kHelpButton: driver_.dialogs.CallHelp(help::kExhibit); break;
  }
  return {};
}

void ExhibitWindow::ToggleTiling() {
  ExhibitState& state = driver_.screens.exhibits;
  if (const auto untiled = std::exchange(state.untiledBounds, std::nullopt)) {
    if (state.itemDialogBounds) driver_.itemDialog.Move(*state.itemDialogBounds);
    window().Move(*untiled);
    return;
  }
  const auto [width, height] = gui::ScreenSize();
  state.untiledBounds = window().Bounds();
  driver_.itemDialog.Move({0, 0, width, height / 2});
  window().Move({0, height / 2, width, height});
}

Status OpenExhibit(Driver& driver, std::string_view name) {
  ExhibitState& state = driver.screens.exhibits;
  const ItemEntry* item = driver.itemDialog ? driver.run.CurrentItem() : nullptr;
  state.itemExhibitCount = item ? static_cast<int>(item->exhibits.size()) : 0;
  if (const auto open = std::ranges::find(state.open, name, &ExhibitWindow::name);
      open != state.open.end()) {
    (*open)->window().Show();
    return {};
  }

  ExhibitObject source = TRY(OpenExhibitObject(driver, name));
  if (!ReadsCode(source.object, Property::BeginDisplay)) {
    return ExhibitFailed(driver, Message::CannotReadExhibit, name);
  }
  const auto exhibit = std::make_shared<ExhibitWindow>(driver, name);
  const auto procedure = [exhibit](gui::Msg& message) { return exhibit->EXHIBITDIALOG(message); };
  const sys::DialogTemplate* layout = sys::Resources().FindDialog(exhibit_dialog::kName);
  const gui::Window window =
      layout ? gui::CreateDialog(*layout, driver.mainWindow, procedure) : gui::Window();
  if (!window) return FailFatally(Message::OutOfMemory);
  if (!exhibit->Build(window, source.object)) {
    window.Destroy();
    return ExhibitFailed(driver, Message::CannotReadExhibit, name);
  }

  if (state.open.empty() && driver.itemDialog) state.itemDialogBounds = driver.itemDialog.Bounds();
  state.open.push_back(exhibit);
  LayoutExhibitButtons(state);
  if (!source.title.empty()) window.SetText(source.title);
  window.Show();
  return {};
}

Status ChooseAndOpenExhibit(Driver& driver) {
  const ItemEntry* item = driver.run.CurrentItem();
  if (!item || item->exhibits.empty()) return FailFatally(Message::InternalError);
  const std::vector<std::string> names = item->exhibits;
  if (names.size() == 1) return OpenExhibit(driver, names.front());

  std::vector<std::string> titles;
  for (const std::string& name : names)
    titles.push_back(TRY(OpenExhibitObject(driver, name)).title);
  const int itemIndex = driver.run.currentItem;
  int choice = gui::ListBox::kNoRow;
  gui::Window list;
  const TimeBound bound(driver, [&] {
    if (list) list.Send(gui::WM_COMMAND, gui::Command{.id = exhibit_list_dialog::kCancel});
  });
  const int result = TRY(driver.dialogs.RunModalDialog(
      exhibit_list_dialog::kName, driver.itemDialog ? driver.itemDialog : driver.mainWindow,
      [&](gui::Msg& message) {
        if (message.id == gui::WM_INITDIALOG) list = message.window;
        return GETEXHIBITNAMEDIALOG(driver, titles, choice, message);
      }));
  // Time may have run out meanwhile, and the item been left.
  if (result != exhibit_list_dialog::kOk || driver.run.currentItem != itemIndex) return {};
  return OpenExhibit(driver, names[choice]);
}

void CloseExhibitWindow(Driver& driver, gui::Window window) {
  ExhibitState& state = driver.screens.exhibits;
  const auto exhibit = FindExhibitWindow(state, window);
  if (exhibit == state.open.end()) return;
  const gui::Window below = WindowBelow(window);
  SaveExhibitPlace(state, **exhibit);
  window.Destroy();

  LayoutExhibitButtons(state);
  if (state.open.empty()) RestoreItemDialog(driver);
  // Without an item dialog, the exhibit was an introduction's or a summary's.
  const bool belowIsExhibit = FindExhibitWindow(state, below) != state.open.end();
  (belowIsExhibit || !driver.itemDialog ? below : driver.itemDialog).Activate();
}

void CloseAllExhibits(Driver& driver) {
  ExhibitState& state = driver.screens.exhibits;
  if (state.open.empty()) return;
  for (const auto& exhibit : std::exchange(state.open, {})) {
    SaveExhibitPlace(state, *exhibit);
    exhibit->window().Destroy();
  }
  RestoreItemDialog(driver);
  driver.itemDialog.Activate();
}

void CycleExhibitFocus(Driver& driver) {
  ExhibitState& state = driver.screens.exhibits;
  if (state.open.empty()) return;
  const auto active = FindExhibitWindow(state, gui::ActiveWindow());
  const auto next = active == state.open.end() ? state.open.begin() : active + 1;
  (next == state.open.end() ? driver.itemDialog : (*next)->window()).Activate();
}

bool IsExhibitMessage(Driver& driver, gui::Msg& message) {
  ExhibitState& state = driver.screens.exhibits;
  const auto found = FindExhibitWindow(state, message.window.TopLevel());
  if (found == state.open.end()) return false;
  const auto exhibit = *found;  // the message may close it
  return exhibit->TakeMessage(message);
}

}  // namespace krv
