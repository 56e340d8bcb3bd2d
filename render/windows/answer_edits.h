// The edits that take typed answers, on a text's blanks or a free-form area's fields.
#pragma once

#include "render/windows/item_response_state.h"

namespace krv {

// After each layout: names the locations' items, sizes their boxes and makes the edits that are not
// yet there, hidden. The content extent grows to hold them.
Status CreateAnswerEdits(ItemResponseState& state, const ItemEntry& item);

}  // namespace krv
