// A linear congruential generator with 32 bits of state that yields its high 15 bits.
#include "platform/system/random.h"

namespace sys {
namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

RandomGenerator shared;

}  // namespace

int RandomGenerator::Next() {
  state_ = state_ * kMultiplier + kIncrement;
  return static_cast<int>(state_ >> 16) & kRandomMax;
}

void SeedRandom(int64_t seed) {
  shared.Seed(seed);
}

int Random() {
  return shared.Next();
}

}  // namespace sys
