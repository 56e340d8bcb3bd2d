// The item dialog's texts for the current item. What fails here fails fatally.
#pragma once

#include <string>

#include "engine/run/item_path.h"
#include "render/windows/item_response_state.h"

namespace krv {

// "Item 3 of 10", or the title of an item that takes no answer.
Result<std::string> FormatItemCaption(const ItemResponseState& state, const ReviewRange& range);

// Tells the candidate how to answer, or why the answer cannot be changed.
Status SetInstructionLine(const ItemResponseState& state, gui::Window dialog);

// For answer-key mode: the keys of the item and its parts, and what adaptive delivery knows.
Status ShowCorrectAnswer(const Run& run, gui::Window dialog);

}  // namespace krv
