// The program's 15-bit random generator. One seed always gives one sequence.
#pragma once

#include <cstdint>

namespace sys {

inline constexpr int kRandomMax = 0x7FFF;

// The low 32 bits of the seed become the whole state, so seeds taken from the time in seconds
// repeat only after 136 years.
void SeedRandom(int64_t seed);
// From 0 to kRandomMax.
int Random();

}  // namespace sys
