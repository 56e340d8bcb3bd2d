// Says where controls go. Sizes, tab order and the labels' mnemonics follow from it:
//
//   SetContent(Group("Identification",
//                    Table(Row("De&scription:", description_),
//                          Row("&TCP Port:", Row(port_, sslLabel_, sslPort_), advanced_))),
//              Row(Column("&Operators:", operators_), Column(add_, remove_)),
//              Buttons(ok_, cancel_));
//
// A text stands for a label. A label's mnemonic gives the focus to the next control that takes it.
// Tab goes through the controls in the order in which they are named. Spare room goes to what grows
// (edits and combos across; lists, memos and grids both ways), else it is left at the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

struct Item {
  enum class Kind { Control, Row, Column, Table, Space, Spring };

  Item(Control& placed) : control(&placed) {}
  Item(std::shared_ptr<Control> made) : control(made.get()), owned(std::move(made)) {}
  Item(const char* label) : Item(std::string(label)) {}
  Item(std::string_view label) : Item(std::string(label)) {}
  Item(const std::string& label);
  Item(Kind of, std::vector<Item> parts) : kind(of), items(std::move(parts)) {}

  // The pixels between the items of a row, column or table.
  Item Spacing(int pixels) &&;
  // The pixels around them.
  Item Margin(int pixels) &&;

  Kind kind = Kind::Control;
  Ref<Control> control;
  std::shared_ptr<Control> owned;
  std::vector<Item> items;
  int spacing = 6;
  int margin = 0;
};

template <class... Items>
Item Row(Items&&... items) {
  return {Item::Kind::Row, std::vector<Item>{Item(std::forward<Items>(items))...}};
}
// Buttons that have a column to themselves get one width.
template <class... Items>
Item Column(Items&&... items) {
  return {Item::Kind::Column, std::vector<Item>{Item(std::forward<Items>(items))...}};
}
// Rows whose items line up in columns. The last item of a short row, and anything that is not a
// row, spans the remaining columns. Space(0) leaves a cell empty.
template <class... Rows>
Item Table(Rows&&... rows) {
  return {Item::Kind::Table, std::vector<Item>{Item(std::forward<Rows>(rows))...}};
}

Item Space(int pixels);
// Takes the spare room of its row or column.
Item Spring();
// An etched line across a column.
Item Rule();
// A label of several lines, broken to the width in pixels.
Item Paragraph(std::string_view text, int width = 340);
// A picture of the resource module.
Item Picture(std::string_view name);
// An etched frame with a caption, which may be empty.
Item GroupOf(std::string_view caption, Item content);

template <class... Items>
Item Group(std::string_view caption, Items&&... items) {
  return GroupOf(caption, Column(std::forward<Items>(items)...));
}
// A row at the right.
template <class... Items>
Item Buttons(Items&&... items) {
  return Row(Spring(), std::forward<Items>(items)...);
}
template <class... Items>
Item Centered(Items&&... items) {
  return Row(Spring(), std::forward<Items>(items)..., Spring());
}
// A column that starts under the text of a check box above it.
template <class... Items>
Item Indent(Items&&... items) {
  return Row(Space(18), Column(std::forward<Items>(items)...));
}
// Gives a control its width or least size where it is placed: `Row("Port:", Wide(50, port_))`.
Item Wide(int width, Control& control);
Item AtLeast(gui::Size size, Control& control);

// A control that holds others.
class Container : public Control {
 public:
  // Puts the items in a column, in place of what was there.
  template <class... Items>
  void SetContent(Items&&... items) {
    Arrange(Column(std::forward<Items>(items)...));
  }
  // The same inside another layout: `SetContent(details_.With("Name:", name_))`.
  template <class... Items>
  Item With(Items&&... items) {
    SetContent(std::forward<Items>(items)...);
    return *this;
  }

  struct Docked {
    Align align;
    Control& control;
  };
  // In place of a layout: each control in turn takes a side of the room that is left, as thick as
  // SetWidth or SetHeight says or as it needs; an Align::Client control, named last, takes the
  // rest.
  Item Dock(const std::vector<Docked>& controls);

  // The pixels between the frame and the content.
  void SetPadding(int pixels);
  // Inside the frame.
  gui::Size clientSize() const;

 protected:
  Container() = default;

 private:
  void Arrange(const Item& content);
  // Makes these its controls, in place of the earlier ones.
  void Hold(const std::vector<Control*>& placed);
};

}  // namespace forms
