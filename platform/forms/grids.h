// Grids of cells that scroll, with one selected cell. Events tell only of what the user does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

struct Cell {
  int column = 0;
  int row = 0;

  bool operator==(const Cell&) const = default;
};

// Holds no data: a descendant draws the cells. A header, when there is one, is row 0; it does not
// scroll, cannot be selected, and its edges size the columns.
class CustomGrid : public Control {
 public:
  int columnCount() const;
  int rowCount() const;
  bool hasHeader() const;
  int rowHeight() const;
  int ColumnWidth(int column) const;
  void SetColumnWidth(int column, int width);

  // {-1, -1} when none is selected.
  Cell selected() const;
  // Scrolls it into view. A cell that is not there selects none.
  void Select(Cell cell);
  int row() const { return selected().row; }
  void SetRow(int row) { Select({0, row}); }

  // Inside the border and the scroll bars.
  gui::Size clientSize() const;
  // In the control's coordinates, as are its mouse events.
  gui::Rect CellRect(Cell cell) const;
  std::optional<Cell> CellAt(gui::Point at) const;
  void ScrollTo(Cell cell);
  // What the cell says, for those who cannot see it.
  virtual std::string CellText(Cell) const { return {}; }

  Event onClick;        // a cell was clicked with the left button, or reached by a key
  Event onDoubleClick;  // on a cell that can be selected

 protected:
  CustomGrid();

  // The rows include the header. A selected cell that goes away gives way to the nearest one.
  void SetShape(int columns, int rows, bool header);
  void SetRowHeight(int height);
  // Of all columns.
  void SetColumnWidths(int width);
  // Makes the last column reach the right edge.
  void SetStretching(bool stretching);

  // The cell is already filled with the window's colour, or drawn as a raised header.
  virtual void DrawCell(gui::Surface& surface, Cell cell, const gui::Rect& rect) = 0;
  virtual bool SelectCell(Cell) const { return true; }
  virtual void SelectionChanged() {}  // by the user or by Select
  virtual void DblClick() { Fire(onDoubleClick); }

 private:
  class View;
  View& view() const;
};

// Texts under a header, selected by the row. It starts with one empty row, and that selected; a
// row without text shows no selection.
class StringGrid : public CustomGrid {
 public:
  struct Heading {
    std::string caption;
    int width = 100;
  };
  StringGrid(std::initializer_list<Heading> headings);

  // The header is row 0. Cells that are not there are empty and cannot be set.
  std::string cell(int column, int row) const;
  // With the header; at least 2.
  void SetRowCount(int rows);
  // All the rows under the header; with none, one empty row stays.
  void SetRows(std::vector<std::vector<std::string>> rows);
  // A picture of the resource module before a cell's text; an empty name is none.
  std::function<std::string(Cell)> pictureOf;

  std::string CellText(Cell at) const override { return cell(at.column, at.row); }

 protected:
  void DrawCell(gui::Surface& surface, Cell cell, const gui::Rect& rect) override;

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace forms
