// Several string lists seen as one table, in which entry i of each makes record i.
#pragma once

#include <initializer_list>

#include "simulation/console/model/console_node.h"

namespace halvorn {

// One text from each list.
using Record = StringList;

// The lists stay their owner's. The first tells how many records there are. A file may hold lists
// of unequal length: what is missing reads as empty, and a change makes them equal.
class ParallelLists {
 public:
  ParallelLists(std::initializer_list<StringList*> lists) : lists_(lists) {}

  int count() const { return static_cast<int>(lists_.front()->size()); }
  bool Has(int index) const { return index >= 0 && index < count(); }
  Record Get(int index) const;
  std::vector<Record> records() const;
  // Of the first record whose first text equals the key, in any case; -1 when there is none.
  int Find(std::string_view key) const;

  // These ignore an index that is not there.
  void Set(int index, const Record& record);
  void Erase(int index);
  void Exchange(int a, int b);
  // An index past the end appends.
  void Insert(int index, const Record& record);
  void Append(const Record& record) { Insert(count(), record); }
  void Replace(const std::vector<Record>& records);

 private:
  void Level();

  std::vector<StringList*> lists_;
};

}  // namespace halvorn
