// The exports of DORNWELL.DLL, which its callers load and bind by name.
#pragma once

#include <cstdint>

extern "C" {

// Removes an item from a drop-down menu of the top-level window of that class, in any program.
// Positions count from 0. Gives 0 when there is no such window, menu or item.
int DORNWELLITEM(const char* className, int16_t submenuPosition, int16_t itemPosition);

// Adds a virtual key to the table that all holders of the library share, and hooks the caller's
// keyboard unless some program's is hooked already. Gives the key; anything else means that the
// table is full.
uint16_t DISABLEKEY(uint16_t key);

// The hook: 1 swallows the key, 0 passes it on.
int KEYBOARDPROC(int16_t code, uint16_t key, int32_t keyData);

// Removes this program's hook, as unloading the library does. Gives 1.
int WEP(int16_t exitCode);
}
