#include "simulation/controls/viewgrid.h"

#include <algorithm>
#include <cmath>

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

using namespace gui::system_color;
using forms::Cell;

constexpr gui::Size kLargeCell{96, 69};
constexpr int kLargeIcon = 32;
constexpr int kLargeCaptionTop = 37;
constexpr int kLargeCaptionWidth = 64;
constexpr int kLeastRowHeight = 18;
constexpr int kColumnSlack = 37;
constexpr int kSmallCaptionLeft = 21;
constexpr int kFieldLeft = 4;
constexpr int kHeaderTop = 1;
constexpr int kEditorLeft = 15;
constexpr Cell kNoCell{-1, -1};

// At the first dot; a text without one is all extension.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  const size_t dot = name.find('.');
  if (dot == name.npos) return {{}, name};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

bool MatchesPart(std::string_view mask, std::string_view part) {
  return mask == "*" || sys::AnsiUpper(mask) == sys::AnsiUpper(part);
}

// To the nearest whole number, and a half to the even one: 5 / 2 gives 2, 7 / 2 gives 4.
int RoundedQuotient(int a, int b) {
  const int quotient = a / b;
  const int twiceRest = 2 * (a % b);
  return quotient + (twiceRest > b || (twiceRest == b && quotient % 2 != 0) ? 1 : 0);
}

// Up to the last blank that fits; a word that is too wide by itself is cut.
std::string_view TakeLine(const gui::Surface& surface, std::string_view& text) {
  size_t fits = sys::CharacterLength(text);
  while (fits < text.size()) {
    const size_t longer = fits + sys::CharacterLength(text.substr(fits));
    if (surface.TextWidth(text.substr(0, longer)) > kLargeCaptionWidth) break;
    fits = longer;
  }
  const size_t blank = fits < text.size() ? text.rfind(' ', fits) : text.npos;
  const std::string_view line = text.substr(0, blank == text.npos || blank == 0 ? fits : blank);
  text = sys::Trim(text.substr(line.size()));
  return line;
}

void Highlight(gui::Surface& surface, const gui::Rect& rect) {
  surface.Fill(rect, kHighlight);
  surface.textColor = kHighlightText;
}

void DrawLarge(gui::Surface& surface, const GridNode& node, const gui::Rect& rect,
               bool highlighted) {
  surface.DrawBitmap(gui::Bitmap::Load(node.GetLargeBitmapName()),
                     {rect.left + (rect.width() - kLargeIcon) / 2, rect.top});
  const std::string name = node.GetName();
  const int height = surface.Metrics().height;
  const int width = surface.TextWidth(name);
  const gui::Size band = width <= kLargeCaptionWidth
                             ? gui::Size{width, height}
                             : gui::Size{kLargeCaptionWidth, 2 * height + 2};
  gui::Point at{rect.left + (rect.width() - band.width) / 2, rect.top + kLargeCaptionTop};
  if (highlighted) Highlight(surface, gui::Rect::At(at, band));
  for (std::string_view rest = name; !rest.empty() && at.y + height <= rect.bottom;
       at.y += height) {
    const std::string_view line = TakeLine(surface, rest);
    surface.TextOut({at.x + (band.width - surface.TextWidth(line)) / 2, at.y}, line);
  }
}

void DrawSmall(gui::Surface& surface, const GridNode& node, const gui::Rect& rect,
               bool highlighted) {
  surface.DrawBitmap(gui::Bitmap::Load(node.GetTreeBitmapName()), rect.topLeft());
  const std::string name = node.GetName();
  const gui::Point at{rect.left + kSmallCaptionLeft, rect.top};
  if (highlighted) {
    Highlight(surface, gui::Rect::At(at, {surface.TextWidth(name), surface.Metrics().height}));
  }
  surface.TextOut(at, name);
}

}  // namespace

TMultiViewGrid::TMultiViewGrid() {
  SetShape(1, 1, false);
}

void TMultiViewGrid::ShowNode(GridNode* node) {
  editor_.Cancel();
  const GridNode* chosen = node == shown_ ? SelectedNode() : nullptr;
  shown_ = node;
  nodes_.clear();
  lastClicked_.reset();
  for (int i = 0; node && i < node->GetChildCount(); ++i) {
    GridNode* child = node->GetChild(i);
    if (child->ShowInList() && MatchesMask(*child)) nodes_.push_back(child);
  }
  UpdateLayout();
  Select(CellOf(chosen));
  if (!chosen) ScrollTo({0, hasHeader() ? 1 : 0});
  SetEnabled(!nodes_.empty());
}

bool TMultiViewGrid::MatchesMask(const GridNode& node) const {
  if (mask_.empty() || !node.IsFile()) return true;
  const std::string name = node.GetName();
  const auto [stem, extension] = SplitName(name);
  const auto [stemMask, extensionMask] = SplitName(mask_);
  return MatchesPart(stemMask, stem) && MatchesPart(extensionMask, extension);
}

void TMultiViewGrid::SetGridView(TGridViews view) {
  if (view == view_) return;
  editor_.Cancel();
  const GridNode* chosen = SelectedNode();
  view_ = view;
  UpdateLayout();
  Select(CellOf(chosen));
}

void TMultiViewGrid::SetFileMask(std::string_view mask) {
  if (mask == mask_) return;
  mask_ = mask;
  ShowNode(shown_);
}

void TMultiViewGrid::UpdateLayout() {
  const gui::Size before = std::exchange(cellSize_, CellSize());
  SetRowHeight(cellSize_.height);
  // Columns that the user has sized stay so while the same things are shown.
  if (cellSize_ != before || view_ != gvDetails) SetColumnWidths(cellSize_.width);
  Reshape();
}

gui::Size TMultiViewGrid::CellSize() const {
  if (view_ == gvLarge) return kLargeCell;
  const gui::Surface measure = gui::Surface::InMemory();
  int widest = 0;
  for (const GridNode* node : nodes_) widest = std::max(widest, measure.TextWidth(node->GetName()));
  for (int i = 0; shown_ && view_ == gvDetails && i < shown_->GetColumnCount(); ++i) {
    widest = std::max(widest, measure.TextWidth(shown_->GetColumnCaption(i)));
  }
  return {widest + kColumnSlack, std::max(measure.Metrics().height + 2, kLeastRowHeight)};
}

void TMultiViewGrid::Reshape() {
  if (!shown_) return SetShape(1, 1, false);
  const int count = static_cast<int>(nodes_.size());
  const auto fitting = [&](int room, int each) {
    return std::max(1, std::min(room / each, count));
  };
  if (view_ == gvDetails) {
    SetShape(std::max(1, shown_->GetColumnCount()), std::max(count + 1, 2), true);
  } else if (view_ == gvList) {
    const int rows = fitting(clientSize().height, cellSize_.height + 2);
    SetShape(RoundedQuotient(count, rows) + 1, rows, false);
  } else {
    const int columns = fitting(clientSize().width, cellSize_.width);
    SetShape(columns, (view_ == gvLarge ? count / columns : RoundedQuotient(count, columns)) + 1,
             false);
  }
}

void TMultiViewGrid::Resized() {
  if (view_ == gvDetails) return;
  const GridNode* chosen = SelectedNode();
  Reshape();
  if (SelectedNode() != chosen) Select(CellOf(chosen));
}

GridNode* TMultiViewGrid::NodeAtCell(Cell cell) const {
  if (cell.column < 0 || cell.row < 0) return nullptr;
  int index = cell.column + cell.row * columnCount();
  if (view_ == gvList) index = cell.row + cell.column * rowCount();
  if (view_ == gvDetails) index = cell.row - 1;
  return index >= 0 && index < std::ssize(nodes_) ? nodes_[index] : nullptr;
}

Cell TMultiViewGrid::CellOf(const GridNode* node) const {
  const int index = static_cast<int>(std::ranges::find(nodes_, node) - nodes_.begin());
  if (index == std::ssize(nodes_)) return kNoCell;
  if (view_ == gvDetails) return {0, index + 1};
  if (view_ == gvList) return {index / rowCount(), index % rowCount()};
  return {index % columnCount(), index / columnCount()};
}

GridNode* TMultiViewGrid::NodeAt(gui::Point at) const {
  return NodeAtCell(CellAt(at).value_or(kNoCell));
}

bool TMultiViewGrid::SelectCell(Cell cell) const {
  return NodeAtCell(cell) && (view_ != gvDetails || cell.column == 0);
}

std::string TMultiViewGrid::CellText(Cell cell) const {
  if (hasHeader() && cell.row == 0) return shown_->GetColumnCaption(cell.column);
  const GridNode* node = NodeAtCell(cell);
  if (!node) return {};
  return SelectCell(cell) ? node->GetName()
                          : node->GetFieldText(shown_->GetColumnField(cell.column));
}

void TMultiViewGrid::DrawCell(gui::Surface& surface, Cell cell, const gui::Rect& rect) {
  if (SelectCell(cell)) {
    const auto draw = view_ == gvLarge ? DrawLarge : DrawSmall;
    return draw(surface, *NodeAtCell(cell), rect, cell == selected() && focused());
  }
  surface.TextOut({rect.left + kFieldLeft, rect.top + (cell.row == 0 ? kHeaderTop : 0)},
                  CellText(cell));
}

void TMultiViewGrid::MouseDown(const forms::MouseEvent& event) {
  if (event.button != forms::MouseButton::Left || event.doubleClick) return;
  const std::optional<Cell> cell = CellAt(event.at);
  if (std::exchange(lastClicked_, cell) == cell && cell && CanStartEdit(*cell)) StartEdit(*cell);
}

bool TMultiViewGrid::CanStartEdit(Cell cell) const {
  return AllowEditing && SelectCell(cell) && NodeAtCell(cell)->CanRename();
}

// Whatever changes the list of nodes cancels the edit.
void TMultiViewGrid::StartEdit(Cell cell) {
  gui::Rect rect = CellRect(cell);
  rect.left += kEditorLeft;
  GridNode* node = NodeAtCell(cell);
  editor_.StartEdit(*this, rect, node->GetName(), [this, node](const std::string& name) {
    const forms::Ref<TMultiViewGrid> self = this;
    lastClicked_.reset();
    Invalidate();
    node->SetName(name);
    if (self) forms::Fire(OnCaptionChanged);
  });
}

void TMultiViewGrid::EndEdit() {
  editor_.Commit();
}

}  // namespace halvorn
