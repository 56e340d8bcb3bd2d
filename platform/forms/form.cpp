/*
 * Gives forms their windows: how they open, size themselves, answer keys, run modally and close.
 * Showing a form without a parent leads from SetVisible to Open, which settles flags, layouts,
 * size and place before the window appears; ShowModal wraps this in an event loop that lasts until
 * a result is set. The Desktop holds the windows and the stack of modal forms, from which
 * ActiveForm finds the form to work for. Handlers may destroy the form at many points, so methods
 * that go on after one hold a Ref to it and ask it again.
 */
#include "platform/forms/form.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScreen>
#include <QWindow>

#include "platform/forms/qt_desktop.h"
#include "platform/gui/application.h"
#include "platform/gui/loop.h"
#include "platform/gui/qt_keep_in_view.h"
#include "platform/system/scope_exit.h"

namespace forms {
namespace {

constexpr int kFormPadding = 8;
constexpr QSize kUnlimited{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};

// The size hints of hidden widgets are not kept up to date.
void RefreshLayouts(Control& control) {
  // Children come first, as the size hint of a parent is worked out from theirs.
  for (Control* child : control.controls()) RefreshLayouts(*child);
  for (QWidget* widget : {control.peer().client, control.peer().widget}) {
    if (QLayout* layout = widget->layout()) {
      layout->invalidate();
      layout->activate();
    }
    widget->updateGeometry();
  }
}

QPoint CenteredCorner(QSize size, const Form* over) {
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect screen = primary ? primary->availableGeometry() : QRect({}, ToQt(gui::ScreenSize()));
  QRect rect({}, size);
  rect.moveCenter((over ? ToQt(over->screenBounds()) : screen).center());
  // The outer max wins, so a window larger than the screen still shows its top left corner.
  // QRect::right() is the last pixel, hence the 1: on a screen from 0 to 1023, a window 300 wide
  // goes no further right than 724.
  return {std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - size.width())),
          std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - size.height()))};
}

Button* FindButton(Form& form, const std::function<bool(Button&)>& wanted) {
  for (Control* control : form.peer().Descendants()) {
    auto* button = dynamic_cast<Button*>(control);
    // The widget is asked, as its isEnabled() also counts disabled parents, which
    // Control::enabled() does not.
    if (button && button->showing() && button->peer().widget->isEnabled() && wanted(*button)) {
      return button;
    }
  }
  return nullptr;
}

TabSet* FindTabSet(Form& form) {
  for (Control* control : form.peer().Descendants()) {
    auto* tabs = dynamic_cast<TabSet*>(control);
    if (tabs && tabs->showing() && tabs->peer().widget->isEnabled()) return tabs;
  }
  return nullptr;
}

}  // namespace

class Form::Widget : public Hooked<QWidget> {
 public:
  using Hooked::Hooked;

 protected:
  bool event(QEvent* event) override {
    const bool handled = Hooked::event(event);
    // The control is null once the form's destructor has begun. A form placed in another is no
    // window, and the cases below are not for it.
    if (!peer().control || !isWindow()) return handled;
    switch (event->type()) {
      case QEvent::LayoutRequest:
        if (isVisible()) form().FitContent();
        break;
      case QEvent::WindowActivate: Desktop::Instance().BringToFront(form()); break;
      case QEvent::WindowStateChange: peer().Call([&] { form().WindowStateChanged(); }); break;
      default: break;
    }
    return handled;
  }
  void closeEvent(QCloseEvent* event) override {
    // Ignoring the event keeps Qt from hiding the window itself; whether it goes is up to the
    // form's own closing.
    event->ignore();
    // One that is not the user's comes from another program, through the desktop layer.
    peer().Call([&] { event->spontaneous() ? form().CloseRequested() : form().Close(); });
  }
  // The keys that the focused control has no use for.
  void keyPressEvent(QKeyEvent* event) override {
    bool answered = false;
    if (isWindow()) peer().Call([&] { answered = form().AnswerKey(FromQt(*event)); });
    // A key left unaccepted goes on to the parent widget, so a form inside another passes its keys
    // up to the window.
    event->setAccepted(answered);
  }

 private:
  Form& form() const { return static_cast<Form&>(*peer().control); }
};

Form::Form(std::string_view caption, BorderStyle border) : border_(border) {
  QWidget& widget = peer().Make<Widget>();
  widget.setAutoFillBackground(true);
  peer().isWindow = true;
  peer().chosenGrowth = {true, true};
  peer().client = new QWidget(&widget);
  peer().client->setCursor(Qt::ArrowCursor);  // not the frame's
  auto* frame = new QVBoxLayout(&widget);
  frame->setContentsMargins({});
  // FitContent sets the limits of the window's size, and the layout must not set others.
  frame->setSizeConstraint(QLayout::SetNoConstraint);
  frame->addWidget(peer().client);
  SetPadding(kFormPadding);
  SetCaption(caption);
}

// The events of its going are not for a form whose members are already gone.
Form::~Form() {
  peer().control = nullptr;
}

void Form::SetCaption(std::string_view caption) {
  caption_ = caption;
  peer().widget->setWindowTitle(ToQt(caption));
  peer().widget->update();
}

void Form::SetBorderStyle(BorderStyle border) {
  border_ = border;
  if (showing() && !parent()) FitContent();
}

void Form::SetStayOnTop() {
  // Read by ApplyWindowFlags, so it takes effect when the form next opens.
  stayOnTop_ = true;
}

void Form::SetOwnFrame(int left, int top, int right, int bottom) {
  ownFrame_ = true;
  peer().widget->layout()->setContentsMargins(left, top, right, bottom);
  peer().widget->update();
}

void Form::SetVisible(bool visible) {
  const Ref<Form> self = this;
  // Showing a visible form again fires no events, but without a parent it still runs Open, which
  // brings the window to the front. onShow fires before the window appears, onHide after it has
  // gone.
  const bool changes = visible != this->visible();
  if (changes && visible) Fire(onShow);
  if (!self) return;
  if (visible && !parent()) {
    Open();
  } else {
    Control::SetVisible(visible);
    if (visible && mdiClient_) mdiClient_->Activate(*this);
  }
  if (self && changes) VisibleChanged();
  if (self && changes && !visible) Fire(onHide);
}

void Form::Open() {
  QWidget& widget = *peer().widget;
  if (!showing()) {
    // ShowModal has already put this form on the modal stack, but ActiveForm passes over it while
    // it is not showing. So this is the form beneath, and it must be asked for before the window
    // is shown.
    Form* owner = ActiveForm();
    ApplyWindowFlags();
    // FitContent reads the size hints, so they have to be brought up to date before it.
    RefreshLayouts(*this);
    FitContent();
    if (!placed_) widget.move(CenteredCorner(widget.size(), stayOnTop_ ? nullptr : owner));
    // A modal run leaves the form unplaced, so that it is centred anew each time, unless SetBounds
    // or an earlier plain opening has placed it.
    placed_ |= !modal_;
    AttachToOwner(widget, modal_ ? owner : nullptr);
    const QWidget* focus = widget.focusWidget();
    // The window is not shown yet, so isVisible() would be false for everything in it; isVisibleTo
    // tells what will be seen.
    if (!focus || !focus->isEnabled() || !focus->isVisibleTo(&widget)) peer().FocusFirst();
    gui::KeepInView(widget);
  }
  Desktop::Instance().BringToFront(*this);
  widget.setWindowState(widget.windowState() & ~Qt::WindowMinimized);
  Control::SetVisible(true);
  widget.raise();
  if (!stayOnTop_) widget.activateWindow();
}

void Form::ApplyWindowFlags() {
  // ActiveForm knows forms that stay on top by the splash screen type and passes over them.
  Qt::WindowFlags flags = stayOnTop_ ? Qt::SplashScreen : modal_ ? Qt::Dialog : Qt::Window;
  flags.setFlag(Qt::FramelessWindowHint, ownFrame_ || border_ == BorderStyle::None);
  // A dialog lets the window manager only move and close it (and size it, when it is sizeable),
  // so that minimizing it never takes its program off the screen. One in the manager's frame also
  // calls itself a torn-off menu, for which Openbox offers no minimizing in its frame or its window
  // menu; one in its own frame does not, as IceWM frames every such menu. These hints go on the
  // native window, which winId() makes at once.
  const bool dialog = !stayOnTop_ && (modal_ || border_ == BorderStyle::Dialog);
  const bool dialogFrame = dialog && !ownFrame_ && border_ == BorderStyle::Dialog;
  if (dialogFrame) {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
  }
  flags.setFlag(Qt::WindowStaysOnTopHint, stayOnTop_);
  QWidget& widget = *peer().widget;
  // Noted before the flags change and given the focus again at the end; the pointer becomes null
  // if the widget goes in between.
  const QPointer<QWidget> focus = widget.focusWidget();
  widget.setWindowFlags(flags);
  if (dialog) widget.winId();
  widget.setAttribute(Qt::WA_X11NetWmWindowTypeMenu, dialogFrame);
  if (dialog && ownFrame_) gui::OfferOnlyMoveAndClose(widget, border_ == BorderStyle::Sizeable);
  // Qt takes up a new modality only when a window is next shown, so this has to run while the form
  // is hidden.
  widget.setWindowModality(modal_ ? Qt::ApplicationModal : Qt::NonModal);
  widget.setAttribute(Qt::WA_ShowWithoutActivating, stayOnTop_);
  if (focus) focus->setFocus(Qt::TabFocusReason);
}

void Form::FitContent() {
  QWidget& widget = *peer().widget;
  const QSize natural = widget.sizeHint().expandedTo({WidthForCaption(), 0});
  // A shown form keeps its size, a hidden one takes the size asked for, and otherwise the contents
  // and the caption decide.
  const QSize present = showing() ? widget.size() : wantedSize_ ? ToQt(*wantedSize_) : natural;
  if (border_ != BorderStyle::Sizeable) {
    // The size grows to hold the contents. With 200 by 100 asked for and contents of 240 by 90, a
    // hidden form gets 240 by 100. Once a size has been asked for, the caption's width no longer
    // counts.
    return widget.setFixedSize(present.expandedTo(wantedSize_ ? widget.sizeHint() : natural));
  }
  // Lifts the limit that setFixedSize leaves behind when the form had another border style before.
  widget.setMaximumSize(kUnlimited);
  widget.setMinimumSize(widget.minimumSizeHint());
  if (!showing() && !placed_) widget.resize(present);
}

ModalResult Form::ShowModal() {
  const Ref<Form> self = this;
  const Ref<Form> owner = ActiveForm();
  // A form already on screen must go first, because Open sets the modal flags only on one that is
  // not showing.
  Hide();
  result_ = ModalResult::None;
  modal_ = true;
  {
    std::vector<Ref<Form>>& modalForms = Desktop::Instance().modalForms;
    modalForms.push_back(self);
    // Runs on an exception too. Modal runs are nested, the inner ending before the outer, so the
    // last entry is this form's own; it is removed even when the form has been destroyed.
    const sys::ScopeExit ended([&] {
      modalForms.pop_back();
      if (self) modal_ = false;
    });
    Show();
    gui::DispatchUntil([&] { return !self || result_ != ModalResult::None; });
  }
  if (!self) return ModalResult::Cancel;
  // A loop that ends without a result counts as cancelled.
  const ModalResult result = result_ == ModalResult::None ? ModalResult::Cancel : result_;
  if (QWidget* focus = peer().widget->focusWidget())
    focus->clearFocus();  // the next run starts afresh
  Hide();
  // Hiding may have run handlers, so the owner is asked for afresh. It can be this very form, if
  // that was the active one before the run.
  if (owner && owner != this && owner->showing()) owner->peer().widget->activateWindow();
  if (self) Fire(onClose);
  return result;
}

void Form::Close() {
  const Ref<Form> self = this;
  // CloseQuery may refuse, and its code may also destroy the form.
  if (!CloseQuery() || !self) return;
  // Setting the result ends the loop in ShowModal, which hides the form and fires onClose. Going
  // on here would do both twice.
  if (modal_) return SetModalResult(ModalResult::Cancel);
  Hide();
  if (self && mdiClient_) mdiClient_->Release(*this);
  if (self) Fire(onClose);
}

bool Form::AnswerKey(const gui::KeyEvent& event) {
  // Ctrl+Tab turns the pages also from the buttons beside the sheet.
  if (TabSet* tabs = FindTabSet(*this); tabs && tabs->TurnPage(event)) return true;
  Button* button = nullptr;
  if (event.key == gui::Key::F4 && event.modifiers.Has(gui::Modifier::Alt)) {
    CloseRequested();
    return true;
  } else if (event.key == gui::Key::Enter) {
    // The focused button goes before the default one, so Enter presses what the user has moved to.
    button = FindButton(*this, &Button::focused);
    if (!button) button = FindButton(*this, &Button::isDefault);
  } else if (event.key == gui::Key::Escape) {
    button = FindButton(*this, &Button::isCancel);
  } else if (event.text.size() == 1 && FindButton(*this, &Button::focused)) {
    button = FindButton(*this, [&](Button& b) { return IsAccel(event.text[0], b.caption()); });
  }
  // The click may destroy the form, so afterwards only the local pointer is looked at.
  if (button) button->Click();
  return button != nullptr;
}

void Form::SetBounds(const gui::Rect& bounds) {
  placed_ = true;
  // A mere move of a shown form does not count as asking for a size, so wantedSize_ stays as it
  // was.
  if (bounds.size() != size() || !showing()) SetSize(bounds.size());
  peer().widget->setGeometry(ToQt(bounds));
}

void Form::SetSize(gui::Size size) {
  wantedSize_ = size;
  // A window of fixed size ignores a plain resize, so its limits have to move along with it.
  if (border_ != BorderStyle::Sizeable && showing() && !parent()) {
    peer().widget->setFixedSize(ToQt(size));
  }
  peer().widget->resize(ToQt(size));
}

gui::Size Form::leastSize() const {
  return FromQt(peer().widget->minimumSize());
}

WindowState Form::windowState() const {
  if (parent()) return childState_;
  if (peer().widget->isMinimized()) return WindowState::Minimized;
  return peer().widget->isMaximized() ? WindowState::Maximized : WindowState::Normal;
}

void Form::SetWindowState(WindowState state) {
  if (mdiClient_) return mdiClient_->SetChildState(*this, state);
  QWidget& widget = *peer().widget;
  if (state == WindowState::Minimized) {
    // Added to the present state, so that a maximized window comes back maximized; the other
    // states replace it whole.
    widget.setWindowState(widget.windowState() | Qt::WindowMinimized);
  } else {
    widget.setWindowState(state == WindowState::Maximized ? Qt::WindowMaximized
                                                          : Qt::WindowNoState);
  }
}

Form* ActiveForm() {
  const std::vector<Ref<Form>>& modalForms = Desktop::Instance().modalForms;
  // The innermost modal form comes first. Hidden ones are skipped, and with none showing the first
  // suitable entry of Windows() is taken.
  for (auto form = modalForms.rbegin(); form != modalForms.rend(); ++form) {
    if (*form && (*form)->showing()) return *form;
  }
  for (Control* window : Windows()) {
    auto* form = dynamic_cast<Form*>(window);
    if (form && window->peer().widget->windowType() != Qt::SplashScreen) return form;
  }
  return nullptr;
}

namespace {

// Some window managers take a program's raising of a window for a wish to give it the keyboard:
// raising a window that the modal form holds would take the keyboard off the form again, so
// `raiseShown` is false where that would follow. Minimized ones are raised in any case.
void BringUp(bool raiseShown) {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->windowHandle()) return;
  std::vector<QWidget*> chain;  // the innermost first
  for (QWindow* window = modal->windowHandle(); window; window = window->transientParent()) {
    // A QWindow does not lead back to its widget, so the top-level widgets are searched for the
    // one that has it.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->windowHandle() == window && widget->isVisible()) chain.push_back(widget);
    }
  }
  // Goes from the outermost owner inwards, so that the modal window is raised last and ends on
  // top.
  for (auto widget = chain.rbegin(); widget != chain.rend(); ++widget) {
    const bool away = (*widget)->isMinimized();
    (*widget)->setWindowState((*widget)->windowState() & ~Qt::WindowMinimized);
    gui::ShowAgain(**widget);
    if (raiseShown || away || *widget == modal) (*widget)->raise();
  }
  modal->activateWindow();
}

}  // namespace

void BringUpModalForms() {
  BringUp(true);
}

void ReturnKeyboardToModalForm() {
  BringUp(false);
}

bool IsModalOpen() {
  // The file dialogs are Qt's and not on the stack of modal forms, so Qt is asked as well.
  return !Desktop::Instance().modalForms.empty() || QApplication::activeModalWidget();
}

std::vector<Control*> Windows() {
  std::vector<Control*> showing;
  for (Control* window : Desktop::Instance().windows) {
    // A form in the middle of its destruction has no control in its peer any more and must not be
    // handed out.
    if (window && window->peer().control && window->showing()) showing.push_back(window);
  }
  // Windows that stay on top come first; being stable, the partition keeps the order within both
  // groups.
  std::ranges::stable_partition(showing, [](Control* window) {
    return window->peer().widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
  return showing;
}

PopupWindow::PopupWindow() {
  QWidget& widget = peer().Make<Hooked<QWidget>>();
  // The keyboard stays with the form beneath, as the window neither accepts the focus nor is
  // activated when shown.
  widget.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                        Qt::WindowDoesNotAcceptFocus);
  widget.setAttribute(Qt::WA_ShowWithoutActivating);
  peer().isWindow = true;
}

void PopupWindow::ShowAt(const gui::Rect& screenBounds) {
  QWidget& widget = *peer().widget;
  widget.setGeometry(ToQt(screenBounds));
  // The owner is set while the popup is still hidden; one that is already showing is only moved
  // and raised.
  if (!showing()) AttachToOwner(widget, ActiveForm());
  Desktop::Instance().BringToFront(*this);
  SetVisible(true);
  widget.raise();
}

}  // namespace forms
