// Containers: panels, group boxes, notebooks, tabs and the status bar.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/layout.h"

namespace forms {

// Etched is a lowered bevel around a raised one; Sunken is the edge of an edit.
enum class Bevel { None, Lowered, Raised, Etched, Sunken };
void DrawBevel(gui::Surface& surface, const gui::Rect& rect, Bevel bevel);

// Has no padding. It grows as its content does, and both ways while it has none.
class Panel : public Container {
 public:
  explicit Panel(Bevel bevel = Bevel::None);

  void SetColor(gui::Color color);
  int frameWidth() const;

 protected:
  void Paint(gui::Surface& surface) override;

 private:
  Bevel bevel_;
  gui::Color color_ = gui::system_color::kButtonFace;
};

class GroupBox : public Container {
 public:
  explicit GroupBox(std::string_view caption = {});

  std::string caption() const override;
  void SetCaption(std::string_view caption);
};

// Shows one of its pages, and is as large as the largest.
class Notebook : public Control {
 public:
  Notebook();

  // Each item is a page: `SetContent(pages_.With(Column(...), Column(...)))`.
  template <class... Pages>
  Item With(Pages&&... pages) {
    (AddPage(Item(std::forward<Pages>(pages))), ...);
    return *this;
  }
  void AddPage(Item content);
  int count() const;
  int index() const;
  void SetIndex(int index);
  // Gives the focus to the first control of the shown page that takes it.
  void FocusPage();
};

// A strip of tabs, in as many rows as they need, over a raised sheet that holds the content.
class TabSet : public Container {
 public:
  TabSet();

  const std::vector<std::string>& tabs() const { return tabs_; }
  // Selects the first.
  void SetTabs(std::vector<std::string> tabs);
  int index() const { return index_; }
  void SetIndex(int index);
  // As the user does: asks onChanging and tells onChange.
  void Choose(int index);
  gui::Rect TabRect(int index) const;
  // Ctrl+Tab and Ctrl+Shift+Tab, which turn its pages wherever the focus is in its form; false for
  // any other key.
  bool TurnPage(const gui::KeyEvent& event);

  std::function<bool(int newIndex)> onChanging;  // false keeps the tab
  Event onChange;

 protected:
  void Paint(gui::Surface& surface) override;
  bool KeyDown(const gui::KeyEvent& event) override;
  void MouseDown(const MouseEvent& event) override;
  void FocusChanged(bool focused) override;

 private:
  void Step(int step);
  int RowCount() const;
  int RowOf(int index) const;
  int NaturalRowWidth(int row) const;
  void PaintTab(gui::Surface& surface, int index) const;

  std::vector<std::string> tabs_;
  std::vector<int> widths_;
  int index_ = -1;
};

// The first panel takes the spare room.
class StatusBar : public PaintBox {
 public:
  explicit StatusBar(int panels = 1);

  const std::string& text(int panel) const { return texts_.at(panel); }
  void SetText(int panel, std::string_view text);

 protected:
  void Paint(gui::Surface& surface) override;

 private:
  std::vector<std::string> texts_;
};

}  // namespace forms
