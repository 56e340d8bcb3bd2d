// Carries an answer between the item table and the windows that take it.
#pragma once

#include "engine/store/object_store.h"
#include "render/windows/item_response_state.h"

namespace krv {

// How the current item is answered, from the shared part of its object, after which that then
// stands. The caller shows a failure.
Status ReadResponseDefinition(ItemResponseState& state, ObjectHandle& object);

// Shows the current item's earlier answer in its boxes or edits. Fails fatally.
Status RestoreResponse(ItemResponseState& state);

// Takes the answer on the screen into the current item and its parts, and says in their flags
// whether it is complete. Fails fatally.
Status CollectResponse(ItemResponseState& state);

}  // namespace krv
