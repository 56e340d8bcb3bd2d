/*
 * Makes damaged copies of a file that come out the same for the same input and seed. DamagedCopies
 * starts each copy from the sound bytes and takes the kind of damage in turn from kTurns. One
 * random engine serves the whole call, so a copy depends on the draws made before it: a larger
 * count adds copies and leaves the earlier ones as they were, but a changed draw alters all that
 * follow.
 */
#include "tests/support/damage.h"

#include <random>

namespace test {
namespace {

enum class Kind { Change, Cut, Extend, Splice };
// Changed bytes reach the most fields, so they come twice as often.
constexpr Kind kTurns[] = {Kind::Change, Kind::Cut, Kind::Change, Kind::Extend, Kind::Splice};
// The length is given because the first byte is zero; without it the view would end there and be
// empty.
constexpr std::string_view kExtremes("\0\xFF\x7F\x80", 4);
// Small enough that the rest of the file keeps its shape.
constexpr size_t kMostChanges = 3;
constexpr size_t kMostBytesAdded = 64;
constexpr size_t kLongestPiece = 32;

class Damager {
 public:
  Damager(uint32_t seed, std::string_view marks) : random_(seed), marks_(marks) {}

  DamagedCopy Damage(std::string bytes, Kind kind) {
    // The damage below needs at least one byte to work on.
    if (bytes.empty()) return {"x", "a byte for an empty file"};
    switch (kind) {
      case Kind::Change: return Change(std::move(bytes));
      case Kind::Cut: {
        // Below stays under its bound, so at least one byte goes and the result may be empty.
        const size_t size = Below(bytes.size());
        bytes.resize(size);
        return {std::move(bytes), "cut to " + std::to_string(size)};
      }
      case Kind::Extend: {
        const size_t added = 1 + Below(kMostBytesAdded);
        for (size_t i = 0; i < added; ++i) bytes += AnyByte();
        return {std::move(bytes), std::to_string(added) + " bytes added"};
      }
      case Kind::Splice: return Splice(std::move(bytes));
    }
    return {};
  }

 private:
  // The standard fixes the output of mt19937 but not that of its distributions, so the plain
  // remainder keeps the copies equal on every library.
  size_t Below(size_t bound) { return bound == 0 ? 0 : random_() % bound; }
  char AnyByte() { return static_cast<char>(random_()); }

  char Replacement() {
    switch (Below(3)) {
      case 0: return kExtremes[Below(kExtremes.size())];
      case 1:
        // Without marks this third of the draws falls through to a random byte.
        if (!marks_.empty()) return marks_[Below(marks_.size())];
        [[fallthrough]];
      default: return AnyByte();
    }
  }

  DamagedCopy Change(std::string bytes) {
    std::string what = "changed at";
    for (size_t hits = 1 + Below(kMostChanges); hits > 0; --hits) {
      const size_t at = Below(bytes.size());
      bytes[at] = Replacement();
      what += " " + std::to_string(at);
    }
    return {std::move(bytes), what};
  }

  DamagedCopy Splice(std::string bytes) {
    const size_t from = Below(bytes.size());
    // The piece is never empty but may be shorter than drawn: from 8 in a file of 10 bytes, 5
    // asked for give 2.
    const std::string piece = bytes.substr(from, 1 + Below(kLongestPiece));
    const size_t to = Below(bytes.size());
    const bool insert = Below(2);
    if (insert) {
      bytes.insert(to, piece);
    } else {
      // Near the end this can lengthen the file: 5 bytes written at 9 of 10 replace one byte and
      // give 14.
      bytes.replace(to, piece.size(), piece);
    }
    return {std::move(bytes), std::to_string(piece.size()) + " bytes from " + std::to_string(from) +
                                  (insert ? " put in at " : " copied to ") + std::to_string(to)};
  }

  std::mt19937 random_;
  std::string_view marks_;
};

}  // namespace

std::vector<DamagedCopy> DamagedCopies(std::string_view sound, int count, uint32_t seed,
                                       std::string_view marks) {
  Damager damager(seed, marks);
  std::vector<DamagedCopy> copies;
  for (int i = 0; i < count; ++i) {
    copies.push_back(damager.Damage(std::string(sound), kTurns[i % std::size(kTurns)]));
  }
  return copies;
}

}  // namespace test
