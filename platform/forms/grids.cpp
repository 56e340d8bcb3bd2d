/*
 * Shows cells through a QTableView whose model knows only how many rows and columns there are; the
 * toolkit supplies positions and scrolling, and DrawCell paints the cells. The view holds the
 * counts and the selected cell, and CustomGrid reads and changes them there. A mouse press or a
 * key goes through TrySelect, which asks SelectCell and then calls Select; onClick follows. Grid
 * rows count the header as row 0 while model rows leave it out, so headerRows is added or
 * subtracted wherever the two meet. StringGrid keeps its texts in rows_, captions first, and
 * passes their number to SetShape.
 */
#include "platform/forms/grids.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "platform/forms/qt_peer.h"

namespace forms {
namespace {

using namespace gui::system_color;

constexpr Cell kNoCell{-1, -1};
constexpr QSize kGridSize{240, 110};
constexpr int kRowHeight = 18;
constexpr int kRoomForScrollBar = 24;

// A model without data.
class CellCounts : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& = {}) const override { return rows_; }
  int columnCount(const QModelIndex& = {}) const override { return columns_; }
  QVariant data(const QModelIndex&, int) const override { return {}; }

  // The begin and end calls must bracket the change, or the view keeps stale sections. Going from
  // 2 rows to 5 inserts 2 to 4; going back removes 2 to 4.
  void SetRows(int rows) {
    if (rows == rows_) return;
    const bool grows = rows > rows_;
    grows ? beginInsertRows({}, rows_, rows - 1) : beginRemoveRows({}, rows, rows_ - 1);
    // From here on rows_ no longer tells the direction, which is why grows was worked out before.
    rows_ = rows;
    grows ? endInsertRows() : endRemoveRows();
  }
  void SetColumns(int columns) {
    if (columns == columns_) return;
    const bool grows = columns > columns_;
    grows ? beginInsertColumns({}, columns_, columns - 1)
          : beginRemoveColumns({}, columns, columns_ - 1);
    columns_ = columns;
    grows ? endInsertColumns() : endRemoveColumns();
  }

 private:
  int rows_ = 0;
  int columns_ = 0;
};

class Header : public QHeaderView {
 public:
  using Draw = std::function<void(QPainter&, int column, const QRect&)>;
  Header(QWidget* parent, Draw draw)
      : QHeaderView(Qt::Horizontal, parent), draw_(std::move(draw)) {}

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int column) const override {
    draw_(*painter, column, rect);
  }

 private:
  Draw draw_;
};

// Each fill leaves a strip of the one before: the frame colour at the right and bottom edges, the
// highlight at the left and top, and the shadow just inside the frame.
void DrawHeaderFace(gui::Surface& surface, const gui::Rect& r) {
  surface.Fill(r, kWindowFrame);
  surface.Fill({r.left, r.top, r.right - 1, r.bottom - 1}, kButtonHighlight);
  surface.Fill(r.Grown(-1, -1), kButtonShadow);
  surface.Fill({r.left + 1, r.top + 1, r.right - 2, r.bottom - 2}, kButtonFace);
}

}  // namespace

// The toolkit scrolls and sizes the cells; drawing and selecting them are the grid's.
class CustomGrid::View : public Hooked<QTableView> {
 public:
  explicit View(std::shared_ptr<Control::Peer> link) : Hooked(std::move(link)) {
    // The header draws its sections through the same Draw as the cells, as row 0 of the grid.
    setHorizontalHeader(new Header(this, [this](QPainter& painter, int column, const QRect& rect) {
      peer().CallPaint(painter, [&](gui::Surface& surface) { Draw(surface, {column, 0}, rect); });
    }));
    setModel(shape);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
      // Without this the style's own minimum would keep rows and columns from being made smaller.
      header->setMinimumSectionSize(1);
      header->hide();
    }
    // The toolkit's selection stays off, because the selected cell is kept in the field below and
    // drawn by the grid.
    setSelectionMode(NoSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    setShowGrid(false);
    // Tab is left to move between controls instead of cells.
    setTabKeyNavigation(false);
    setAutoScroll(false);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ToQt(kWindow));
    setPalette(colors);
  }

  QRect ViewportRect(Cell cell) const {
    return {columnViewportPosition(cell.column), rowViewportPosition(cell.row - headerRows),
            columnWidth(cell.column), verticalHeader()->defaultSectionSize()};
  }
  // False for a header cell too: under a header, row 0 becomes model row -1. This is what keeps
  // the header from being selected or scrolled to.
  bool Holds(Cell cell) const { return shape->hasIndex(cell.row - headerRows, cell.column); }

  CellCounts* shape = new CellCounts(this);
  int headerRows = 0;
  Cell selected = kNoCell;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    peer().CallPaint(painter, [&](gui::Surface& surface) {
      const QRect area = event->rect();
      // Where no column or row lies under the corner, the toolkit answers -1; Holds then fails at
      // once and nothing is drawn.
      const int firstColumn = columnAt(area.left());
      for (Cell first{firstColumn, rowAt(area.top()) + headerRows};
           Holds(first) && ViewportRect(first).top() <= area.bottom(); ++first.row) {
        for (Cell cell = first; Holds(cell) && ViewportRect(cell).left() <= area.right();
             ++cell.column) {
          Draw(surface, cell, ViewportRect(cell));
        }
      }
    });
  }

  void mousePressEvent(QMouseEvent* event) override {
    // The selection moves before any handler runs, so onClick and the mouse event both find the
    // new cell. Every button selects, but only the left one counts as a click.
    if (SelectUnder(*event) && event->button() == Qt::LeftButton) Clicked();
    peer().Mouse(MouseAction::Down, *event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const Cell before = selected;
    const bool onCell = SelectUnder(*event) && event->button() == Qt::LeftButton;
    // The toolkit sends this event in place of the second press. On the same cell the first press
    // has already fired onClick; only when the second lands on another cell is there a click to
    // report.
    if (onCell && selected != before) Clicked();
    peer().Mouse(MouseAction::Down, *event);
    if (onCell) peer().Call([&] { grid().DblClick(); });
  }
  void mouseMoveEvent(QMouseEvent* event) override { peer().Mouse(MouseAction::Move, *event); }
  void mouseReleaseEvent(QMouseEvent* event) override { peer().Mouse(MouseAction::Up, *event); }

  // Scrolled to its end, the toolkit would show the last row at the bottom edge and cut the top
  // one; the grid shows whole rows from the top, and space below the last.
  void scrollContentsBy(int dx, int dy) override {
    Hooked::scrollContentsBy(dx, dy);
    KeepTopRowWhole();
  }
  void updateGeometries() override {
    Hooked::updateGeometries();
    KeepTopRowWhole();
  }

  void keyPressEvent(QKeyEvent* event) override {
    const std::optional<Cell> target = TargetOf(event->key());
    // Keys that do not move the selection go on to the parent widget. Arrow keys are used up even
    // at the edge of the grid.
    if (!target) return event->ignore();
    if (*target != selected && TrySelect(*target)) Clicked();
  }
  void focusInEvent(QFocusEvent*) override { viewport()->update(); }
  void focusOutEvent(QFocusEvent*) override { viewport()->update(); }

 private:
  CustomGrid& grid() const { return static_cast<CustomGrid&>(*peer().control); }

  void KeepTopRowWhole() {
    QHeaderView& rows = *verticalHeader();
    // The scroll bar counts rows, not pixels. With ten rows of 18 in a viewport 100 high it ends
    // at 5, where the toolkit would set the offset to 80; row 5 starts at 90, so the offset
    // becomes 90 and 10 pixels stay blank below.
    const int top = rows.sectionPosition(rows.logicalIndex(verticalScrollBar()->value()));
    // Without rows the position is -1 and there is nothing to align.
    if (top < 0 || rows.offset() == top) return;
    rows.setOffset(top);
    viewport()->update();
  }

  void Draw(gui::Surface& surface, Cell cell, const QRect& rect) {
    const auto saved = surface.Save();
    // Keeps a text that is too long out of the next cell.
    surface.IntersectClip(FromQt(rect));
    if (cell.row < headerRows) DrawHeaderFace(surface, FromQt(rect));
    grid().DrawCell(surface, cell, FromQt(rect));
  }

  void Clicked() {
    peer().Call([&] { Fire(grid().onClick); });
  }

  bool TrySelect(Cell cell) {
    bool done = false;
    peer().Call([&] {
      // SelectCell is asked only about cells that exist, so an override need not check the range.
      done = Holds(cell) && grid().SelectCell(cell);
      if (done) grid().Select(cell);
    });
    return done;
  }

  bool SelectUnder(const QMouseEvent& event) {
    const QModelIndex index = indexAt(event.position().toPoint());
    // Also true for a cell that was selected before, so clicking it again fires onClick again.
    return index.isValid() && TrySelect({index.column(), index.row() + headerRows});
  }

  std::optional<Cell> TargetOf(int key) const {
    // One row less than fits, so that a row stays in sight as a landmark: 110 pixels with rows of
    // 18 hold 6, and a page is 5. It is at least 1, so the key moves even in a very low grid.
    const int page = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize() - 1);
    // Never less than headerRows, as the clamp below needs its bounds in order. In a grid without
    // rows the target is a cell that Holds then refuses.
    const int last = std::max(0, shape->rowCount() - 1) + headerRows;
    Cell cell = selected;
    switch (key) {
      case Qt::Key_Left: --cell.column; break;
      case Qt::Key_Right: ++cell.column; break;
      case Qt::Key_Up: --cell.row; break;
      case Qt::Key_Down: ++cell.row; break;
      case Qt::Key_PageUp: cell.row -= page; break;
      case Qt::Key_PageDown: cell.row += page; break;
      case Qt::Key_Home: return Cell{0, headerRows};
      case Qt::Key_End: return Cell{std::max(0, cell.column), last};
      default: return std::nullopt;
    }
    // With nothing selected, any arrow or page key starts at the first cell.
    if (selected == kNoCell) return Cell{0, headerRows};
    // Only the row is clamped. Left from column 0 gives column -1, which TrySelect refuses, so the
    // selection stays where it is.
    return Cell{cell.column, std::clamp(cell.row, headerRows, last)};
  }
};

CustomGrid::CustomGrid() {
  // Must come first: the other settings reach the toolkit through this view.
  peer().Make<View>();
  peer().preferred = kGridSize;
  peer().naturalGrowth = {true, true};
  SetRowHeight(kRowHeight);
}

CustomGrid::View& CustomGrid::view() const {
  return peer().As<View>();
}

int CustomGrid::columnCount() const {
  return view().shape->columnCount();
}

int CustomGrid::rowCount() const {
  return view().shape->rowCount() + view().headerRows;
}

bool CustomGrid::hasHeader() const {
  return view().headerRows > 0;
}

int CustomGrid::rowHeight() const {
  return view().verticalHeader()->defaultSectionSize();
}

int CustomGrid::ColumnWidth(int column) const {
  return view().columnWidth(column);
}

void CustomGrid::SetColumnWidth(int column, int width) {
  view().setColumnWidth(column, width);
}

Cell CustomGrid::selected() const {
  return view().selected;
}

void CustomGrid::Select(Cell cell) {
  // SelectCell is not asked here; its refusal binds the user, not the program.
  view().selected = view().Holds(cell) ? cell : kNoCell;
  SelectionChanged();
  ScrollTo(cell);
  // Repaints all that is visible, since the old selection has to lose its highlight as well.
  view().viewport()->update();
}

gui::Size CustomGrid::clientSize() const {
  return FromQt(view().viewport()->size());
}

gui::Rect CustomGrid::CellRect(Cell cell) const {
  QRect rect = view().ViewportRect(cell);
  // The toolkit has no row for the header. One row height above the viewport is where it stands,
  // because SetRowHeight gives the header the height of a row.
  if (cell.row < view().headerRows) rect.moveTop(-rowHeight());
  return FromQt(rect.translated(view().viewport()->pos()));
}

std::optional<Cell> CustomGrid::CellAt(gui::Point at) const {
  const QWidget& viewport = *view().viewport();
  const QModelIndex index = view().indexAt(ToQt(at) - viewport.pos());
  // Above the viewport, indexAt can still find a row that has scrolled under the header; the
  // second test turns such points away, so the header yields no cell.
  if (!index.isValid() || !viewport.geometry().contains(ToQt(at))) return std::nullopt;
  return Cell{index.column(), index.row() + view().headerRows};
}

void CustomGrid::ScrollTo(Cell cell) {
  if (!showing() || !view().Holds(cell)) return;
  view().doItemsLayout();  // the scroll bars may not know of the latest rows yet
  view().scrollTo(view().shape->index(cell.row - view().headerRows, cell.column));
}

void CustomGrid::SetShape(int columns, int rows, bool header) {
  View& grid = view();
  // Set before the rows are counted, as both the subtraction and Holds depend on it.
  grid.headerRows = header;
  grid.horizontalHeader()->setVisible(header);
  grid.shape->SetColumns(std::max(columns, 0));
  grid.shape->SetRows(std::max(rows - grid.headerRows, 0));
  if (grid.selected != kNoCell) {
    // With {2, 5} selected, shrinking to 2 columns and 4 rows gives {1, 3}. If only the header is
    // left, the row becomes 1, which does not exist, and none is selected. SelectionChanged is not
    // called for this.
    const Cell nearest{std::min(grid.selected.column, columns - 1),
                       std::max(std::min(grid.selected.row, rows - 1), grid.headerRows)};
    grid.selected = grid.Holds(nearest) ? nearest : kNoCell;
  }
  // When the counts stay the same the model signals nothing, yet the texts may be new, so cells
  // and header are repainted in any case.
  grid.viewport()->update();
  grid.horizontalHeader()->viewport()->update();
}

void CustomGrid::SetRowHeight(int height) {
  view().verticalHeader()->setDefaultSectionSize(height);
  view().horizontalHeader()->setFixedHeight(height);
}

void CustomGrid::SetColumnWidths(int width) {
  view().horizontalHeader()->setDefaultSectionSize(width);
}

void CustomGrid::SetStretching(bool stretching) {
  view().horizontalHeader()->setStretchLastSection(stretching);
}

StringGrid::StringGrid(std::initializer_list<Heading> headings) : rows_(1) {
  // The captions come first, because SetRowCount takes the number of columns from row 0.
  for (const Heading& heading : headings) rows_[0].push_back(heading.caption);
  SetRowCount(2);
  int column = 0;
  // Headings 100 and 60 wide ask for 184, which leaves room for the columns beside a vertical
  // scroll bar.
  int total = kRoomForScrollBar;
  for (const Heading& heading : headings) {
    SetColumnWidth(column++, heading.width);
    total += heading.width;
  }
  peer().preferred.setWidth(total);
  peer().minimum.setWidth(total);
  SetStretching(true);
  SetRow(1);
}

std::string StringGrid::cell(int column, int row) const {
  const bool held = row >= 0 && row < std::ssize(rows_) && column >= 0 && column < columnCount();
  return held ? rows_[row][column] : std::string();
}

void StringGrid::SetRowCount(int rows) {
  const int columns = static_cast<int>(rows_[0].size());
  rows_.resize(std::max(rows, 2));
  // Pads short rows with empty texts and cuts long ones, so that each row has a text for every
  // column.
  for (std::vector<std::string>& row : rows_) row.resize(columns);
  SetShape(columns, static_cast<int>(rows_.size()), true);
}

void StringGrid::SetRows(std::vector<std::vector<std::string>> rows) {
  // The captions are put back before the old rows go. Three rows given make four; none given
  // leaves only the captions, and SetRowCount adds the empty row.
  rows.insert(rows.begin(), rows_[0]);
  rows_ = std::move(rows);
  SetRowCount(static_cast<int>(rows_.size()));
}

void StringGrid::DrawCell(gui::Surface& surface, Cell at, const gui::Rect& rect) {
  constexpr int kHeaderIndent = 5;
  constexpr int kIndent = 2;
  constexpr int kPictureGap = 3;
  // An empty row stands for no entry, and so shows no selection.
  const auto hasText = [](const std::string& text) { return !text.empty(); };
  // Only the row is compared, so the whole row is highlighted whichever of its cells is selected.
  if (at.row == row() && std::ranges::any_of(rows_.at(at.row), hasText)) {
    surface.Fill(rect, kHighlight);
    surface.textColor = kHighlightText;
  }
  gui::Rect text = rect;
  text.left += at.row == 0 ? kHeaderIndent : kIndent;
  if (const auto picture = gui::Bitmap::Load(at.row > 0 && pictureOf ? pictureOf(at) : "")) {
    // Centred in the row: a picture 12 high in a row of 18 starts 3 pixels down. If it is 16 wide,
    // the text starts 21 pixels from the cell's left edge.
    surface.DrawBitmap(picture,
                       {text.left, rect.top + (rect.height() - picture.size().height) / 2});
    text.left += picture.size().width + kPictureGap;
  }
  using enum gui::TextFormat;
  surface.DrawText(text, CellText(at), {VerticalCenter, SingleLine, NoPrefix});
}

}  // namespace forms
