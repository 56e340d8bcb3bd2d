/*
 * Wraps Qt's line edit, spin box and plain text edit as controls. Each constructor that makes a
 * widget puts it in the control's peer and connects its change signal to onChange, for Edit by way
 * of the virtual Change. The other methods fetch the widget from the peer and keep no copy of the
 * text or value, so the Qt widget alone holds the state.
 */
#include "platform/forms/edits.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "platform/forms/qt_peer.h"
#include "platform/system/ascii.h"

namespace forms {
namespace {

constexpr int kLongestText = 255;
constexpr QSize kEditSize{140, 21};
constexpr QSize kMemoSize{220, 70};

class LineEdit : public Hooked<QLineEdit> {
 public:
  explicit LineEdit(std::shared_ptr<Control::Peer> link) : Hooked(std::move(link)) {
    peer().preferred = kEditSize;
    peer().naturalGrowth.across = true;
    setMaxLength(kLongestText);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    Hooked::paintEvent(event);
    // Drawn after the standard painting, which would otherwise cover it. The half pixel puts the
    // one-pixel line on the outermost pixels: a width of 140 gives a line from 0.5 to 139.5.
    if (!hasFrame()) QPainter(this).drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

QLineEdit& LineOf(const Control& edit) {
  return edit.peer().As<QLineEdit>();
}

}  // namespace

Edit::Edit(std::string_view text) {
  QLineEdit& edit = peer().Make<LineEdit>();
  // Set before the signal is connected, so the first text calls no Change.
  SetText(text);
  peer().On(&edit, &QLineEdit::textChanged, [this] { Change(); });
}

std::string Edit::text() const {
  return FromQt(LineOf(*this).text());
}

void Edit::SetText(std::string_view text) {
  // A change handler run by setText may destroy the edit, and then the caret must be left alone.
  const Ref<Edit> self = this;
  LineOf(*this).setText(ToQt(text));
  if (self && !focused())
    LineOf(*this).setCursorPosition(0);  // so that a long text shows its start
}

void Edit::SetMaxLength(int length) {
  LineOf(*this).setMaxLength(length);
}

void Edit::SetReadOnly(bool readOnly) {
  LineOf(*this).setReadOnly(readOnly);
}

void Edit::SetFlat() {
  LineOf(*this).setFrame(false);
  LineOf(*this).setFocusPolicy(Qt::ClickFocus);
}

Edit::Selection Edit::selection() const {
  const QLineEdit& edit = LineOf(*this);
  // Qt gives -1 as the start when nothing is selected, so the caret stands in for both ends.
  if (!edit.hasSelectedText()) return {edit.cursorPosition(), edit.cursorPosition()};
  return {edit.selectionStart(), edit.selectionEnd()};
}

void Edit::Select(Selection selection) {
  QLineEdit& edit = LineOf(*this);
  const int start = std::clamp<int>(selection.start, 0, edit.text().size());
  edit.setCursorPosition(start);
  // Qt takes a length and stops at the end of the text: {3, 9} in a text of 5 characters selects
  // from 3 to 5. An end not after the start leaves just the caret.
  if (selection.end > start) edit.setSelection(start, selection.end - start);
}

void Edit::SelectAll() {
  LineOf(*this).selectAll();
}

PasswordEdit::PasswordEdit() {
  LineOf(*this).setEchoMode(QLineEdit::Password);
  LineOf(*this).setStyleSheet("QLineEdit { lineedit-password-character: 42 }");
}

MaskEdit::MaskEdit(std::string_view mask) {
  QLineEdit& edit = peer().Make<LineEdit>();
  const QStringList parts = ToQt(mask).split(';');
  // Qt wants only the pattern and the blank, so "##/##;1;_" becomes "##/##;_". Without a third
  // part the blank is '_'.
  edit.setInputMask(parts.value(0) + ';' + parts.value(2, "_"));
  peer().On(&edit, &QLineEdit::textChanged, [this] { Fire(onChange); });
}

std::string MaskEdit::text() const {
  const QLineEdit& edit = LineOf(*this);
  // The displayed text keeps the places not filled, which QLineEdit::text() would leave out:
  // "1_/__" is read as "1 /  ". SetText turns the spaces back into blanks.
  return FromQt(edit.displayText().replace(edit.inputMask().back(), ' '));
}

void MaskEdit::SetText(std::string_view text) {
  QLineEdit& edit = LineOf(*this);
  edit.setText(ToQt(text).replace(' ', edit.inputMask().back()));
}

SpinEdit::SpinEdit(int minimum, int maximum) {
  QSpinBox& spin = peer().Make<Hooked<QSpinBox>>();
  // Comes before the connection, as a minimum above 0 moves the value at once and would fire
  // onChange.
  spin.setRange(minimum, maximum);
  peer().On(&spin, &QSpinBox::valueChanged, [this] { Fire(onChange); });
}

int SpinEdit::value() const {
  return peer().As<QSpinBox>().value();
}

void SpinEdit::SetValue(int value) {
  peer().As<QSpinBox>().setValue(value);
}

Memo::Memo() {
  QPlainTextEdit& memo = peer().Make<Hooked<QPlainTextEdit>>();
  memo.setTabChangesFocus(true);
  peer().preferred = kMemoSize;
  peer().naturalGrowth = {true, true};
  peer().On(&memo, &QPlainTextEdit::textChanged, [this] { Fire(onChange); });
}

std::string Memo::text() const {
  // The raw text keeps non-breaking spaces, which toPlainText would turn into ordinary ones.
  const QString raw = peer().As<QPlainTextEdit>().document()->toRawText();
  return FromQt(QString(raw)
                    .replace(QChar::ParagraphSeparator, "\r\n")
                    .replace(QChar::LineSeparator, "\r\n"));
}

void Memo::SetText(std::string_view text) {
  peer().As<QPlainTextEdit>().setPlainText(ToQt(text));
}

std::vector<std::string> Memo::lines() const {
  const std::string all = text();
  const std::vector<std::string_view> lines = sys::SplitLines(all);
  return {lines.begin(), lines.end()};
}

void Memo::SetLines(const std::vector<std::string>& lines) {
  // {"a", "b"} is stored as "a\nb", and {"a", ""} as "a\n\n", which lines() reads back as the same
  // two lines.
  std::string all;
  for (const std::string& line : lines) all += line + '\n';
  // Only an empty last line needs its line break to be read back.
  if (!lines.empty() && !lines.back().empty()) all.pop_back();
  SetText(all);
}

}  // namespace forms
