#include "render/display/run_display_data.h"

#include "engine/model/item_lookup.h"
#include "render/report/template_text.h"

namespace krv {

Result<std::string> RunDisplayData::ExpandText(std::string_view text, DisplayElementKind kind) {
  // Marked-up text is drawn in the OEM character set and does not wrap by itself.
  if (kind == Property::MarkedUpText) {
    return ExpandTemplateText(run_, text, TemplateLayout::Lines, FieldOutputMode::AsStored);
  }
  return ExpandTemplateText(run_, text, TemplateLayout::Raw, FieldOutputMode::Ansi);
}

Result<std::string> RunDisplayData::ExpandPath(std::string_view path) {
  constexpr size_t kPathSize = 256;
  return ExpandKeywords(run_, path, kPathSize);
}

std::optional<int> RunDisplayData::AnswerColumns(std::string_view itemName) const {
  const ItemEntry* item =
      itemName.empty() ? run_.CurrentItem() : FindItemByName(run_.test, itemName);
  if (!item) return {};
  return item->answerWidth.columns;
}

}  // namespace krv
