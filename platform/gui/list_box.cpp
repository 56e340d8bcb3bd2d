// List boxes and combos.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/gui/controls.h"
#include "platform/gui/qt_controls.h"
#include "platform/gui/qt_input.h"
#include "platform/system/ascii.h"

namespace gui {
namespace {

constexpr int kNoRow = ListBox::kNoRow;
constexpr int kTextMargin = 2;
constexpr int kCharactersPerTab = 8;
constexpr int kCharactersPerColumn = 15;

// What the two kinds share: the rows, and reporting only what the user does.
class RowsPeer : public Peer {
 public:
  struct Row {
    std::string text;
    intptr_t data = 0;
  };

  using Peer::Peer;

  bool TakesFocusOnClick() const override { return true; }

  void HandleByDefault(Msg& message) override {
    ReportFocus(message);
    if (message.id == WM_GETDLGCODE) {
      message.payload = WantedKeys{WantedKey::Arrows, WantedKey::Characters};
    } else if (message.id == WM_CHAR ||
               (message.id == WM_KEYDOWN && message.As<KeyEvent>().text.empty())) {
      SendKeyToWidget(*widget(), message);
    }
  }

  int count() const { return static_cast<int>(rows_.size()); }
  bool HasRow(int row) const { return row >= 0 && row < count(); }
  const std::vector<Row>& rows() const { return rows_; }

  void Insert(int row, Row contents) {
    const QScopedValueRollback guard(quiet_, true);
    if (!HasRow(row)) row = count();
    InsertItem(row, Decode(rows_.insert(rows_.begin() + row, std::move(contents))->text));
  }
  void Remove(int row) {
    if (!HasRow(row)) return;
    const QScopedValueRollback guard(quiet_, true);
    if (Selection() == row && !Has(Style::MultipleSelection)) SelectItem(kNoRow);
    rows_.erase(rows_.begin() + row);
    RemoveItem(row);
  }
  void Select(int row) {
    const QScopedValueRollback guard(quiet_, true);
    SelectItem(HasRow(row) ? row : kNoRow);
  }
  virtual int Selection() const = 0;

 protected:
  virtual void InsertItem(int row, const QString& shown) = 0;
  virtual void RemoveItem(int row) = 0;
  virtual void SelectItem(int row) = 0;

  bool quiet_ = false;

 private:
  std::vector<Row> rows_;
};

class ListPeer : public RowsPeer {
 public:
  explicit ListPeer(const WindowOptions& options) : RowsPeer(options), list_(Adopt(new View)) {
    list_->setItemDelegate(new Delegate(*this));
    list_->setUniformItemSizes(true);
    if (!Has(Style::Border)) list_->setFrameShape(QFrame::NoFrame);
    if (Has(Style::MultipleSelection)) list_->setSelectionMode(QListView::MultiSelection);
    if (Has(Style::MultiColumn)) {
      list_->setWrapping(true);
      list_->setResizeMode(QListView::Adjust);
      list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
      list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QObject::connect(list_, &QListWidget::itemSelectionChanged, [this] {
      if (!quiet_) TellParent(Notification::SelectionChanged);
    });
    QObject::connect(list_, &QListWidget::doubleClicked,
                     [this] { TellParent(Notification::DoubleClicked); });
  }

  void ApplyFont() override {
    Peer::ApplyFont();
    metrics_ = self.GetSurface().Metrics();
    LayOutRows();
  }
  void ApplyBounds() override {
    Peer::ApplyBounds();
    ChooseColumnBar();
    list_->LayOutNow();
  }
  void Invalidate(const QRegion&) override { list_->viewport()->update(); }

  int Selection() const override {
    const std::vector<int> selected = SelectedRows();
    return selected.empty() ? kNoRow : selected.front();
  }
  std::vector<int> SelectedRows() const {
    std::vector<int> selected;
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes()) {
      selected.push_back(index.row());
    }
    std::ranges::sort(selected);
    return selected;
  }
  void SetSelected(int row, bool selected) {
    const QScopedValueRollback guard(quiet_, true);
    if (HasRow(row)) list_->item(row)->setSelected(selected);
  }

  int TopRow() const { return std::max(0, list_->indexAt({1, 1}).row()); }
  void SetTopRow(int row) { ScrollTo(row, QListView::PositionAtTop); }
  Rect RowRect(int row) const {
    if (!HasRow(row)) return {};
    return FromQt(list_->visualItemRect(list_->item(row)).translated(list_->viewport()->pos()));
  }

  void SetRowHeight(int height) {
    rowSize_.height = height;
    LayOutRows();
  }
  void SetColumnWidth(int width) {
    rowSize_.width = width;
    LayOutRows();
  }
  void SetTabStops(std::span<const int> stops) {
    tabStops_.assign(stops.begin(), stops.end());
    list_->viewport()->update();
  }

 private:
  class View : public QListWidget {
   public:
    // A hidden widget puts off its layout, but rows are scrolled to before a dialog is shown.
    void LayOutNow() {
      if (isVisible()) return;
      QResizeEvent resized(size(), size());
      QCoreApplication::sendEvent(this, &resized);
      doItemsLayout();
      QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);  // shows or hides the bars
      doItemsLayout();
    }

   private:
    // A key that moves the caret selects the row that it comes to, also when the caret stays on a
    // row that is not selected, as Home does where no row is.
    void keyPressEvent(QKeyEvent* event) override {
      QListWidget::keyPressEvent(event);
      constexpr int kMoves[] = {Qt::Key_Home, Qt::Key_End,    Qt::Key_Up,
                                Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
      const bool moves = std::ranges::find(kMoves, event->key()) != std::end(kMoves);
      if (moves && selectionMode() == SingleSelection && currentItem() &&
          !currentItem()->isSelected()) {
        setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect);
      }
    }

    // A click on the selected row of a single-selection list never clears it.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override {
      if (selectionMode() != SingleSelection) return QListWidget::selectionCommand(index, event);
      return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
    }
  };

  class Delegate : public QStyledItemDelegate {
   public:
    explicit Delegate(ListPeer& peer) : QStyledItemDelegate(peer.list_), peer_(peer) {}

   private:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
      return ToQt(peer_.RowSize());
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
      peer_.PaintRow(*painter, option, index.row());
    }

    ListPeer& peer_;
  };

  void InsertItem(int row, const QString& shown) override {
    list_->insertItem(row, shown);
    ChooseColumnBar();
  }
  void RemoveItem(int row) override {
    delete list_->takeItem(row);
    ChooseColumnBar();
  }
  void SelectItem(int row) override {
    list_->clearSelection();
    list_->setCurrentRow(row, QItemSelectionModel::Select);
    ScrollTo(row, QListView::EnsureVisible);
  }

  void LayOutRows() {
    ChooseColumnBar();
    list_->doItemsLayout();
  }

  // Left to itself the widget keeps room for the bar, and may then need it for want of that room.
  void ChooseColumnBar() {
    if (!Has(Style::MultiColumn)) return;
    const Rect room = ClientArea().Grown(-list_->frameWidth(), -list_->frameWidth());
    const Size row = RowSize();
    const int perColumn = std::max(1, room.height() / std::max(1, row.height));
    const int columns = room.width() / std::max(1, row.width);
    const Qt::ScrollBarPolicy policy =
        count() <= perColumn * columns ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    if (policy != list_->horizontalScrollBarPolicy()) list_->setHorizontalScrollBarPolicy(policy);
  }

  void ScrollTo(int row, QListView::ScrollHint hint) {
    if (!HasRow(row)) return;
    list_->LayOutNow();
    list_->scrollToItem(list_->item(row), hint);
  }

  Size RowSize() const {
    const int width =
        rowSize_.width > 0 ? rowSize_.width : kCharactersPerColumn * metrics_.averageWidth;
    return {Has(Style::MultiColumn) ? width : 1,
            rowSize_.height > 0 ? rowSize_.height : metrics_.height};
  }

  // A single stop repeats.
  int NextTabStop(int x) const {
    const auto next = std::ranges::upper_bound(tabStops_, x);
    if (next != tabStops_.end()) return *next;
    const int step = std::max(
        1, tabStops_.size() == 1 ? tabStops_.front() : kCharactersPerTab * metrics_.averageWidth);
    return (x / step + 1) * step;
  }

  void PaintRow(QPainter& painter, const QStyleOptionViewItem& option, int row) const {
    const DrawItemEvent item{.row = row,
                             .rowData = rows()[row].data,
                             .rect = FromQt(option.rect),
                             .selected = option.state.testFlag(QStyle::State_Selected),
                             .focused = FocusWindow() == self && row == list_->currentRow()};
    if (Has(Style::OwnerDraw)) return DrawItem(painter, item);

    Surface surface = SurfaceOn(painter, {.size = bounds.size()});
    surface.IntersectClip(item.rect);
    surface.font = font;
    surface.opaqueBackground = false;
    surface.textColor = item.selected          ? system_color::kHighlightText
                        : Has(Style::Disabled) ? system_color::kGrayText
                                               : system_color::kWindowText;
    if (item.selected) surface.Fill(item.rect, system_color::kHighlight);
    const Point origin =
        item.rect.topLeft() + Point{kTextMargin, (item.rect.height() - metrics_.height) / 2};
    int x = 0;
    for (const std::string_view cell : sys::Split(rows()[row].text, '\t')) {
      surface.TextOut(origin + Point{x, 0}, cell);
      x = NextTabStop(x + surface.TextWidth(cell));
    }
    if (item.focused) surface.FocusRect(item.rect);
  }

  View* list_;
  TextMetrics metrics_;
  Size rowSize_;  // 0 leaves it to the font
  std::vector<int> tabStops_;
};

// Its text is that of the selected row, or what has been typed.
class ComboPeer : public RowsPeer {
 public:
  explicit ComboPeer(const WindowOptions& options)
      : RowsPeer(options), combo_(Adopt(new QComboBox)) {
    combo_->setEditable(Has(Style::Editable));
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(combo_, &QComboBox::currentIndexChanged, [this](int row) {
      if (quiet_ || !HasRow(row)) return;
      text = rows()[row].text;
      TellParent(Notification::SelectionChanged);
    });
    if (!combo_->lineEdit()) return;
    combo_->setCompleter(nullptr);
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, [this](const QString& typed) {
      text = Encode(typed);
      TellParent(Notification::Changed);
    });
  }

  void ApplyText() override { combo_->setEditText(Decode(text)); }
  int Selection() const override { return combo_->currentIndex(); }

 private:
  // The widget selects the first row that it is given.
  void InsertItem(int row, const QString& shown) override {
    const bool unselected = Selection() == kNoRow;
    combo_->insertItem(row, shown);
    if (unselected) combo_->setCurrentIndex(kNoRow);
    ApplyText();
  }
  void RemoveItem(int row) override { combo_->removeItem(row); }
  void SelectItem(int row) override {
    combo_->setCurrentIndex(row);
    text = row == kNoRow ? "" : rows()[row].text;
    ApplyText();
  }

  QComboBox* combo_;
};

}  // namespace

std::shared_ptr<Peer> MakeListBox(const WindowOptions& options) {
  return std::make_shared<ListPeer>(options);
}

std::shared_ptr<Peer> MakeComboBox(const WindowOptions& options) {
  return std::make_shared<ComboPeer>(options);
}

int ListBox::Count() const {
  const auto peer = Find<RowsPeer>(*this);
  return peer ? peer->count() : 0;
}

int ListBox::Add(std::string_view text, intptr_t data) const {
  const auto peer = Find<RowsPeer>(*this);
  if (!peer) return kNoRow;
  int row = peer->count();
  if (peer->Has(Style::Sorted)) {
    const auto key = [](const RowsPeer::Row& other) { return sys::AnsiLower(other.text); };
    row = std::ranges::upper_bound(peer->rows(), sys::AnsiLower(text), {}, key) -
          peer->rows().begin();
  }
  Insert(row, text, data);
  return row;
}

void ListBox::Insert(int row, std::string_view text, intptr_t data) const {
  if (const auto peer = Find<RowsPeer>(*this)) peer->Insert(row, {std::string(text), data});
}

void ListBox::Remove(int row) const {
  if (const auto peer = Find<RowsPeer>(*this)) peer->Remove(row);
}

void ListBox::Clear() const {
  Select(kNoRow);
  for (int row = Count() - 1; row >= 0; --row) Remove(row);
}

std::string ListBox::RowText(int row) const {
  const auto peer = Find<RowsPeer>(*this);
  return peer && peer->HasRow(row) ? peer->rows()[row].text : "";
}

intptr_t ListBox::RowData(int row) const {
  const auto peer = Find<RowsPeer>(*this);
  return peer && peer->HasRow(row) ? peer->rows()[row].data : 0;
}

int ListBox::Selection() const {
  const auto peer = Find<RowsPeer>(*this);
  return peer ? peer->Selection() : kNoRow;
}

void ListBox::Select(int row) const {
  if (const auto peer = Find<RowsPeer>(*this)) peer->Select(row);
}

std::vector<int> ListBox::SelectedRows() const {
  const auto peer = Find<ListPeer>(*this);
  return peer ? peer->SelectedRows() : std::vector<int>();
}

void ListBox::SetSelected(int row, bool selected) const {
  if (const auto peer = Find<ListPeer>(*this)) peer->SetSelected(row, selected);
}

int ListBox::TopRow() const {
  const auto peer = Find<ListPeer>(*this);
  return peer ? peer->TopRow() : 0;
}

void ListBox::SetTopRow(int row) const {
  if (const auto peer = Find<ListPeer>(*this)) peer->SetTopRow(row);
}

Rect ListBox::RowRect(int row) const {
  const auto peer = Find<ListPeer>(*this);
  return peer ? peer->RowRect(row) : Rect();
}

void ListBox::SetRowHeight(int height) const {
  if (const auto peer = Find<ListPeer>(*this)) peer->SetRowHeight(height);
}

void ListBox::SetColumnWidth(int width) const {
  if (const auto peer = Find<ListPeer>(*this)) peer->SetColumnWidth(width);
}

void ListBox::SetTabStops(std::span<const int> stops) const {
  if (const auto peer = Find<ListPeer>(*this)) peer->SetTabStops(stops);
}

}  // namespace gui
