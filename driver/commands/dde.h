// The driver's DDE service, through which an outside program delivers part of an item.
#pragma once

#include <string_view>

#include "engine/common/failure.h"

namespace krv {

struct Driver;

inline constexpr std::string_view kDdeService = "VorkelKRV";
inline constexpr std::string_view kDdeTopic = "System";

// The driver must stay where it is until the server is stopped. Fails fatally.
Status StartDdeServer(Driver& driver);
// Ends the client conversations too.
void StopDdeServer(Driver& driver);

// Whether a command is waiting for another program. Nothing may then leave the item.
bool IsDdeBusy(const Driver& driver);

}  // namespace krv
