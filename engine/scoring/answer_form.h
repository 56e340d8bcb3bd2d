// What item scoring and the reachable range both need to know about an item's key.
#pragma once

#include <optional>

#include "engine/common/failure.h"
#include "engine/model/item_entry.h"

namespace krv {

enum class AnswerForm { SingleAnswer, SetOfLetters, TypedText };

// None for a type whose responses are never compared.
std::optional<AnswerForm> AnswerFormOf(ItemType type);

// Fails fatally for a type whose responses are never compared, and for a key that does not hold
// together: afterwards each group's options exist, as do the weights and the combination mode of
// weighted components.
Result<AnswerForm> CheckAnswerForm(const ItemEntry& item);

}  // namespace krv
