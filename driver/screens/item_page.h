// Puts the current item into the item dialog.
#pragma once

#include "engine/dialogs/button_row.h"
#include "engine/run/item_path.h"

namespace krv {

struct Driver;

// Builds the item's page with its texts, its earlier answer and the buttons that go with it. Its
// time starts when it is first painted. Fails fatally, and then leaves no page.
Status PresentItem(Driver& driver, const ReviewRange& reviewRange, ButtonRow& buttonRow);
// Shows the page and then runs the item's entry command. Fails fatally.
Status RunEntryCommand(Driver& driver);

void FreeItemPage(Driver& driver);

}  // namespace krv
