// The program's 15-bit random generator. One seed always gives one sequence.
#pragma once

#include <cstdint>

namespace sys {

inline constexpr int kRandomMax = 0x7FFF;

// Only the low 16 bits of the seed count.
void SeedRandom(int64_t seed);
// From 0 to kRandomMax.
int Random();

}  // namespace sys
