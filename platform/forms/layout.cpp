/*
 * Turns a tree of Items into nested Qt layouts: boxes for rows and columns, grids for tables.
 * Arrange and Dock first make the container hold the controls, then store a makeLayout function
 * and call Relayout, so that the layout can be built anew from the stored description. GrowthOf
 * works up from the controls to tell which parts want spare room, and IsTall decides whether
 * neighbours line up at the top or in the middle. Dock needs no Items: it nests one box per
 * control.
 */
#include "platform/forms/layout.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "platform/forms/buttons.h"
#include "platform/forms/panels.h"
#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

using Kind = Item::Kind;

class EtchedLine : public PaintBox {
 public:
  EtchedLine() {
    SetHeight(2);
    SetGrowing(true, false);
  }

 protected:
  void Paint(gui::Surface& surface) override {
    surface.Fill({0, 0, size().width, 1}, gui::system_color::kButtonShadow);
    surface.Fill({0, 1, size().width, 2}, gui::system_color::kButtonHighlight);
  }
};

template <class T>
bool Is(const Item& item) {
  // An item without a control, such as a nested row, is never a T.
  return dynamic_cast<T*>(item.control.get()) != nullptr;
}

// A control answers for itself; anything else grows in a direction if one of its parts does. A
// spring pushes along its parent: across in a row, down elsewhere.
Growth GrowthOf(const Item& item) {
  if (item.control) return item.control->peer().growth();
  Growth growth;
  for (const Item& part : item.items) {
    const bool isSpring = part.kind == Kind::Spring;
    const Growth own = GrowthOf(part);
    growth.across |= own.across || (isSpring && item.kind == Kind::Row);
    growth.down |= own.down || (isSpring && item.kind != Kind::Row);
  }
  return growth;
}

// Whether it has several lines, so that its neighbours line up with its top and not its middle.
bool IsTall(const Item& item) {
  // However many parts a row has, it is one line unless one of them is tall. For the other kinds,
  // a second part already makes a second line.
  if (item.kind == Kind::Row) return std::ranges::any_of(item.items, IsTall);
  return item.items.size() > 1 || GrowthOf(item).down || Is<Container>(item) || Is<Notebook>(item);
}

bool HasOnlyButtons(const Item& column) {
  return std::ranges::all_of(column.items, [](const Item& item) {
    return Is<Button>(item) || item.kind == Kind::Space || item.kind == Kind::Spring;
  });
}

// A control fills its cell in the directions that are left out.
Qt::Alignment AlignAcross(const Item& item) {
  // The toolkit's largest size means that no maximum was set. A control with a maximum is put at
  // the left, since without an alignment the toolkit would centre it in a wider cell.
  const bool isFixed = item.control->peer().widget->maximumWidth() != QWIDGETSIZE_MAX;
  const bool fills = GrowthOf(item).across || IsTall(item) || Is<Label>(item);
  return fills && !isFixed ? Qt::Alignment() : Qt::AlignLeft;
}

Qt::Alignment AlignDown(const Item& item, const Item& row) {
  const bool isFixed = item.control->peer().widget->maximumHeight() != QWIDGETSIZE_MAX;
  // A tall item fills the height of its row unless it has a maximum; the others keep their own
  // height.
  if (IsTall(item) && !isFixed) return {};
  return IsTall(row) ? Qt::AlignTop : Qt::AlignVCenter;
}

QLayout* LayoutOf(const Item& item);

QLayout* BoxOf(const Item& box) {
  const bool isRow = box.kind == Kind::Row;
  auto* layout = new QBoxLayout(isRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  const auto grows = [&](const Item& item) {
    return isRow ? GrowthOf(item).across : GrowthOf(item).down;
  };
  // Group boxes side by side share the room that nothing else wants.
  const bool groupsFill = isRow && !grows(box) && std::ranges::any_of(box.items, Is<GroupBox>);
  for (const Item& item : box.items) {
    const int stretch = grows(item) || (groupsFill && Is<GroupBox>(item));
    if (item.kind == Kind::Space) {
      layout->addSpacing(item.spacing);
    } else if (item.kind == Kind::Spring) {
      layout->addStretch(1);
    } else if (item.kind != Kind::Control) {
      layout->addLayout(LayoutOf(item), stretch);
    } else if (item.control) {
      // In a column of nothing but buttons they all fill the width, and so come out equally wide.
      const Qt::Alignment across = HasOnlyButtons(box) ? Qt::Alignment() : AlignAcross(item);
      layout->addWidget(item.control->peer().widget, stretch,
                        isRow ? AlignDown(item, box) : across);
    }
  }
  // When nothing grows, this last stretch takes the spare room and keeps the items together at the
  // start. Otherwise it has no weight, and the room goes to those that want it.
  layout->addStretch(grows(box) || groupsFill ? 0 : 1);
  return layout;
}

void AddCell(QGridLayout& grid, const Item& item, const Item& line, int row, int column, int span) {
  if (item.kind == Kind::Space) {
    // Within a row a space has width only, so it does not make the line higher; on a line of its
    // own it separates the lines.
    grid.addItem(new QSpacerItem(item.spacing, line.kind == Kind::Row ? 0 : item.spacing), row,
                 column);
  } else if (item.control) {
    const Qt::Alignment across =
        Is<Button>(item) && span == 1 ? Qt::Alignment() : AlignAcross(item);
    grid.addWidget(item.control->peer().widget, row, column, 1, span,
                   across | AlignDown(item, line));
  } else if (!item.items.empty()) {
    // A spring or an empty item adds nothing here; the cell stays free, and GridOf lets a spring's
    // column stretch.
    grid.addLayout(LayoutOf(item), row, column, 1, span);
  }
}

QLayout* GridOf(const Item& table) {
  int columns = 1;
  for (const Item& line : table.items) {
    if (line.kind == Kind::Row) columns = std::max<int>(columns, line.items.size());
  }
  auto* grid = new QGridLayout;
  int row = 0;
  for (const Item& line : table.items) {
    // A line that is not a row counts as a single cell.
    const auto cells = line.kind == Kind::Row ? std::span(line.items) : std::span(&line, 1);
    for (int column = 0; column < std::ssize(cells); ++column) {
      const Item& cell = cells[column];
      // The last cell takes the columns that are left: in a table of 3 columns, the second cell of
      // a line of two spans 2.
      const int span = column + 1 == std::ssize(cells) ? columns - column : 1;
      AddCell(*grid, cell, line, row, column, span);
      if (GrowthOf(cell).across || cell.kind == Kind::Spring) {
        // A line with one cell spans the whole table. Its growth goes to the second column, if
        // there is one, so that the first keeps its width.
        grid->setColumnStretch(cells.size() == 1 ? std::min(1, columns - 1) : column, 1);
      }
    }
    grid->setRowStretch(row++, GrowthOf(line).down);
  }
  const Growth growth = GrowthOf(table);
  // A column past the last, and likewise a row, takes the room that no cell wants, so the table
  // stays at the top left.
  if (!growth.across) grid->setColumnStretch(columns, 1);
  if (!growth.down) grid->setRowStretch(row, 1);
  return grid;
}

QLayout* LayoutOf(const Item& item) {
  QLayout* layout = item.kind == Kind::Table ? GridOf(item) : BoxOf(item);
  layout->setSpacing(item.spacing);
  layout->setContentsMargins(item.margin, item.margin, item.margin, item.margin);
  return layout;
}

QBoxLayout::Direction DirectionFrom(Align side) {
  // The box runs away from the side, so the first control added lies against it.
  switch (side) {
    case Align::Left: return QBoxLayout::LeftToRight;
    case Align::Right: return QBoxLayout::RightToLeft;
    case Align::Bottom: return QBoxLayout::BottomToTop;
    default: return QBoxLayout::TopToBottom;
  }
}

// The first control, and beside it a layout of the others.
QLayout* DockLayout(std::span<const Ref<Control>> controls) {
  while (!controls.empty() && !controls.front()) controls = controls.subspan(1);
  // The first control that is not null decides the direction of this box; the rest share what it
  // leaves.
  const Align side = controls.empty() ? Align::Left : controls.front()->align();
  auto* layout = new QBoxLayout(DirectionFrom(side));
  layout->setSpacing(0);
  layout->setContentsMargins({});
  if (controls.empty()) {
    // Fills the middle when no Client control does, so that the docked ones stay at their edges.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    return layout;
  }
  layout->addWidget(controls.front()->peer().widget, side == Align::Client);
  // Top, Left and Client give a vertical box holding the top control and a horizontal one, with
  // the left control and the client inside. Client ends the chain and so belongs last: controls
  // after it get no place.
  if (side != Align::Client) layout->addLayout(DockLayout(controls.subspan(1)), 1);
  return layout;
}

void CollectControls(const Item& item, std::vector<Control*>& controls) {
  if (item.control) controls.push_back(item.control);
  for (const Item& part : item.items) CollectControls(part, controls);
}

}  // namespace

Item::Item(const std::string& label) : Item(std::make_shared<Label>(label)) {}

Item Item::Spacing(int pixels) && {
  spacing = pixels;
  return std::move(*this);
}

Item Item::Margin(int pixels) && {
  margin = pixels;
  return std::move(*this);
}

Item Space(int pixels) {
  // A space keeps its size in the spacing field, which BoxOf and AddCell read as the gap.
  return Item(Kind::Space, {}).Spacing(pixels);
}

Item Spring() {
  return {Kind::Spring, {}};
}

Item Rule() {
  return Item(std::make_shared<EtchedLine>());
}

Item Paragraph(std::string_view text, int width) {
  return Item(std::make_shared<Label>(text, width));
}

Item Picture(std::string_view name) {
  return Item(std::make_shared<Image>(gui::Bitmap::Load(name)));
}

Item GroupOf(std::string_view caption, Item content) {
  auto group = std::make_shared<GroupBox>(caption);
  group->SetContent(std::move(content));
  return Item(std::move(group));
}

Item Wide(int width, Control& control) {
  control.SetWidth(width);
  return control;
}

Item AtLeast(gui::Size size, Control& control) {
  control.SetMinimumSize(size);
  return control;
}

void Container::Arrange(const Item& content) {
  std::vector<Control*> placed;
  CollectControls(content, placed);
  Hold(placed);
  // Keeps a copy of the content, since SetPadding also calls Relayout long after the caller's
  // items are gone. Growth is worked out again each time, as that of the controls may have
  // changed.
  peer().makeLayout = [this, content] {
    peer().naturalGrowth = content.items.empty() ? Growth{true, true} : GrowthOf(content);
    return LayoutOf(content);
  };
  peer().Relayout();
}

Item Container::Dock(const std::vector<Docked>& controls) {
  std::vector<Control*> placed;
  Growth growth{.across = true};
  for (const Docked& docked : controls) {
    // Has to precede Relayout, because DockLayout reads the side back from the control.
    docked.control.peer().SetAlign(docked.align);
    placed.push_back(&docked.control);
    // Docked controls always use the full width; only a Client that grows down makes the container
    // do so.
    growth.down |= docked.align == Align::Client && docked.control.peer().growth().down;
  }
  Hold(placed);
  peer().makeLayout = [this, growth,
                       docked = std::vector<Ref<Control>>(placed.begin(), placed.end())] {
    peer().naturalGrowth = growth;
    return DockLayout(docked);
  };
  peer().Relayout();
  return *this;
}

void Container::Hold(const std::vector<Control*>& placed) {
  // Controls that the new content no longer names are let go; those named again stay and are
  // adopted with the new ones.
  for (Control* earlier : controls()) {
    if (!std::ranges::count(placed, earlier)) earlier->peer().Orphan();
  }
  for (Control* control : placed) peer().Adopt(*control);
  // The children follow the order of the content, and the focus is arranged only once that order
  // is set.
  peer().children.assign(placed.begin(), placed.end());
  peer().ArrangeFocus();
}

void Container::SetPadding(int pixels) {
  peer().padding = {pixels, pixels, pixels, pixels};
  peer().Relayout();
}

gui::Size Container::clientSize() const {
  return FromQt(peer().client->contentsRect().size());
}

}  // namespace forms
