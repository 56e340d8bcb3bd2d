// A set of named bits.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace sys {

// The enumerators of E are the bit masks: `Flags<Access> both{Access::Read, Access::Write};`.
template <class E>
class Flags {
 public:
  using Bits = std::underlying_type_t<E>;

  constexpr Flags() = default;
  constexpr Flags(E flag) : bits_(static_cast<Bits>(flag)) {}
  constexpr Flags(std::initializer_list<E> flags) {
    for (E flag : flags) Set(flag);
  }
  static constexpr Flags FromBits(Bits bits) { return static_cast<E>(bits); }

  constexpr Bits bits() const { return bits_; }
  // Whether any of the given flags is set.
  constexpr bool Has(Flags flags) const { return (bits_ & flags.bits_) != 0; }
  constexpr void Set(Flags flags, bool on = true) {
    bits_ = static_cast<Bits>(on ? bits_ | flags.bits_ : bits_ & ~flags.bits_);
  }
  constexpr void Clear(Flags flags) { Set(flags, false); }

  constexpr Flags operator|(Flags other) const {
    return FromBits(static_cast<Bits>(bits_ | other.bits_));
  }
  constexpr bool operator==(const Flags&) const = default;

 private:
  Bits bits_ = 0;
};

}  // namespace sys
