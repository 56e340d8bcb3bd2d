#include "platform/forms/lists.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QListView>
#include <QStringListModel>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

using namespace gui::system_color;

constexpr QSize kListSize{180, 90};
constexpr QSize kComboSize{140, 21};
constexpr int kComboFrame = 6;

// Draws the items through the program once it has asked for that.
class ItemPainter : public QStyledItemDelegate {
 public:
  explicit ItemPainter(Control::Peer& peer) : QStyledItemDelegate(peer.widget), peer_(peer) {}

  void DrawOn(QPainter& painter, const QRect& rect, int index, bool selected, bool inList) const {
    peer_.CallPaint(painter, [&](gui::Surface& surface) {
      const bool enabled = peer_.widget->isEnabled();
      surface.IntersectClip(FromQt(rect));
      surface.Fill(FromQt(rect), selected ? kHighlight : enabled ? kWindow : kButtonFace);
      surface.textColor = selected ? kHighlightText : enabled ? kWindowText : kGrayText;
      if (draw && index >= 0) return draw({surface, FromQt(rect), index, selected, inList});
      using enum gui::TextFormat;
      surface.DrawText(FromQt(rect).Grown(-2, 0),
                       static_cast<ItemList*>(peer_.control)->item(index),
                       {VerticalCenter, SingleLine, NoPrefix});
    });
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    if (!draw) return QStyledItemDelegate::paint(painter, option, index);
    DrawOn(*painter, option.rect, index.row(), option.state & QStyle::State_Selected, true);
    // The item that the keys move from shows the focus, also while none is selected.
    if (option.state & QStyle::State_HasFocus) {
      peer_.CallPaint(*painter,
                      [&](gui::Surface& surface) { surface.FocusRect(FromQt(option.rect)); });
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return draw ? QSize(0, itemHeight) : QStyledItemDelegate::sizeHint(option, index);
  }

  std::function<void(const DrawItem&)> draw;
  int itemHeight = 0;

 private:
  Control::Peer& peer_;
};

// With nothing chosen, a key that moves the focus chooses where it lands, as the toolkit does only
// when the focus moves: Home on the first item that shows the focus, Down on the only one.
class ListView : public Hooked<QListView> {
 public:
  using Hooked::Hooked;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool noneChosen = !selectionModel()->hasSelection();
    Hooked::keyPressEvent(event);
    constexpr std::array kMoves{Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    const bool moves =
        event->modifiers() == Qt::NoModifier && std::ranges::count(kMoves, event->key()) > 0;
    if (moves && noneChosen && !selectionModel()->hasSelection() && currentIndex().isValid()) {
      selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
    }
  }
};

class DropDownList : public Hooked<QComboBox> {
 public:
  using Hooked::Hooked;

  QSize sizeHint() const override {
    return {std::max(Hooked::sizeHint().width(), peer().growth().across ? kComboSize.width() : 0),
            std::max(kComboSize.height(), items().itemHeight + kComboFrame)};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  // The toolkit would give the face the colour of a button, which looks disabled.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect face =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    items().DrawOn(painter, face, currentIndex(), hasFocus(), false);
  }

 private:
  const ItemPainter& items() const { return static_cast<ItemPainter&>(*itemDelegate()); }
};

}  // namespace

struct ItemList::State {
  void Attach(Control::Peer& peer) {
    model = new QStringListModel(peer.widget);
    painter = new ItemPainter(peer);
  }
  // The toolkit tells of all changes of the selection; those made under this are not the user's.
  QScopedValueRollback<bool> Quietly() { return QScopedValueRollback(quiet, true); }

  QStringListModel* model = nullptr;
  ItemPainter* painter = nullptr;
  bool quiet = false;
};

ItemList::ItemList() : state_(std::make_shared<State>()) {}

int ItemList::count() const {
  return state_->model->rowCount();
}

std::string ItemList::item(int index) const {
  return FromQt(state_->model->index(index).data().toString());
}

std::vector<std::string> ItemList::items() const {
  std::vector<std::string> all;
  for (const QString& text : state_->model->stringList()) all.push_back(FromQt(text));
  return all;
}

int ItemList::IndexOf(std::string_view text) const {
  const std::string wanted = sys::AnsiUpper(text);
  for (int i = 0; i < count(); ++i) {
    if (sys::AnsiUpper(item(i)) == wanted) return i;
  }
  return -1;
}

void ItemList::SetItems(const std::vector<std::string>& items) {
  const auto quietly = state_->Quietly();
  QStringList texts;
  for (const std::string& text : items) texts.append(ToQt(text));
  state_->model->setStringList(texts);
  SetIndex(-1);
}

void ItemList::Insert(int at, std::string_view text) {
  const auto quietly = state_->Quietly();
  const int selected = index();
  if (!state_->model->insertRow(at)) return;
  SetItem(at, text);
  SetIndex(selected >= at ? selected + 1 : selected);
}

void ItemList::SetItem(int at, std::string_view text) {
  state_->model->setData(state_->model->index(at), ToQt(text));
}

void ItemList::Delete(int at) {
  const auto quietly = state_->Quietly();
  const int selected = index();
  if (!state_->model->removeRow(at)) return;
  SetIndex(selected == at ? -1 : selected - (selected > at));
}

void ItemList::SetOwnerDraw(int itemHeight, std::function<void(const DrawItem&)> draw) {
  state_->painter->itemHeight = itemHeight;
  state_->painter->draw = std::move(draw);
  emit state_->painter->sizeHintChanged({});
  peer().widget->updateGeometry();
}

ListBox::ListBox() {
  QListView& list = peer().Make<ListView>();
  state_->Attach(peer());
  list.setModel(state_->model);
  list.setItemDelegate(state_->painter);
  list.setEditTriggers(QListView::NoEditTriggers);
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  peer().preferred = kListSize;
  peer().naturalGrowth = {true, true};
  peer().On(list.selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
    if (!state_->quiet) Fire(onChange);
  });
  peer().On(&list, &QListView::doubleClicked, [this] { Fire(onDoubleClick); });
}

int ListBox::index() const {
  return peer().As<QListView>().selectionModel()->selectedIndexes().value(0).row();
}

void ListBox::SetIndex(int index) {
  const auto quietly = state_->Quietly();
  peer().As<QListView>().selectionModel()->setCurrentIndex(state_->model->index(index),
                                                           QItemSelectionModel::ClearAndSelect);
}

void ListBox::FocusChanged(bool focused) {
  QItemSelectionModel& selection = *peer().As<QListView>().selectionModel();
  if (!focused || selection.currentIndex().isValid() || state_->model->rowCount() == 0) return;
  selection.setCurrentIndex(state_->model->index(0), QItemSelectionModel::NoUpdate);
}

ComboBox::ComboBox(std::initializer_list<std::string_view> items) {
  QComboBox& combo = peer().Make<DropDownList>();
  state_->Attach(peer());
  combo.setModel(state_->model);
  combo.setItemDelegate(state_->painter);
  combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  peer().naturalGrowth.across = true;
  SetItems({items.begin(), items.end()});
  SetIndex(0);
  peer().On(&combo, &QComboBox::currentIndexChanged, [this] {
    if (!state_->quiet) Fire(onChange);
  });
}

int ComboBox::index() const {
  return peer().As<QComboBox>().currentIndex();
}

void ComboBox::SetIndex(int index) {
  const auto quietly = state_->Quietly();
  peer().As<QComboBox>().setCurrentIndex(index);
}

}  // namespace forms
