// What commands and outside programs alike may do to the items.
#pragma once

#include <optional>
#include <string_view>

#include "driver/shell/driver.h"

namespace krv {

// As the item dialog's buttons; nothing happens without the dialog.
void PostNextItem(const Driver& driver);
void PostPreviousItem(const Driver& driver);  // when going back is allowed
void PostItemReview(const Driver& driver);

// No text removes the response.
void SetItemResponseText(ItemEntry& item, std::optional<std::string_view> text);
// Logs a changed item, unless leaving the item on the screen is going to. Fails fatally.
Status LogChangedItem(Driver& driver, const ItemEntry& item);

}  // namespace krv
