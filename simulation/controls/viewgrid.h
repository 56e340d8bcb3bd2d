// The grid that lists a node's children as large icons, small icons, a list or details.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/grids.h"
#include "simulation/controls/grid_node.h"
#include "simulation/controls/inplace_edit.h"

namespace halvorn {

enum TGridViews { gvLarge, gvSmall, gvList, gvDetails };

// onClick, onDoubleClick and onMouseDown are the grid's. A right click also selects. The grid keeps
// pointers to the nodes: call ShowNode again when one of them is freed.
class TMultiViewGrid : public forms::CustomGrid {
 public:
  TMultiViewGrid();

  void ShowNode(GridNode* node);
  TGridViews GridView() const { return view_; }
  void SetGridView(TGridViews view);
  void SetFileMask(std::string_view mask);
  GridNode* NodeAtCell(forms::Cell cell) const;
  GridNode* SelectedNode() const { return NodeAtCell(selected()); }
  GridNode* NodeAt(gui::Point at) const;
  // Renames the node of a running in-place edit to the editor's text, and hides the editor.
  void EndEdit();
  std::string CellText(forms::Cell cell) const override;

  // Whether a second click on a node starts renaming it.
  bool AllowEditing = false;
  forms::Event OnCaptionChanged;

 protected:
  virtual void UpdateLayout();
  void DrawCell(gui::Surface& surface, forms::Cell cell, const gui::Rect& rect) override;
  bool SelectCell(forms::Cell cell) const override;
  void MouseDown(const forms::MouseEvent& event) override;
  void Resized() override;

 private:
  bool MatchesMask(const GridNode& node) const;
  gui::Size CellSize() const;
  void Reshape();
  forms::Cell CellOf(const GridNode* node) const;
  bool CanStartEdit(forms::Cell cell) const;
  void StartEdit(forms::Cell cell);

  GridNode* shown_ = nullptr;
  std::vector<GridNode*> nodes_;
  std::string mask_;
  TGridViews view_ = gvList;
  gui::Size cellSize_;
  std::optional<forms::Cell> lastClicked_;
  TVeskInplaceEdit editor_;
};

}  // namespace halvorn
