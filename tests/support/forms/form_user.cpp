/*
 * Plays the user of the program's forms: finds a control by the words on or beside it, then sends
 * mouse and key events to the window concerned. Lookups see just the popups and the active form,
 * and wait for pending events first. Modal forms block the code that opens them, so a timer looks
 * for them all the time and runs the steps that the test has announced beforehand. Trouble in such
 * a form is reported as a test failure and the form is cancelled, while elsewhere a control that
 * cannot be found throws.
 */
#include "tests/support/forms/form_user.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <deque>
#include <stdexcept>

#include "platform/forms/qt_desktop.h"
#include "platform/gui/application.h"
#include "platform/system/ascii.h"

namespace test {
namespace {

using forms::Control;
using gui::ToQt;

// By the clock of the toolkit's test library, which makes no real wait of it.
constexpr int kLongerThanADoubleClick = 1000;

template <class T>
T* As(Control* control) {
  return dynamic_cast<T*>(control);
}

bool IsCalled(const Control& control, std::string_view name) {
  // An empty name fits any control. Otherwise "Next" fits a caption "&Next", as the accelerator
  // marks are ignored, and a control's name or hint will do as well.
  return name.empty() || control.caption() == name ||
         forms::StripAccelChars(control.caption()) == forms::StripAccelChars(name) ||
         control.name() == name || control.hint() == name;
}

// Whether a caption before it may stand for it.
bool TakesLabel(Control* control) {
  return control && control->caption().empty() && !As<forms::Container>(control) &&
         !As<forms::Image>(control) && !As<forms::Label>(control) &&
         !qobject_cast<QAbstractButton*>(control->peer().widget);
}

// A parent comes before its children, and a hidden control hides all that is in it. Lookup relies
// on this order when it takes a caption for the control that follows.
void CollectShowing(Control& control, std::vector<Control*>& showing) {
  if (!control.showing()) return;
  showing.push_back(&control);
  if (auto* client = As<forms::MdiClient>(&control)) {
    for (forms::Form* child : client->children()) CollectShowing(*child, showing);
  } else {
    for (Control* child : control.controls()) CollectShowing(*child, showing);
  }
}

std::vector<Control*> WithinReach() {
  std::vector<Control*> controls;
  // Popups come first, so that what an open one offers is found before the same words on the form
  // below.
  for (Control* window : forms::Windows()) {
    if (As<forms::PopupWindow>(window)) CollectShowing(*window, controls);
  }
  if (forms::Form* form = forms::ActiveForm()) CollectShowing(*form, controls);
  return controls;
}

gui::Point Middle(const gui::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Where a click works the control: a check box is wider than its box and text.
gui::Point Handle(Control& control) {
  const gui::Point middle = Middle(gui::Rect::At({}, control.size()));
  const bool isChoice = As<forms::CheckBox>(&control) || As<forms::RadioButton>(&control);
  return isChoice || As<forms::SpinEdit>(&control) ? gui::Point{6, middle.y} : middle;
}

std::optional<gui::Point> PlaceOfCell(forms::CustomGrid& grid, std::string_view text) {
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int column = 0; column < grid.columnCount(); ++column) {
      if (grid.CellText({column, row}) != text) continue;
      // Scrolls before it asks for the rectangle, which depends on the scroll position. The
      // rectangle is then cut to the visible part, so that a wide cell is not clicked outside the
      // grid.
      grid.ScrollTo({column, row});
      // At the far end, clear of whatever a tree draws before the text.
      const gui::Rect cell = grid.CellRect({column, row})
                                 .Intersected({0, 0, grid.clientSize().width, grid.size().height});
      return gui::Point{cell.right - 4, Middle(cell).y};
    }
  }
  return std::nullopt;
}

// Of a tab, a list's item (or its first column) or a cell.
std::optional<gui::Point> PlaceOfText(Control& control, std::string_view text) {
  if (auto* grid = As<forms::CustomGrid>(&control)) return PlaceOfCell(*grid, text);
  if (auto* tabs = As<forms::TabSet>(&control)) {
    for (int i = 0; i < std::ssize(tabs->tabs()); ++i) {
      if (sys::Trim(tabs->tabs()[i]) == sys::Trim(text)) return Middle(tabs->TabRect(i));
    }
  }
  if (auto* list = As<forms::ListBox>(&control)) {
    QListView& view = list->peer().As<QListView>();
    for (int i = 0; i < list->count(); ++i) {
      // Columns are separated by tabs, so "Ann" finds the item "Ann\tLondon" but not "Anna".
      if (list->item(i) != text && !list->item(i).starts_with(std::string(text) + '\t')) continue;
      const QModelIndex index = view.model()->index(i, 0);
      view.scrollTo(index);
      // The item's rectangle is relative to the viewport, whose own offset in the list is added.
      return gui::Point{8, view.visualRect(index).center().y() + view.viewport()->y()};
    }
  }
  return std::nullopt;
}

Qt::MouseButton ToQt(forms::MouseButton button) {
  return button == forms::MouseButton::Right ? Qt::RightButton : Qt::LeftButton;
}

// Leaves out the toolkit's remarks on the offscreen display and on drags that leave a window.
void PrintUnlessNoise(QtMsgType, const QMessageLogContext&, const QString& text) {
  if (text.startsWith("This plugin does not support") || text.startsWith("Mouse event at")) return;
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

// A control and a point in its own coordinates.
struct Target {
  Control* control;
  gui::Point at;
};

}  // namespace

struct FormUser::State {
  // Without a caption, it is met by any form that comes next.
  struct Expectation {
    std::optional<std::string> caption;
    std::function<void()> steps;
  };

  // Timers do not fire again while they are being served, so each look starts the next.
  void Watch(FormUser& user) {
    // The watcher is the timer's context, so no look happens once the state has been destroyed.
    QTimer::singleShot(1, &watcher, [this, &user] {
      // The next look is started first, because serving a form can take long: its steps process
      // events, and a further form that they open must be met meanwhile.
      Watch(user);
      ServeModalForm(user);
    });
  }

  void ServeModalForm(FormUser& user) {
    const auto& modalForms = forms::Desktop::Instance().modalForms;
    // The last one is on top, and the only one that a user could work.
    const forms::Ref<forms::Form> form = modalForms.empty() ? nullptr : modalForms.back();
    if (!form || !form->showing() || form->modalResult() != forms::ModalResult::None) return;
    // Looks go on while a form's steps run, and must not start on the same form again.
    if (std::ranges::count(served, form.get(), &forms::Ref<forms::Form>::get)) return;
    served.push_back(form);
    try {
      Meet(user, *form);
      // The steps may have closed or destroyed the form, so the reference is tested again.
      if (form && form->modalResult() == forms::ModalResult::None) {
        throw std::runtime_error("\"" + form->caption() + "\" was left open");
      }
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      if (form) form->SetModalResult(forms::ModalResult::Cancel);
    }
    served.pop_back();
  }

  void Meet(FormUser& user, forms::Form& form) {
    // Forms must come in the order they were announced. For one that was not, the text of its
    // message, if it has one, goes into the report.
    if (expected.empty() || expected.front().caption.value_or(form.caption()) != form.caption()) {
      const Control* message = user.Lookup("Message");
      throw std::runtime_error("Unexpected form \"" + form.caption() + "\" " +
                               (message ? message->caption() : ""));
    }
    const std::function<void()> steps = std::move(expected.front().steps);
    expected.pop_front();
    // What the steps announce must come before what was waiting already. With A and B announced,
    // and C added by the steps of A, the list is C alone during those steps and C, B afterwards.
    // The guard puts B back even when a step throws.
    std::deque<Expectation> later = std::exchange(expected, {});
    const QScopeGuard restore([&] { expected.insert(expected.end(), later.begin(), later.end()); });
    user.Settle();
    steps();
  }

  void Send(QTest::MouseAction action, gui::Point screen, Qt::MouseButton button, int delay = -1) {
    // From press to release, events go to the window that was pressed, even when the mouse has
    // left it, as with a real mouse. If that window is destroyed meanwhile, the one under the
    // point takes over.
    QWidget* window = capture ? capture.data() : forms::Desktop::WindowAt(ToQt(screen));
    if (action == QTest::MousePress) capture = window;
    if (action == QTest::MouseRelease) capture = nullptr;
    if (!window) return;
    // The toolkit's test library takes the corner for "the middle".
    QPoint at = window->mapFromGlobal(ToQt(screen));
    if (at.isNull()) at.rx() = 1;
    QTest::mouseEvent(action, window->windowHandle(), button, {}, at, delay);
  }

  static Target Locate(FormUser& user, std::string_view name) {
    // What can be worked comes before a label or a form that says the same.
    const auto isWorkable = [](Control& c) {
      return !As<forms::Label>(&c) && !As<forms::Container>(&c);
    };
    // Tries three things in turn: a control that is neither label nor container, then a tab, list
    // item or grid cell with this text, and last anything at all of that name.
    if (Control* control = user.Lookup(name, isWorkable)) return {control, Handle(*control)};
    for (Control* control : WithinReach()) {
      if (const auto at = PlaceOfText(*control, name)) return {control, *at};
    }
    Control& control = user.Find(name);
    return {&control, Handle(control)};
  }

  // Made unless the process has one already. It is declared first so that it outlives the toolkit
  // objects below.
  std::unique_ptr<gui::Application> application =
      qApp ? nullptr : std::make_unique<gui::Application>("test");
  QObject watcher;
  std::deque<Expectation> expected;
  std::vector<forms::Ref<forms::Form>> served;
  QPointer<QWidget> capture;
};

FormUser::FormUser() : state_(std::make_unique<State>()) {
  qInstallMessageHandler(PrintUnlessNoise);
  state_->Watch(*this);
}

FormUser::~FormUser() {
  // An expected form that never came fails the test here.
  for (const State::Expectation& unmet : state_->expected) {
    ADD_FAILURE() << "Never came: " << unmet.caption.value_or("a message");
  }
}

Control* FormUser::Lookup(std::string_view name, const std::function<bool(Control&)>& accepts) {
  Settle();
  int skip = 0;
  // A name may end in a number that picks one of several: "Delete#2" skips one match and takes the
  // second.
  if (name.size() > 2 && name[name.size() - 2] == '#' && sys::IsDigit(name.back())) {
    skip = name.back() - '1';
    name.remove_suffix(2);
  }
  const auto accepted = [&](Control* c) { return c && (!accepts || accepts(*c)) ? c : nullptr; };
  const std::vector<Control*> controls = WithinReach();
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!IsCalled(*controls[i], name)) continue;
    Control* next = i + 1 < controls.size() && !name.empty() ? controls[i + 1] : nullptr;
    // A caption stands for the control right after it if that has no caption of its own: "Town:"
    // finds the edit beside it. A control asked for by its own name stands for itself.
    Control* labelled = TakesLabel(next) && controls[i]->name() != name ? accepted(next) : nullptr;
    Control* own = accepted(controls[i]);
    // The labelled control wins over a label, or when the match itself is not accepted. Other
    // controls win over their neighbour. Matches that yield nothing do not count towards the
    // number.
    Control* found = !own || (labelled && As<forms::Label>(own)) ? labelled : own;
    if (found && skip-- == 0) return found;
  }
  return nullptr;
}

Control& FormUser::Required(Control* control, std::string_view name) {
  if (!control) throw std::runtime_error("No \"" + std::string(name) + "\" is in sight");
  return *control;
}

bool FormUser::CanUse(std::string_view name) {
  // For a tab, item or cell, this is the state of the whole control.
  return State::Locate(*this, name).control->peer().widget->isEnabled();
}

void FormUser::Click(std::string_view name, forms::MouseButton button) {
  const Target target = State::Locate(*this, name);
  Click(*target.control, target.at, button);
}

void FormUser::DoubleClick(std::string_view name) {
  const Target target = State::Locate(*this, name);
  DoubleClick(*target.control, target.at);
}

void FormUser::Click(Control& control) {
  Settle();
  Click(control, Handle(control));
}

void FormUser::Click(Control& control, gui::Point at, forms::MouseButton button) {
  Settle();
  // Worked out after settling, since pending layout may still move the control.
  const gui::Point screen = control.ToScreen(at);
  MoveMouse(screen);
  PressMouse(screen, button);
  ReleaseMouse(screen, button);
}

void FormUser::DoubleClick(Control& control, gui::Point at) {
  Settle();
  const gui::Point screen = control.ToScreen(at);
  MoveMouse(screen);
  PressMouse(screen);
  // A release would otherwise put the test library's clock past a double click.
  const int pressed = QTest::lastMouseTimestamp;
  // Sent directly, because PressMouse would advance the clock by a second and make the second
  // press a new click. It comes 1 ms after the first press instead.
  state_->Send(QTest::MouseRelease, screen, Qt::LeftButton);
  QTest::lastMouseTimestamp = pressed + 1;
  state_->Send(QTest::MousePress, screen, Qt::LeftButton);
  ReleaseMouse(screen);
}

void FormUser::MoveMouse(gui::Point screen) {
  state_->Send(QTest::MouseMove, screen, Qt::NoButton);
  Settle();
}

void FormUser::PressMouse(gui::Point screen, forms::MouseButton button) {
  // Keeps two clicks in a row, at the same place, from being taken for a double click.
  QTest::lastMouseTimestamp += kLongerThanADoubleClick;
  state_->Send(QTest::MousePress, screen, ToQt(button));
  Settle();
}

void FormUser::ReleaseMouse(gui::Point screen, forms::MouseButton button) {
  state_->Send(QTest::MouseRelease, screen, ToQt(button));
  Settle();
}

void FormUser::Drag(gui::Point from, gui::Point to) {
  MoveMouse(from);
  PressMouse(from);
  // One move is all the target sees, and it still goes to the window where the button went down.
  MoveMouse(to);
  ReleaseMouse(to);
}

namespace {

// With no window manager, nothing else gives the active form the keyboard. A window shown again
// still holds the toolkit's window focus from before it was hidden, so asking for it changes
// nothing, and the window is told of it directly.
QWindow* KeyboardWindow(FormUser& user) {
  forms::Form* form = forms::ActiveForm();
  if (!form) throw std::runtime_error("No form takes the keys");
  QWidget& widget = *form->peer().widget;
  if (!widget.isActiveWindow()) widget.activateWindow();
  user.Settle();
  // Used when the request above had no effect.
  if (!widget.isActiveWindow()) QApplication::setActiveWindow(&widget);
  user.Settle();
  return widget.windowHandle();
}

template <class Key>
void Strike(FormUser& user, Key key, Qt::KeyboardModifiers modifiers) {
  const QPointer<QWindow> window = KeyboardWindow(user);
  QTest::keyPress(window.data(), key, modifiers);
  // The press may have closed and destroyed the window, and then nothing is left to release the
  // key in.
  if (window) QTest::keyRelease(window.data(), key, modifiers);
  user.Settle();
}

}  // namespace

void FormUser::Press(gui::Key key, gui::Modifiers modifiers) {
  Strike(*this, ToQt(key), ToQt(modifiers));
}

void FormUser::Type(std::string_view text) {
  for (const char character : text) {
    // The window is looked up again for each character, so text goes on in whatever form has
    // become active.
    character == '\n' ? Press(gui::Key::Enter) : Strike(*this, character, {});
  }
}

void FormUser::Fill(std::string_view name, std::string_view text) {
  // Accepts just the controls that take text, so a label's caption leads to the field behind it.
  Control& edit = Required(Lookup(name,
                                  [](Control& c) {
                                    return As<forms::Edit>(&c) || As<forms::MaskEdit>(&c) ||
                                           As<forms::SpinEdit>(&c) || As<forms::Memo>(&c);
                                  }),
                           name);
  if (!edit.peer().widget->isEnabled())
    throw std::runtime_error(std::string(name) + " is disabled");
  Click(edit);
  // Selects the old text so that the new replaces it. With nothing to type, it has to be deleted
  // instead.
  Press(gui::KeyOf('A'), gui::Modifier::Control);
  text.empty() ? Press(gui::Key::Delete) : Type(text);
}

void FormUser::Choose(std::string_view name, std::string_view item) {
  auto& combo = Find<forms::ComboBox>(name);
  const int wanted = combo.IndexOf(item);
  if (wanted < 0 || !combo.peer().widget->isEnabled()) {
    throw std::runtime_error("Cannot choose \"" + std::string(item) + "\"");
  }
  // From the open list, so that the items on the way are not chosen too.
  Click(combo);
  QWidget* list = QApplication::activePopupWidget();
  if (!list) throw std::runtime_error(std::string(name) + " did not drop down");
  // The list opens at the current item, so Home gives a known start: the item with index 2 takes
  // two steps down.
  QTest::keyClick(list->focusWidget(), Qt::Key_Home);
  for (int i = 0; i < wanted; ++i) QTest::keyClick(list->focusWidget(), Qt::Key_Down);
  QTest::keyClick(list->focusWidget(), Qt::Key_Enter);
  Settle();
}

void FormUser::Expect(std::string_view caption, std::function<void()> steps) {
  // Must be called before the action that opens the form, as that action may not return until the
  // form is closed.
  state_->expected.push_back({std::string(caption), std::move(steps)});
}

void FormUser::ExpectMessage(std::string_view text, std::string_view button) {
  // The strings are copied, because the steps run later, when the caller's text may be gone.
  const auto steps = [this, text = std::string(text), button = std::string(button)] {
    EXPECT_EQ(forms::StripAccelChars(Find<forms::Label>("Message").caption()), text);
    Click(button);
  };
  state_->expected.push_back({std::nullopt, steps});
}

gui::Bitmap FormUser::Look(Control& control) {
  // Lets pending changes and repaints finish, so that the picture shows the present state.
  Settle();
  return gui::ToBitmap(control.peer().widget->grab().toImage());
}

void FormUser::Settle() {
  // A change of size climbs one container with each round.
  constexpr int kRounds = 4;
  for (int i = 0; i < kRounds; ++i) QApplication::processEvents();
}

}  // namespace test
