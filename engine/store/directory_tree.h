// The B-trees of names in a store: one of directories, and one of objects for each directory. A
// tree is known by the offset of its root node, which is 0 while it is empty.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/store/store_file.h"

namespace krv {

Result<std::optional<DirectoryEntry>> FindEntry(StoreFile& file, StoreOffset root,
                                                std::string_view name);
// Those that match the wildcards, in ascending order.
Result<std::vector<DirectoryEntry>> MatchEntries(StoreFile& file, StoreOffset root,
                                                 std::string_view pattern);

// Gives the root, which the caller must store: a tree that grows gets a new one. Fails with
// AlreadyPresent for a name that is there.
Result<StoreOffset> InsertEntry(StoreFile& file, StoreOffset root, DirectoryEntry entry);
// Replaces the entry of the same name.
Status UpdateEntry(StoreFile& file, StoreOffset root, const DirectoryEntry& entry);

}  // namespace krv
