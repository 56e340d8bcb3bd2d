// The tree list box.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/grids.h"
#include "simulation/controls/inplace_edit.h"
#include "simulation/controls/outline_node.h"
#include "simulation/controls/property.h"

namespace halvorn {

using TGOutlineRename = std::function<void(TGOutlineNode& node, bool& valid)>;
using TGOutlineResName = std::function<std::string(TGOutlineNode& node, bool hilighted)>;
using TGOutlineCheckResName = std::function<std::string(TGOutlineNode& node, int index)>;

// Its rows are the grid's: row() and SetRow() are the selection, which stays on its node while rows
// come and go above it. onClick, onDoubleClick and onMouseDown are the grid's too. Rows are 18 high
// and images 14 wide unless set.
class TGOutLine : public forms::CustomGrid {
 public:
  TGOutLine();
  ~TGOutLine() override;

  // The hidden top level.
  TGOutlineNode& root() { return root_; }
  void Clear();
  // Brackets a bulk change; its end fires OnChange.
  void SetUpdating(bool updating);
  void NodesChanged();

  TGOutlineNode* GetSelectedNode() const { return NodeAtRow(row()); }
  TGOutlineNode* NodeAtRow(int row) const { return root_.NodeAtRow(row); }
  // -1 where there is none.
  int RowAt(gui::Point at) const;
  void BeginRename();
  // The indentation step and the width of each image cell; a negative size is ignored, and the
  // rows grow to be at least as high.
  int ImageSize() const { return imageSize_; }
  void SetImageSize(int size);
  std::string CellText(forms::Cell cell) const override;

  Property<bool> AllwaysHilight{this, false};
  Property<bool> ShowFirstLines{this, false};
  Property<bool> DrawFirstLines{this, false};
  Property<gui::Color> HiliColor{this, gui::system_color::kHighlight};
  Property<gui::Color> HiliFontColor{this, gui::system_color::kHighlightText};
  Property<gui::Font> HiliFont{this, gui::DialogFont()};
  // For whoever fills the tree: also list what trees usually leave out.
  bool ShowAllNodes = false;

  forms::Event OnChange;
  forms::Event OnDestroy;
  forms::Event OnClear;
  TGOutlineRename OnTryRename;
  TGOutlineRename OnRenamed;
  TGOutlineResName OnGetResName;
  TGOutlineCheckResName OnGetCheckResName;

 protected:
  void DrawCell(gui::Surface& surface, forms::Cell cell, const gui::Rect& rect) override;
  bool KeyDown(const gui::KeyEvent& event) override;
  void MouseDown(const forms::MouseEvent& event) override;
  void SelectionChanged() override;
  void DblClick() override;

 private:
  void SyncItems();
  int Indent(const TGOutlineNode& node) const;
  void DrawLines(gui::Surface& surface, const TGOutlineNode& node, const gui::Rect& rect) const;
  void DrawNodeText(gui::Surface& surface, const TGOutlineNode& node, gui::Rect rect,
                    bool highlighted) const;
  void Rename(TGOutlineNode& node, const std::string& text);

  TGOutlineNode root_{[this] { NodesChanged(); }};
  std::weak_ptr<TGOutlineNode> selectedNode_;
  TGInplaceEdit editor_;
  int imageSize_ = 14;
  bool updating_ = false;
};

}  // namespace halvorn
