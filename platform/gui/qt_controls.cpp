// The classes of standard controls, and the controls that only show something.
#include "platform/gui/qt_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>

#include "platform/gui/qt_canvas.h"
#include "platform/system/ascii.h"

namespace gui {
namespace {

// Drawn by a surface, so that a label is exactly as large as its text was measured to be.
class LabelPeer : public Peer {
 public:
  explicit LabelPeer(const WindowOptions& options) : Peer(options) {
    // The function reads the text, font and bounds from the peer at each painting, so the widget
    // holds no copy of them and a change of text needs only update().
    Adopt(new PaintedWidget([this](QPainter& painter) {
      Paint(painter);
    }))->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void ApplyText() override {
    widget()->setAccessibleName(Decode(text));
    widget()->update();
  }

 private:
  void Paint(QPainter& painter) const {
    Surface surface = SurfaceOn(painter, {.size = bounds.size()});
    const QColor color = widget()->palette().windowText().color();
    surface.textColor = {uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue())};
    surface.font = font;
    surface.opaqueBackground = false;
    TextFormats format = TextFormat::ExpandTabs;
    // Text wraps unless NoWrap is set, so a label without styles breaks its lines at words.
    format.Set(TextFormat::WordBreak, !Has(Style::NoWrap));
    format.Set(TextFormat::NoPrefix, Has(Style::NoPrefix));
    format.Set(TextFormat::Center, Has(Style::AlignCenter));
    format.Set(TextFormat::Right, Has(Style::AlignRight));
    surface.DrawText(ClientArea(), text, format);
    // The border comes last, so that it lies over any text that reaches the edge.
    if (Has(Style::Border)) surface.Frame(ClientArea(), system_color::kWindowFrame);
  }
};

// Takes the size of its picture.
class IconPeer : public Peer {
 public:
  explicit IconPeer(const WindowOptions& options) : Peer(options), label_(Adopt(new QLabel)) {
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void ApplyText() override {
    // Empty text keeps the present picture instead of clearing it.
    if (!text.empty()) SetPicture(Bitmap::Load(text));
  }
  void SetPicture(const Bitmap& picture) override {
    // Without a picture the label is emptied, but the window keeps its last size.
    if (!picture) return label_->clear();
    label_->setPixmap(QPixmap::fromImage(picture.data()->image));
    self.Move(Rect::At(bounds.topLeft(), picture.size()));
  }

 private:
  QLabel* label_;
};

class GroupBoxPeer : public Peer {
 public:
  explicit GroupBoxPeer(const WindowOptions& options) : Peer(options), box_(Adopt(new QGroupBox)) {
    box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  void ApplyText() override { box_->setTitle(Decode(text)); }

 private:
  QGroupBox* box_;
};

// Gives a peer class a plain function with the signature that StandardClass::make holds, so that
// it can stand in the table beside the Make functions from the header.
template <class Kind>
std::shared_ptr<Peer> Make(const WindowOptions& options) {
  return std::make_shared<Kind>(options);
}

struct StandardClass {
  std::string_view name;
  std::shared_ptr<Peer> (*make)(const WindowOptions&);
};

constexpr StandardClass kStandardClasses[] = {
    {sys::kButtonClass, MakePushButton},
    {sys::kCheckBoxClass, MakeCheckBox},
    {sys::kRadioButtonClass, MakeRadioButton},
    {sys::kGroupBoxClass, Make<GroupBoxPeer>},
    {sys::kLabelClass, Make<LabelPeer>},
    {sys::kIconClass, Make<IconPeer>},
    {sys::kEditClass, MakeEdit},
    {sys::kListBoxClass, MakeListBox},
    {sys::kComboBoxClass, MakeComboBox},
};

// Compares without regard to case. The result points into the constant table, so it stays valid
// and no one has to free it.
const StandardClass* FindStandardClass(std::string_view name) {
  for (const StandardClass& candidate : kStandardClasses) {
    if (sys::EqualsNoCase(candidate.name, name)) return &candidate;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<Peer> MakeStandardControl(const WindowOptions& options) {
  const StandardClass* found = FindStandardClass(options.className);
  return found ? found->make(options) : nullptr;
}

bool IsStandardClass(std::string_view className) {
  return FindStandardClass(className) != nullptr;
}

bool IsOfClass(Window window, std::string_view className) {
  return sys::EqualsNoCase(window.ClassName(), className);
}

bool IsMnemonic(const KeyEvent& key, const QString& caption) {
  // An escaped "&&" becomes two spaces, not one, so that positions still hold in the caption
  // itself: in "A&&B &Copy" the mark is found at 5 and the letter C at 6.
  const qsizetype mark = QString(caption).replace("&&", "  ").indexOf('&');
  // A caption without a mark, or with the mark as its last character, has no letter to match.
  if (mark < 0 || mark + 1 == caption.size()) return false;
  const char16_t letter = caption[mark + 1].toUpper().unicode();
  // Text that the key produced decides alone; the key code is compared only when there is none.
  if (!key.text.empty()) return ToQt(key.text).front().toUpper() == letter;
  // Only ASCII letters and digits are compared by key code. The letter is in upper case by now, so
  // KeyOf is given 'C' for "&copy" too.
  const bool alphanumeric = letter < 0x80 && QChar::isLetterOrNumber(letter);
  return alphanumeric && key.key == KeyOf(static_cast<char>(letter));
}

std::vector<Window> GroupOf(Window control) {
  std::vector<Window> group;
  bool reached = false;
  for (const Window sibling : control.Parent().Children()) {
    // A sibling with Style::Group begins a new group: before the control is reached it discards
    // what was gathered, afterwards it ends the search. With A and C and E starting groups in A B
    // C D E, the group of D is C D. A control that starts a group itself is not yet reached here,
    // so its own group is kept.
    if (sibling.GetStyles().Has(Style::Group)) {
      if (reached) break;
      group.clear();
    }
    group.push_back(sibling);
    reached |= sibling == control;
  }
  return group;
}

}  // namespace gui
