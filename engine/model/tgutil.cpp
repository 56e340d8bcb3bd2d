/*
 * Picks distinct indexes by drawing again on a collision, and after count / 4 collisions for one
 * pick takes the lowest free index; count must not exceed total.
 */
#include "engine/model/tgutil.h"

namespace krv {

std::vector<size_t> PickDistinctIndices(size_t count, size_t total) {
  const size_t collisionsBeforeSearch = count / 4;
  std::vector<bool> taken(total);
  size_t low = 0;  // every index below it is taken

  const auto searchUpward = [&] {
    size_t index = low;
    while (index < total - 1 && taken[index]) ++index;
    // Never moved past the last index, so that DrawBelow is not called with 0.
    if (index < total - 1) low = index + 1;
    return index;
  };
  const auto draw = [&] { return low + DrawBelow(total - low); };

  std::vector<size_t> picks;
  while (picks.size() < count) {
    size_t index = draw();
    for (size_t collisions = 1; taken[index]; ++collisions) {
      index = collisions == collisionsBeforeSearch ? searchUpward() : draw();
    }
    taken[index] = true;
    picks.push_back(index);
  }
  return picks;
}

}  // namespace krv
