// A linear congruential generator with 32 bits of state that yields its high 15 bits.
#include "platform/system/random.h"

namespace sys {
namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

uint32_t state = 1;

}  // namespace

void SeedRandom(int64_t seed) {
  state = static_cast<uint32_t>(seed);
}

int Random() {
  state = state * kMultiplier + kIncrement;
  return static_cast<int>(state >> 16) & kRandomMax;
}

}  // namespace sys
