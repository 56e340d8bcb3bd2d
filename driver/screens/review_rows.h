// Draws the rows of the review screen's list, and the symbols in them.
#pragma once

#include <string>
#include <string_view>

#include "engine/run/item_path.h"
#include "platform/gui/message.h"

namespace krv {

// As the review shows it: counted from the range's first. Empty for an item without a number.
std::string ReviewNumberText(const ItemEntry& item, const ReviewRange& range);

class ReviewRowPainter {
 public:
  // Fails fatally when a symbol or the reticle is missing.
  static Result<ReviewRowPainter> Load(const Run& run, const ReviewRange& range);

  int RowHeight(const gui::Surface& surface) const;
  // The row's data is an index in the range.
  void DrawReviewRow(const gui::DrawItemEvent& row) const;

  // Both give the width drawn.
  int DrawMarkedSymbol(gui::Surface& surface, gui::Point at) const;
  int DrawIncompleteSymbol(gui::Surface& surface, gui::Point at) const;

 private:
  ReviewRowPainter(const Run& run, const ReviewRange& range);

  // These give the width drawn too.
  int DrawReviewResponse(gui::Surface& surface, const ItemEntry& item, const gui::Rect& room) const;
  int DrawReticles(gui::Surface& surface, int count, const gui::Rect& room) const;
  int DrawFitted(gui::Surface& surface, std::string_view text, const gui::Rect& room) const;
  std::string ResponseText(const ItemEntry& item) const;
  std::string TitleText(const ItemEntry& item) const;

  const Run& run_;
  ReviewRange range_;
  std::string markedSymbol_;
  std::string incompleteSymbol_;
  std::string ellipsis_;
  std::string numberSuffix_;
  gui::Bitmap reticle_;
};

}  // namespace krv
