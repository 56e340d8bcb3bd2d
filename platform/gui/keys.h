// Keys, by the codes that outside callers also use, and what is held down with them.
#pragma once

#include <cstdint>

#include "platform/system/flags.h"

namespace gui {

// A letter's code is that of its capital, a digit's that of its character.
enum class Key : uint16_t {
  None = 0,
  Backspace = 0x08,
  Tab = 0x09,
  Enter = 0x0D,
  Shift = 0x10,
  Control = 0x11,
  Alt = 0x12,
  Pause = 0x13,
  CapsLock = 0x14,
  Escape = 0x1B,
  Space = 0x20,
  PageUp = 0x21,
  PageDown = 0x22,
  End = 0x23,
  Home = 0x24,
  Left = 0x25,
  Up = 0x26,
  Right = 0x27,
  Down = 0x28,
  PrintScreen = 0x2C,
  Insert = 0x2D,
  Delete = 0x2E,
  Menu = 0x5D,
  Numpad0 = 0x60,
  Multiply = 0x6A,
  Add = 0x6B,
  Subtract = 0x6D,
  Decimal = 0x6E,
  Divide = 0x6F,
  F1 = 0x70,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

constexpr Key KeyOf(char capitalOrDigit) {
  return static_cast<Key>(capitalOrDigit);
}

enum class Modifier : uint8_t { Shift = 1 << 0, Control = 1 << 1, Alt = 1 << 2 };
using Modifiers = sys::Flags<Modifier>;

// Those that were down with the key or click that is being handled.
Modifiers HeldModifiers();

}  // namespace gui
