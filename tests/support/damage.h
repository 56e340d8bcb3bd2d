// Damaged copies of a good file, for readers that must refuse damage with a message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test {

struct DamagedCopy {
  std::string bytes;
  std::string what;  // the damage done, for a failure's message
};

// The same copies on every run of a seed. They take turns at four kinds of damage: a few bytes
// changed, to any value or to one of `marks`, the bytes that give the format its shape (two turns
// in five); the end cut off; bytes added at the end; and a piece of the file copied over another
// place or put into it.
std::vector<DamagedCopy> DamagedCopies(std::string_view sound, int count, uint32_t seed,
                                       std::string_view marks = {});

}  // namespace test
