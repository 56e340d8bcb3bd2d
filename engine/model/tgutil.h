// The random draws of form generation.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/system/random.h"

namespace krv {

// From 0 to count - 1.
inline size_t DrawBelow(size_t count) {
  return static_cast<size_t>(sys::Random()) % count;
}

// Swaps each element in turn with one drawn from all.
template <class T>
void Shuffle(std::span<T> elements) {
  for (T& element : elements) {
    T& other = elements[DrawBelow(elements.size())];
    if (&other != &element) std::swap(element, other);
  }
}

// `count` different indexes below `total`, in the order drawn. It goes on from the generator's
// last draw: the generation seeds it once, so that each call draws afresh.
std::vector<size_t> PickDistinctIndices(size_t count, size_t total);

}  // namespace krv
