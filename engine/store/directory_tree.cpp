#include "engine/store/directory_tree.h"

#include <algorithm>

namespace krv {
namespace {

// No sound tree is this deep, so the limit also ends the descent into one that loops.
constexpr size_t kMostLevels = 9;

// A node on the way to a name, and the place in it where the name is or would go.
struct Step {
  StoreOffset offset;
  std::shared_ptr<const DirectoryNode> node;
  size_t index;
};

struct Path {
  std::vector<Step> steps;  // from the root down
  bool found = false;
};

Result<Path> Descend(StoreFile& file, StoreOffset offset, std::string_view name) {
  Path path;
  while (offset != 0 && !path.found) {
    if (path.steps.size() == kMostLevels) return Fail(StoreError::Corrupt);
    const auto node = TRY(file.ReadDirectoryNode(offset));
    const auto place = std::ranges::lower_bound(node->entries, name, {}, &DirectoryEntry::name);
    const size_t index = place - node->entries.begin();
    path.found = place != node->entries.end() && place->name == name;
    path.steps.push_back({offset, node, index});
    offset = node->children[index];
  }
  return path;
}

void InsertIntoNode(DirectoryNode& node, size_t index, DirectoryEntry entry,
                    StoreOffset rightChild) {
  node.entries.insert(node.entries.begin() + index, std::move(entry));
  node.children.insert(node.children.begin() + index + 1, rightChild);
}

struct Split {
  DirectoryEntry median;
  DirectoryNode right;
};

// Leaves the lower half in a node that has one entry too many.
Split SplitNode(DirectoryNode& node) {
  constexpr size_t kHalf = kEntriesPerNode / 2;
  Split split{node.entries[kHalf],
              {{node.entries.begin() + kHalf + 1, node.entries.end()},
               {node.children.begin() + kHalf + 1, node.children.end()}}};
  node.entries.resize(kHalf);
  node.children.resize(kHalf + 1);
  return split;
}

// Names must keep ascending, so no damaged tree can have a node visited twice.
Status CollectEntries(StoreFile& file, StoreOffset offset, size_t level,
                      std::vector<DirectoryEntry>& entries) {
  if (offset == 0) return {};
  if (level == kMostLevels) return Fail(StoreError::Corrupt);
  const auto node = TRY(file.ReadDirectoryNode(offset));
  for (size_t i = 0; i < node->entries.size(); ++i) {
    TRY(CollectEntries(file, node->children[i], level + 1, entries));
    const DirectoryEntry& entry = node->entries[i];
    if (!entries.empty() && entry.name <= entries.back().name) return Fail(StoreError::Corrupt);
    entries.push_back(entry);
  }
  return CollectEntries(file, node->children.back(), level + 1, entries);
}

}  // namespace

Result<std::optional<DirectoryEntry>> FindEntry(StoreFile& file, StoreOffset root,
                                                std::string_view name) {
  const Path path = TRY(Descend(file, root, name));
  if (!path.found) return std::nullopt;
  return path.steps.back().node->entries[path.steps.back().index];
}

Result<std::vector<DirectoryEntry>> MatchEntries(StoreFile& file, StoreOffset root,
                                                 std::string_view pattern) {
  std::vector<DirectoryEntry> entries;
  if (pattern.find_first_of("*?") == std::string_view::npos) {
    if (const auto entry = TRY(FindEntry(file, root, pattern))) entries.push_back(*entry);
    return entries;
  }
  TRY(CollectEntries(file, root, 0, entries));
  std::erase_if(entries, [&](const auto& entry) { return !MatchWildcard(pattern, entry.name); });
  return entries;
}

Result<StoreOffset> InsertEntry(StoreFile& file, StoreOffset root, DirectoryEntry entry) {
  Path path = TRY(Descend(file, root, entry.name));
  if (path.found) return Fail(StoreError::AlreadyPresent);

  // Nodes that exist are rewritten only after all new ones are appended: a disk that fills up on
  // the way then leaves the tree as it was.
  std::vector<std::pair<StoreOffset, DirectoryNode>> rewrites;
  StoreOffset rightChild = 0;
  for (; !path.steps.empty(); path.steps.pop_back()) {
    const Step& step = path.steps.back();
    DirectoryNode& node = rewrites.emplace_back(step.offset, *step.node).second;
    InsertIntoNode(node, step.index, entry, rightChild);
    if (node.entries.size() <= kEntriesPerNode) break;
    Split split = SplitNode(node);
    entry = std::move(split.median);
    rightChild = TRY(file.AppendDirectoryNode(std::move(split.right)));
  }
  if (path.steps.empty()) root = TRY(file.AppendDirectoryNode({{entry}, {root, rightChild}}));
  for (auto& [offset, node] : rewrites) TRY(file.WriteDirectoryNode(offset, std::move(node)));
  return root;
}

Status UpdateEntry(StoreFile& file, StoreOffset root, const DirectoryEntry& entry) {
  const Path path = TRY(Descend(file, root, entry.name));
  if (!path.found) return Fail(StoreError::Corrupt);
  const Step& step = path.steps.back();
  DirectoryNode node = *step.node;
  node.entries[step.index] = entry;
  return file.WriteDirectoryNode(step.offset, std::move(node));
}

}  // namespace krv
