// List boxes and drop-down lists. Events tell only of what the user does.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// The background is already filled and the text colour set, both as the selection asks.
struct DrawItem {
  gui::Surface& surface;
  gui::Rect rect;
  int index = 0;
  bool selected = false;
  bool inList = true;  // false for the face of a closed combo
};

// An index of -1 is no item. An index that is not there is ignored, or gives an empty text.
class ItemList : public Control {
 public:
  int count() const;
  std::string item(int index) const;
  std::vector<std::string> items() const;
  // Compares without regard to case.
  int IndexOf(std::string_view text) const;

  // Leaves none selected. The other changes keep the selected item, unless they remove it.
  void SetItems(const std::vector<std::string>& items);
  void Clear() { SetItems({}); }
  void Add(std::string_view text) { Insert(count(), text); }
  void Insert(int index, std::string_view text);
  void SetItem(int index, std::string_view text);
  void Delete(int index);

  virtual int index() const = 0;
  // An index that is not there selects none.
  virtual void SetIndex(int index) = 0;
  // Of the selected item.
  std::string text() const { return item(index()); }

  // Has the items drawn by the program, in rows of that height.
  void SetOwnerDraw(int itemHeight, std::function<void(const DrawItem&)> draw);

  Event onChange;  // of the selection

 protected:
  ItemList();

  struct State;
  std::shared_ptr<State> state_;
};

class ListBox : public ItemList {
 public:
  ListBox();

  int index() const override;
  void SetIndex(int index) override;

  Event onDoubleClick;  // on an item

 protected:
  // The keys start from the first item while none is chosen, and it shows the focus.
  void FocusChanged(bool focused) override;
};

// Starts on the first of its items.
class ComboBox : public ItemList {
 public:
  ComboBox(std::initializer_list<std::string_view> items = {});

  int index() const override;
  void SetIndex(int index) override;
};

}  // namespace forms
