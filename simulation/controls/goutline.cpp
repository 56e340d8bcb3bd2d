#include "simulation/controls/goutline.h"

#include <algorithm>

namespace halvorn {
namespace {

constexpr int kTextGap = 5;

void Toggle(TGOutlineNode& node) {
  node.SetExpanded(!node.Expanded());
}

}  // namespace

TGOutLine::TGOutLine() {
  SetStretching(true);
  SyncItems();
}

TGOutLine::~TGOutLine() {
  editor_.Cancel();
  forms::Guarded([this] {
    forms::Fire(OnDestroy);
    forms::Fire(OnClear);
  });
}

void TGOutLine::Clear() {
  forms::Fire(OnClear);
  root_.Clear();
  if (!updating_) forms::Fire(OnChange);
}

void TGOutLine::SetUpdating(bool updating) {
  updating_ = updating;
  if (updating) return;
  SyncItems();
  forms::Fire(OnChange);
}

void TGOutLine::NodesChanged() {
  if (!updating_) SyncItems();
}

// The selection follows its node, or the collapsed ancestor that hides it. When the node is gone
// the row stays.
void TGOutLine::SyncItems() {
  const TGOutlineNode* shown = selectedNode_.lock().get();
  const TGOutlineNode* top = shown;
  for (; top && top->parent(); top = top->parent()) {
    if (!top->parent()->Expanded()) shown = top->parent();
  }
  SetShape(1, root_.GetVisibleCount(), false);
  if (top == &root_ && shown->GetRow() != row()) SetRow(shown->GetRow());
  SelectionChanged();
}

void TGOutLine::SelectionChanged() {
  TGOutlineNode* node = GetSelectedNode();
  selectedNode_ = node ? node->Watch() : std::weak_ptr<TGOutlineNode>();
}

int TGOutLine::RowAt(gui::Point at) const {
  return CellAt(at).value_or(forms::Cell{-1, -1}).row;
}

void TGOutLine::SetImageSize(int size) {
  if (size < 0) return;
  imageSize_ = size;
  SetRowHeight(std::max(rowHeight(), size));
  Invalidate();
}

std::string TGOutLine::CellText(forms::Cell cell) const {
  const TGOutlineNode* node = NodeAtRow(cell.row);
  return node ? node->Text() : std::string();
}

// Of its plus or minus sign, from the row's left edge.
int TGOutLine::Indent(const TGOutlineNode& node) const {
  return (node.GetLevel() - (ShowFirstLines ? 1 : 2)) * imageSize_;
}

void TGOutLine::DrawCell(gui::Surface& surface, forms::Cell cell, const gui::Rect& rect) {
  TGOutlineNode* node = NodeAtRow(cell.row);
  if (!node) return;
  DrawLines(surface, *node, rect);

  int x = rect.left + Indent(*node);
  const auto drawImage = [&](std::string_view name) {
    const gui::Bitmap image = gui::Bitmap::Load(name);
    surface.DrawBitmap(image, {x + (imageSize_ - image.size().width) / 2,
                               rect.top + (rect.height() - image.size().height) / 2});
    x += imageSize_;
  };
  drawImage(node->GetCount() == 0 ? "" : node->Expanded() ? "MINUSSIGN" : "PLUSSIGN");
  for (int i = 0; OnGetCheckResName && i < node->checkCount(); ++i) {
    drawImage(OnGetCheckResName(*node, i));
  }
  const bool isSelected = cell.row == row();
  if (OnGetResName) drawImage(OnGetResName(*node, isSelected));
  DrawNodeText(surface, *node, {x + kTextGap, rect.top, rect.right, rect.bottom},
               isSelected && (AllwaysHilight || focused()));
}

void TGOutLine::DrawLines(gui::Surface& surface, const TGOutlineNode& node,
                          const gui::Rect& rect) const {
  const int half = imageSize_ / 2;
  const int middle = rect.top + rect.height() / 2;
  for (const TGOutlineNode* at = &node; at->GetLevel() > (DrawFirstLines ? 0 : 1);
       at = at->parent()) {
    const int x = rect.left + Indent(*at) + half;
    if (!at->IsLastChild()) surface.Fill({x, rect.top, x + 1, rect.bottom}, gui::kGray);
    if (at != &node) continue;
    surface.Fill({x, rect.top, x + 1, middle}, gui::kGray);
    surface.Fill({x, middle, x + half, middle + 1}, gui::kGray);
  }
}

void TGOutLine::DrawNodeText(gui::Surface& surface, const TGOutlineNode& node, gui::Rect rect,
                             bool highlighted) const {
  if (highlighted) {
    surface.font = HiliFont;
    surface.textColor = HiliFontColor;
  }
  rect.right = rect.left + surface.TextWidth(node.Text()) + 1;
  // A little wider than the text, so that the focus rectangle does not cut into its letters.
  const gui::Rect band = rect.Grown(2, 0);
  if (highlighted) surface.Fill(band, *HiliColor);
  using enum gui::TextFormat;
  surface.DrawText(rect, node.Text(), {VerticalCenter, SingleLine, NoPrefix});
  if (highlighted && !node.Text().empty()) surface.FocusRect(band);
}

bool TGOutLine::KeyDown(const gui::KeyEvent& event) {
  TGOutlineNode* node = GetSelectedNode();
  if (!node || editor_.editing()) return false;
  if (event.key == gui::Key::Enter) {
    Toggle(*node);
    return false;  // a dialog's default button wants it too
  }
  if (event.key == gui::Key::Multiply && event.modifiers.Has(gui::Modifier::Control)) {
    root_.FullExpand();
  } else if (event.text == "*") {
    node->FullExpand();
  } else if (event.key == gui::Key::Left || event.text == "-") {
    node->SetExpanded(false);
  } else if (event.key == gui::Key::Right || event.text == "+") {
    if (node->GetCount() > 0) node->SetExpanded(true);
  } else {
    return false;
  }
  return true;
}

void TGOutLine::MouseDown(const forms::MouseEvent& event) {
  const int at = RowAt(event.at);
  TGOutlineNode* node = NodeAtRow(at);
  if (!node || event.button != forms::MouseButton::Left || event.doubleClick) return;
  const int x = event.at.x - CellRect({0, at}).left - Indent(*node);
  if (x < 0 || imageSize_ == 0) return;
  const int check = x / imageSize_ - 1;
  if (check >= 0) return node->SetCheckState(check, node->GetCheckState(check) + 1);
  if (node->GetCount() > 0) Toggle(*node);
}

void TGOutLine::DblClick() {
  if (TGOutlineNode* node = GetSelectedNode()) Toggle(*node);
  CustomGrid::DblClick();
}

void TGOutLine::BeginRename() {
  TGOutlineNode* node = GetSelectedNode();
  if (!node) return;
  const std::weak_ptr<TGOutlineNode> watched = node->Watch();
  bool valid = true;
  forms::Fire(OnTryRename, *node, valid);
  if (!valid || watched.expired()) return;

  ScrollTo(selected());
  gui::Rect rect = CellRect(selected());
  const int rowEnd = rect.right;
  rect.left += Indent(*node) + 2 * imageSize_ + kTextGap - 1;
  const int width = gui::Surface::InMemory().TextWidth("WWWW" + node->Text());
  rect.right = std::min(rect.left + width, rowEnd);
  editor_.StartEdit(*this, rect, node->Text(), [this, watched](const std::string& text) {
    if (TGOutlineNode* edited = watched.lock().get()) Rename(*edited, text);
  });
}

void TGOutLine::Rename(TGOutlineNode& node, const std::string& text) {
  const std::weak_ptr<TGOutlineNode> watched = node.Watch();
  const std::string before = node.Text();
  node.SetText(text);
  bool valid = true;
  forms::Fire(OnRenamed, node, valid);
  if (!valid && !watched.expired()) node.SetText(before);
}

}  // namespace halvorn
