// Push buttons, check boxes and radio buttons.
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "platform/gui/controls.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_session.h"

namespace gui {
namespace {

// Shares one peer between check boxes and radio buttons, and is the base of push buttons. The Qt
// widget holds the checked and pressed state; this class adds group behaviour, the Space key and
// the Clicked notice to the parent.
class ButtonPeer : public Peer {
 public:
  ButtonPeer(const WindowOptions& options, QAbstractButton* button)
      : Peer(options), button_(Adopt(button)) {
    // Qt would otherwise group radio buttons by their parent widget, whereas the groups here come
    // from GroupOf.
    button_->setAutoExclusive(false);
    QObject::connect(button_, &QAbstractButton::clicked, [this] {
      // Without auto-exclusion a click on a checked radio button toggles it off, so it is set on
      // again before the parent hears of the click.
      if (IsRadio()) SetChecked(true);
      TellParent(Notification::Clicked);
    });
  }

  QAbstractButton& button() const { return *button_; }
  bool TakesFocusOnClick() const override { return true; }

  void ApplyText() override {
    button_->setText(Decode(text));
    button_->setShortcut({});  // the dialog handles mnemonics
  }

  void HandleByDefault(Msg& message) override {
    // Losing the focus between press and release drops the press, so the later key-up finds the
    // button not down and does not click.
    if (message.id == WM_KILLFOCUS) button_->setDown(false);
    if (message.id != WM_KEYDOWN && message.id != WM_KEYUP) return;
    if (message.As<KeyEvent>().key != Key::Space) return;
    if (message.id == WM_KEYDOWN) {
      button_->setDown(true);
    } else if (button_->isDown()) {
      button_->click();
    }
  }

  // Tab leads to the checked button of a group.
  void SetChecked(bool checked) {
    // Qt does not emit clicked for this, so the parent hears nothing.
    button_->setChecked(checked);
    if (!checked || !IsRadio()) return;
    for (const Window member : GroupOf(self)) {
      const auto radio = Find<ButtonPeer>(member);
      if (!radio || !radio->IsRadio()) continue;
      // In a group of A, B and C, checking B leaves only B checked and only B a tab stop.
      // Unchecking B has returned above and leaves the others as they were.
      radio->button_->setChecked(member == self);
      radio->styles.Set(Style::TabStop, member == self);
    }
  }

 private:
  bool IsRadio() const { return qobject_cast<QRadioButton*>(button_) != nullptr; }

  QAbstractButton* button_;
};

class PushButtonPeer : public ButtonPeer {
 public:
  // The widget gets a reference to a peer whose base is not yet built, so its constructor may only
  // store it.
  explicit PushButtonPeer(const WindowOptions& options) : ButtonPeer(options, new Widget(*this)) {}

  // Restyling one button, for example disabling the focused one, can pass the default to a
  // sibling, so all are refreshed.
  void ApplyStyles() override { ShowDefaultButton(parent->self); }
  void ShowAsDefault(bool on) const {
    auto& push = static_cast<QPushButton&>(button());
    push.setAutoDefault(on);  // makes room for the heavy border
    push.setDefault(on);
  }

 private:
  class Widget : public QPushButton {
   public:
    explicit Widget(PushButtonPeer& peer) : peer_(peer) {}

   private:
    bool hitButton(const QPoint& at) const override { return rect().contains(at); }
    void paintEvent(QPaintEvent* event) override {
      if (!peer_.Has(Style::OwnerDraw)) return QPushButton::paintEvent(event);
      QPainter painter(this);
      peer_.DrawItem(
          painter,
          {.rect = FromQt(rect()), .selected = isDown(), .focused = FocusWindow() == peer_.self});
    }

    PushButtonPeer& peer_;
  };
};

}  // namespace

std::shared_ptr<Peer> MakePushButton(const WindowOptions& options) {
  return std::make_shared<PushButtonPeer>(options);
}

std::shared_ptr<Peer> MakeCheckBox(const WindowOptions& options) {
  return std::make_shared<ButtonPeer>(options, new QCheckBox);
}

std::shared_ptr<Peer> MakeRadioButton(const WindowOptions& options) {
  return std::make_shared<ButtonPeer>(options, new QRadioButton);
}

void ClickButton(Window button) {
  if (const auto peer = Find<ButtonPeer>(button)) peer->button().click();
  DeliverNotices();
}

Window DefaultButton(Window dialog) {
  // A usable push button with the focus outranks the styled one and may lie at any depth in the
  // dialog. The fallback looks at direct children, and the first with the style wins.
  const auto focused = Find<PushButtonPeer>(FocusWindow());
  if (focused && IsWithin(focused->self, dialog) && !focused->Has(Style::NeverDefault) &&
      focused->Has(Style::Visible) && !focused->Has(Style::Disabled)) {
    return focused->self;
  }
  for (const Window child : dialog.Children()) {
    if (child.GetStyles().Has(Style::DefaultButton)) return child;
  }
  return {};
}

void ShowDefaultButton(Window dialog) {
  const Window chosen = DefaultButton(dialog);
  for (const Window child : dialog.Children()) {
    if (const auto button = Find<PushButtonPeer>(child)) button->ShowAsDefault(child == chosen);
  }
}

bool Toggle::IsChecked() const {
  const auto peer = Find<ButtonPeer>(*this);
  return peer && peer->button().isChecked();
}

void Toggle::SetChecked(bool checked) const {
  if (const auto peer = Find<ButtonPeer>(*this)) peer->SetChecked(checked);
}

}  // namespace gui
