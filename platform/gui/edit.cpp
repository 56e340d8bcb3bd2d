// Edits of one line and of several.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <limits>

#include "platform/gui/controls.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_input.h"

namespace gui {
namespace {

constexpr int kSunkenFrame = 2;

// In characters of the widget's text.
struct Span {
  int start = 0;
  int end = 0;
};

// Dead keys also go through the input method, and accents must always be possible.
bool WantsInputMethod() {
  const sys::CodePage page = sys::ActiveCodePage();
  // Relies on the double-byte pages lying between these two in the enumeration. Only for them can
  // the session switch the input method off.
  const bool doubleByte = page >= sys::CodePage::ShiftJis && page <= sys::CodePage::Big5;
  return TheSession().inputMethodEnabled || !doubleByte;
}

// Keeps three forms of the text in step: the bytes in `text` that the program sees, accepted_ in
// the widget's characters, and what the widget shows. Program changes go down through ApplyText;
// user changes come up through Review, which trims them first. Subclasses supply the access to
// their widget and the test for room.
class EditPeer : public Peer {
 public:
  using Peer::Peer;

  bool TakesFocusOnClick() const override { return true; }

  void ApplyText() override {
    // Keeps Review from taking this for user input.
    const QScopedValueRollback guard(showing_, true);
    accepted_ = FromBytes(text);
    Show(accepted_);
    SelectSpan({});
  }

  void ApplyFocus() override {
    widget()->setAttribute(Qt::WA_InputMethodEnabled, WantsInputMethod() && !Has(Style::ReadOnly));
    Peer::ApplyFocus();
  }

  void SetText(std::string_view newText) override {
    text = newText;
    if (Has(Style::UpperCase)) text = sys::AnsiUpper(text);
    if (Has(Style::LowerCase)) text = sys::AnsiLower(text);
    ApplyText();
    // Sent even when the text is the same as before, unlike for user input.
    parent->self.Send(WM_COMMAND, Command{controlId, Notification::Changed, self});
  }

  void HandleByDefault(Msg& message) override {
    ReportFocus(message);
    if (message.id == WM_GETDLGCODE) {
      message.payload = WantedKeys{WantedKey::Arrows, WantedKey::Characters};
    } else if (message.id == WM_CHAR) {
      // A key that types something also arrives as WM_CHAR, so the branch below passes on only
      // keys without text; otherwise a letter would be entered twice.
      SendKeyToWidget(*widget(), message);
    } else if (message.id == WM_KEYDOWN && message.As<KeyEvent>().text.empty()) {
      PressKey(message);
    }
  }

  // Counts in the encoded text, where a line break takes two bytes: in `ab`, break, `cd`, the
  // position after the break is character 3 but byte 4.
  Edit::Selection GetSelection() const {
    const Span span = SelectedSpan();
    return {BytesBefore(span.start), BytesBefore(span.end)};
  }
  void Select(Edit::Selection selection) {
    SelectSpan({CharactersBefore(selection.start), CharactersBefore(selection.end)});
  }

  int limit = 0;  // none

 protected:
  virtual QString Shown() const = 0;
  virtual void Show(const QString& shown) = 0;
  virtual Span SelectedSpan() const = 0;
  virtual void SelectSpan(Span span) = 0;
  virtual bool Fits(const QString& candidate) const = 0;
  virtual void PressKey(const Msg& key) { SendKeyToWidget(*widget(), key); }

  // Keeps as much of what the user has entered as the limit and the room allow.
  void Review() {
    if (showing_) return;
    const QString shown = Shown();
    if (shown == accepted_) return;
    // Takes the entered text to end at the cursor and to start where the text first differs from
    // accepted_. With `abcd` accepted and `XY` typed after `b`, the parts are `ab`, `XY` and `cd`;
    // a limit of 5 leaves `abXcd`.
    const QString after = shown.mid(SelectedSpan().end);
    QString before = shown.chopped(after.size());
    const auto kept = std::ranges::mismatch(before, accepted_).in1 - before.begin();
    const QString entered = Normalized(before.mid(kept));
    before.truncate(kept);
    before += LongestAllowed(before, entered, after);

    // Writes to the widget only when something was refused or altered, as setting the text resets
    // its undo history and cursor.
    if (before + after != shown) {
      const QScopedValueRollback guard(showing_, true);
      Show(before + after);
      SelectSpan({int(before.size()), int(before.size())});
    }
    // When everything entered was refused, the text is what it was and the parent is not told.
    if (std::exchange(accepted_, before + after) == accepted_) return;
    // Updated before the notice, so that the parent reads the new text.
    text = ToBytes(accepted_);
    TellParent(Notification::Changed);
  }

  int FrameWidth() const { return Has(Style::Border) ? kSunkenFrame : 0; }

 private:
  QString FromBytes(std::string_view bytes) const {
    return Has(Style::MultiLine) ? Decode(bytes).replace("\r\n", "\n") : Decode(bytes);
  }
  std::string ToBytes(QString shown) const {
    return Encode(Has(Style::MultiLine) ? shown.replace("\n", "\r\n") : shown);
  }
  int BytesBefore(int position) const { return ToBytes(accepted_.left(position)).size(); }
  int CharactersBefore(int bytes) const {
    // substr stops at the end, so a count beyond it, or a negative one made huge by the cast,
    // means the whole text.
    return FromBytes(std::string_view(text).substr(0, static_cast<size_t>(bytes))).size();
  }

  // What the user sees is what the program gets, also of characters that the code page lacks.
  QString Normalized(QString entered) const {
    if (Has(Style::UpperCase)) entered = ToQt(sys::AnsiUpper(FromQt(entered)));
    if (Has(Style::LowerCase)) entered = ToQt(sys::AnsiLower(FromQt(entered)));
    // Pasting several lines into a one-line edit keeps the first.
    if (!Has(Style::MultiLine)) entered = entered.section('\n', 0, 0).remove('\r');
    return Decode(Encode(entered));
  }

  QString LongestAllowed(const QString& before, const QString& entered,
                         const QString& after) const {
    const auto allowed = [&](qsizetype length) {
      const QString candidate = before + entered.left(length) + after;
      return (limit == 0 || std::ssize(ToBytes(candidate)) <= limit) && Fits(candidate);
    };
    // Bisection: good is a length that is allowed, bad one that is not, starting one past the end.
    // With 4 characters of which 2 fit, it tries 2, then 3, and gives 2. Length 0 is taken as
    // allowed untested, so deleting works even in a text that SetText made longer than the limit.
    qsizetype good = 0;
    for (qsizetype bad = entered.size() + 1; good + 1 < bad;) {
      const qsizetype middle = (good + bad) / 2;
      (allowed(middle) ? good : bad) = middle;
    }
    return entered.left(good);
  }

  QString accepted_;
  bool showing_ = false;
};

// Keeps its selection while another window has the focus, as the programs expect of an edit. The
// toolkit does so only when the whole window loses the focus.
class SelectionKeepingLineEdit : public QLineEdit {
 protected:
  void focusOutEvent(QFocusEvent* event) override {
    const bool popup = event->reason() == Qt::PopupFocusReason;
    QFocusEvent kept(event->type(), popup ? Qt::PopupFocusReason : Qt::ActiveWindowFocusReason);
    QLineEdit::focusOutEvent(&kept);
  }
};

class LineEditPeer : public EditPeer {
 public:
  explicit LineEditPeer(const WindowOptions& options)
      : EditPeer(options), edit_(Adopt(new SelectionKeepingLineEdit)) {
    edit_->setFrame(Has(Style::Border));
    // The widget's own margins would push the text of a borderless edit off its cells.
    if (!Has(Style::Border)) edit_->setTextMargins(-2, -1, -2, -1);
    if (Has(Style::Password)) edit_->setEchoMode(QLineEdit::Password);
    if (Has(Style::AlignCenter)) edit_->setAlignment(Qt::AlignCenter);
    if (Has(Style::AlignRight)) edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // textEdited is emitted for user edits only, not for setText.
    QObject::connect(edit_, &QLineEdit::textEdited, [this] { Review(); });
  }

  void ApplyStyles() override { edit_->setReadOnly(Has(Style::ReadOnly)); }

 private:
  QString Shown() const override { return edit_->text(); }
  void Show(const QString& shown) override { edit_->setText(shown); }
  Span SelectedSpan() const override {
    if (edit_->hasSelectedText()) return {edit_->selectionStart(), edit_->selectionEnd()};
    return {edit_->cursorPosition(), edit_->cursorPosition()};
  }
  void SelectSpan(Span span) override {
    // Also clears an old selection, which is all that an empty span needs.
    edit_->setCursorPosition(span.start);
    if (span.end != span.start) edit_->setSelection(span.start, span.end - span.start);
  }
  bool Fits(const QString& candidate) const override {
    // Text that cannot scroll must fit between the frames: a bordered edit 100 pixels wide takes
    // 96.
    return Has({Style::AutoHorizontalScroll, Style::HorizontalScroll}) ||
           edit_->fontMetrics().horizontalAdvance(candidate) <= bounds.width() - 2 * FrameWidth();
  }

  QLineEdit* edit_;
};

class TextEditPeer : public EditPeer {
 public:
  explicit TextEditPeer(const WindowOptions& options)
      : EditPeer(options), edit_(Adopt(new QPlainTextEdit)) {
    const auto policy = [this](Style bar) {
      return Has(bar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    };
    edit_->setVerticalScrollBarPolicy(policy(Style::VerticalScroll));
    edit_->setHorizontalScrollBarPolicy(policy(Style::HorizontalScroll));
    if (!Has(Style::Border)) edit_->setFrameShape(QFrame::NoFrame);
    if (!Wraps()) edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->document()->setDocumentMargin(Margin());
    edit_->setTabChangesFocus(true);
    QObject::connect(edit_, &QPlainTextEdit::textChanged, [this] {
      // The widget is still in the middle of its change.
      Notify([window = self] {
        if (const auto peer = Find<TextEditPeer>(window)) peer->Review();
      });
    });
  }

  void ApplyStyles() override { edit_->setReadOnly(Has(Style::ReadOnly)); }

 private:
  bool Wraps() const { return !Has({Style::AutoHorizontalScroll, Style::HorizontalScroll}); }
  int Margin() const { return Has(Style::Border) ? 1 : 0; }

  // toPlainText would turn no-break spaces into blanks.
  QString Shown() const override {
    // Each separator becomes one character, so cursor positions in the document still index this
    // string.
    return edit_->document()
        ->toRawText()
        .replace(QChar::ParagraphSeparator, '\n')
        .replace(QChar::LineSeparator, '\n');
  }
  void Show(const QString& shown) override {
    // The review of this widget runs later, when showing_ no longer holds it back, so the signal
    // itself is stopped.
    const QSignalBlocker quiet(edit_);
    edit_->setPlainText(shown);
  }
  Span SelectedSpan() const override {
    return {edit_->textCursor().selectionStart(), edit_->textCursor().selectionEnd()};
  }
  void SelectSpan(Span span) override {
    // The count includes the closing paragraph mark, so an empty document has 1 and its last
    // position is 0.
    const int last = edit_->document()->characterCount() - 1;
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(std::min(span.start, last));
    cursor.setPosition(std::min(span.end, last), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
  }

  bool Fits(const QString& candidate) const override {
    if (Has({Style::AutoVerticalScroll, Style::VerticalScroll})) return true;
    const Rect room = ClientArea().Grown(-FrameWidth() - Margin(), -FrameWidth());
    // A layout handles one paragraph, so line breaks become separators within it.
    QTextLayout layout(QString(candidate).replace('\n', QChar::LineSeparator), edit_->font());
    QTextOption option;
    option.setWrapMode(Wraps() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                               : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line; (line = layout.createLine()).isValid();) line.setLineWidth(room.width());
    layout.endLayout();
    // At least one line is allowed however low the edit is; 50 pixels with lines of 16 take 3.
    return layout.lineCount() <= std::max(1, room.height() / self.GetSurface().Metrics().height);
  }

  void PressKey(const Msg& key) override {
    if (key.As<KeyEvent>().key != Key::Enter) return EditPeer::PressKey(key);
    // insertPlainText works on a read-only widget too, so the style is checked here.
    if (Has(Style::ReadOnly)) return;
    // The insertion raises textChanged, so Review applies the limit to it as well.
    edit_->insertPlainText("\n");
    edit_->ensureCursorVisible();
  }

  QPlainTextEdit* edit_;
};

}  // namespace

std::shared_ptr<Peer> MakeEdit(const WindowOptions& options) {
  if (options.styles.Has(Style::MultiLine)) return std::make_shared<TextEditPeer>(options);
  return std::make_shared<LineEditPeer>(options);
}

void Edit::SetLimit(int bytes) const {
  // A negative limit counts as none, and text that is already longer stays.
  if (const auto peer = Find<EditPeer>(*this)) peer->limit = std::max(0, bytes);
}

Edit::Selection Edit::GetSelection() const {
  const auto peer = Find<EditPeer>(*this);
  return peer ? peer->GetSelection() : Selection();
}

void Edit::Select(Selection selection) const {
  if (const auto peer = Find<EditPeer>(*this)) peer->Select(selection);
}

void Edit::SelectAll() const {
  // CharactersBefore cuts the end to the length of the text.
  Select({0, std::numeric_limits<int>::max()});
}

}  // namespace gui
