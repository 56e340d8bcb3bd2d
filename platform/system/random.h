// The program's 15-bit random generator. One seed always gives one sequence.
#pragma once

#include <cstdint>

namespace sys {

inline constexpr int kRandomMax = 0x7FFF;

// A linear congruential generator. The low 32 bits of the seed become the whole state; the top
// bit never reaches what it yields, so seeds taken from the time in seconds repeat after 68 years.
class RandomGenerator {
 public:
  constexpr explicit RandomGenerator(int64_t seed = 1) : state_(static_cast<uint32_t>(seed)) {}
  void Seed(int64_t seed) { state_ = static_cast<uint32_t>(seed); }
  // From 0 to kRandomMax.
  int Next();

 private:
  uint32_t state_;
};

// The program's shared generator, which forms and drawn items use.
void SeedRandom(int64_t seed);
// A seed from the system's random source, so that programs started in the same second draw apart.
int64_t FreshSeed();

// While one exists, FreshSeed gives `first`, then each seed `step` after the one before. For tests.
class FakeFreshSeed {
 public:
  explicit FakeFreshSeed(int64_t first, int64_t step = 1);
  FakeFreshSeed(const FakeFreshSeed&) = delete;
  FakeFreshSeed& operator=(const FakeFreshSeed&) = delete;
  ~FakeFreshSeed();

 private:
  friend int64_t FreshSeed();

  int64_t next_;
  int64_t step_;
  FakeFreshSeed* outer_;
};
// From 0 to kRandomMax.
int Random();

}  // namespace sys
