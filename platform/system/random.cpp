// A linear congruential generator with 32 bits of state that yields its high 15 bits.
#include "platform/system/random.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace sys {
namespace {

constexpr uint32_t kMultiplier = 214013;
constexpr uint32_t kIncrement = 2531011;

RandomGenerator shared;
FakeFreshSeed* fakeFreshSeed = nullptr;

}  // namespace

int RandomGenerator::Next() {
  state_ = state_ * kMultiplier + kIncrement;
  return static_cast<int>(state_ >> 16) & kRandomMax;
}

void SeedRandom(int64_t seed) {
  shared.Seed(seed);
}

int64_t FreshSeed() {
  if (fakeFreshSeed) {
    return std::exchange(fakeFreshSeed->next_, fakeFreshSeed->next_ + fakeFreshSeed->step_);
  }
  uint32_t seed = 0;
  if (getrandom(&seed, sizeof seed, 0) == sizeof seed) return seed;
  // Without the source: the clock to the nanosecond, mixed with the process.
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return static_cast<uint32_t>(now ^ (now >> 32) ^ (int64_t{getpid()} << 16));
}

FakeFreshSeed::FakeFreshSeed(int64_t first, int64_t step)
    : next_(first), step_(step), outer_(std::exchange(fakeFreshSeed, this)) {}

FakeFreshSeed::~FakeFreshSeed() {
  fakeFreshSeed = outer_;
}

int Random() {
  return shared.Next();
}

}  // namespace sys
