/*
 * Wraps Qt's labels and buttons as controls, and adds a picture and a group of radio buttons. The
 * constructors of the labels and buttons make a widget through the peer, and captions and check
 * marks are then kept in that widget alone. Handlers hang on Qt's clicked signal, which setChecked
 * does not send, so setting a value from code fires nothing. Sizes reach the layout through
 * overridden size hints or the peer's preferred size.
 */
#include "platform/forms/buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/forms/form.h"
#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

constexpr QSize kLeastButtonSize{75, 23};
constexpr QSize kPictureButtonSize{24, 24};
constexpr QSize kToolButtonSize{23, 22};
constexpr int kButtonTextMargin = 8;

class PushButton : public Hooked<QPushButton> {
 public:
  using Hooked::Hooked;

  // The text, 8 pixels on either side and the icon make up the width, with 75 x 23 and the peer's
  // minimum as lower limits. Without an icon or a larger minimum, a text 40 wide needs 56 and gets
  // 75, and one 80 wide gets 96. TextShowMnemonic keeps the mark of a letter out of the measure.
  QSize sizeHint() const override {
    if (text().isEmpty()) return kPictureButtonSize;
    const int width = fontMetrics().size(Qt::TextShowMnemonic, text()).width() +
                      2 * kButtonTextMargin + (icon().isNull() ? 0 : iconSize().width());
    return kLeastButtonSize.expandedTo({width, 0}).expandedTo(peer().minimum);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

class FlatButton : public Hooked<QToolButton> {
 public:
  using Hooked::Hooked;

  QSize sizeHint() const override {
    return text().isEmpty() ? kToolButtonSize
                            : QSize(Hooked::sizeHint().width(), kToolButtonSize.height());
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // Qt would toggle a checkable button at a click; doing nothing here leaves the down state to
  // setChecked.
  void nextCheckState() override {}
};

void SetIcon(QAbstractButton& button, std::string_view name) {
  const gui::Bitmap picture = gui::Bitmap::Load(name);
  // A picture that does not load leaves the button's icon as it was.
  if (!picture) return;
  QIcon icon(QPixmap::fromImage(picture.data()->image));
  icon.addPixmap(QPixmap::fromImage(picture.Embossed().data()->image), QIcon::Disabled);
  button.setIcon(icon);
  // Qt would shrink a picture that is larger than the button's icon size.
  button.setIconSize(ToQt(picture.size()));
}

std::string CaptionOf(const Control& button) {
  return FromQt(button.peer().As<QAbstractButton>().text());
}

}  // namespace

Label::Label(std::string_view caption, int wrapWidth) : wrapWidth_(wrapWidth) {
  QLabel& label = peer().Make<Hooked<QLabel>>();
  label.setTextFormat(Qt::PlainText);
  label.setBuddy(&label);  // without one it would show its '&'
  label.setWordWrap(wrapWidth > 0);
  if (wrapWidth > 0) label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetCaption(caption);
}

std::string Label::caption() const {
  return FromQt(peer().As<QLabel>().text());
}

void Label::SetCaption(std::string_view caption) {
  peer().As<QLabel>().setText(ToQt(caption));
  FitLines();
}

void Label::SetText(std::string_view text) {
  // "R&D" is stored as "R&&D", which QLabel draws as "R&D"; a single '&' would underline the D
  // instead.
  peer().As<QLabel>().setText(ToQt(text).replace("&", "&&"));
  FitLines();
}

void Label::SetColor(gui::Color color) {
  QPalette palette = peer().widget->palette();
  // The Disabled colours are left alone, so that a disabled label still looks it.
  palette.setColor(QPalette::Active, QPalette::WindowText, ToQt(color));
  palette.setColor(QPalette::Inactive, QPalette::WindowText, ToQt(color));
  peer().widget->setPalette(palette);
}

void Label::SetFont(const gui::Font& font) {
  peer().widget->setFont(ToQt(font));
  FitLines();
}

// Must follow each change of text or font, since the height of the wrapped lines depends on both.
// A negative height, Qt's sign for none, becomes 0. Without a wrap width the preferred size is not
// touched.
void Label::FitLines() {
  if (wrapWidth_ <= 0) return;
  peer().preferred = {wrapWidth_, std::max(0, peer().widget->heightForWidth(wrapWidth_))};
  peer().widget->updateGeometry();
}

Image::Image(gui::Bitmap picture) {
  SetPicture(std::move(picture));
}

void Image::SetPicture(gui::Bitmap picture) {
  picture_ = std::move(picture);
  SetPreferredSize(picture_.size());
  Invalidate();
}

// Centres the picture at its own size: one of 32 x 32 in a control of 100 x 40 goes to (34, 4).
void Image::Paint(gui::Surface& surface) {
  const gui::Size own = picture_.size();
  surface.DrawBitmap(picture_, {(size().width - own.width) / 2, (size().height - own.height) / 2});
}

Button::Button(std::string_view caption, ModalResult result) {
  QPushButton& button = peer().Make<PushButton>();
  SetCaption(caption);
  SetDefault(result == ModalResult::Ok);
  SetCancel(result == ModalResult::Cancel);
  peer().On(&button, &QPushButton::clicked, [this, result] {
    // The result is set before onClick runs, or the handler could not take it back. It goes to the
    // outermost form. Nothing of the button is used after Fire, since the handler may free it.
    if (Form* owner = topForm(); owner && result != ModalResult::None)
      owner->SetModalResult(result);
    Fire(onClick);
  });
}

Button::Button(std::string_view caption, Event click) : Button(caption) {
  onClick = std::move(click);
}

std::string Button::caption() const {
  return CaptionOf(*this);
}

void Button::SetCaption(std::string_view caption) {
  peer().As<QPushButton>().setText(ToQt(caption));
}

void Button::SetPicture(std::string_view name) {
  SetIcon(peer().As<QPushButton>(), name);
}

void Button::SetDefault(bool isDefault) {
  // Kept apart from Qt's own flag, which FrameTheDefaultButton moves about with the focus, so that
  // isDefault() still names the chosen button.
  default_ = isDefault;
  peer().As<QPushButton>().setAutoDefault(isDefault);  // makes room for the black frame
  peer().As<QPushButton>().setDefault(isDefault);
}

void Button::Click() {
  peer().As<QPushButton>().click();
}

Item DisabledButton(std::string_view caption) {
  auto button = std::make_shared<Button>(caption);
  button->SetEnabled(false);
  return Item(std::move(button));
}

Item NewButton(std::string_view caption, ModalResult result) {
  return Item(std::make_shared<Button>(caption, result));
}

Item NewButton(std::string_view caption, Event click) {
  return Item(std::make_shared<Button>(caption, std::move(click)));
}

ToolButton::ToolButton(std::string_view picture, std::string_view hint, Event click)
    : onClick(std::move(click)) {
  QToolButton& button = peer().Make<FlatButton>();
  button.setAutoRaise(true);
  // Needed for SetDown, as setChecked does nothing on a button that is not checkable.
  button.setCheckable(true);
  button.setFocusPolicy(Qt::NoFocus);
  SetIcon(button, picture);
  SetHint(hint);
  peer().On(&button, &QToolButton::clicked, [this] { Fire(onClick); });
}

std::string ToolButton::caption() const {
  return CaptionOf(*this);
}

void ToolButton::SetCaption(std::string_view caption) {
  QToolButton& button = peer().As<QToolButton>();
  button.setText(ToQt(caption));
  // A tool button shows its icon alone unless told otherwise, so a caption needs a style that
  // includes text.
  button.setToolButtonStyle(button.icon().isNull() ? Qt::ToolButtonTextOnly
                                                   : Qt::ToolButtonTextBesideIcon);
}

bool ToolButton::down() const {
  return peer().As<QToolButton>().isChecked();
}

void ToolButton::SetDown(bool down) {
  peer().As<QToolButton>().setChecked(down);
}

CheckBox::CheckBox(std::string_view caption, bool checked) {
  QCheckBox& box = peer().Make<Hooked<QCheckBox>>();
  box.setText(ToQt(caption));
  box.setChecked(checked);
  peer().On(&box, &QCheckBox::clicked, [this] { Fire(onClick); });
}

std::string CheckBox::caption() const {
  return CaptionOf(*this);
}

bool CheckBox::checked() const {
  return peer().As<QCheckBox>().isChecked();
}

void CheckBox::SetChecked(bool checked) {
  peer().As<QCheckBox>().setChecked(checked);
}

RadioButton::RadioButton(std::string_view caption) {
  peer().Make<Hooked<QRadioButton>>().setText(ToQt(caption));
}

std::string RadioButton::caption() const {
  return CaptionOf(*this);
}

bool RadioButton::checked() const {
  return peer().As<QRadioButton>().isChecked();
}

struct RadioGroup::State {
  QButtonGroup group;
};

RadioGroup::RadioGroup(std::initializer_list<std::string_view> captions)
    : state_(std::make_unique<State>()) {
  for (const std::string_view caption : captions) {
    const int index = static_cast<int>(buttons_.size());
    // A deque leaves its elements in place as it grows, which matters because each peer points
    // back to its control.
    Control::Peer& peer = buttons_.emplace_back(caption).peer();
    QRadioButton& button = peer.As<QRadioButton>();
    state_->group.addButton(&button);
    peer.On(&button, &QRadioButton::clicked, [this, index] {
      // The index changes before the handler runs, so that index() gives the new choice there. A
      // click on the button already chosen fires nothing.
      if (std::exchange(index_, index) != index) Fire(onChange);
    });
  }
  SetIndex(0);
}

RadioGroup::~RadioGroup() = default;

RadioGroup::operator Item() {
  return Item(Item::Kind::Column, {buttons_.begin(), buttons_.end()}).Spacing(4);
}

// With three buttons, 0 to 2 choose one, while -1 and 3 both choose none. An exclusive group
// refuses to uncheck its chosen button, so that rule is lifted while the marks are set.
void RadioGroup::SetIndex(int index) {
  index_ = index >= 0 && index < std::ssize(buttons_) ? index : -1;
  state_->group.setExclusive(false);
  for (int i = 0; i < std::ssize(buttons_); ++i) {
    buttons_[i].peer().As<QRadioButton>().setChecked(i == index_);
  }
  state_->group.setExclusive(true);
}

// Overrides what was set for a single button through the index operator.
void RadioGroup::SetEnabled(bool enabled) {
  for (RadioButton& button : buttons_) button.SetEnabled(enabled);
}

void RadioGroup::SetVisible(bool visible) {
  for (RadioButton& button : buttons_) button.SetVisible(visible);
}

}  // namespace forms
