#include "simulation/console/model/parallel_lists.h"

#include <algorithm>

#include "platform/system/ascii.h"

namespace halvorn {

Record ParallelLists::Get(int index) const {
  Record record;
  for (const StringList* list : lists_) {
    record.push_back(Has(index) && index < std::ssize(*list) ? (*list)[index] : std::string());
  }
  return record;
}

std::vector<Record> ParallelLists::records() const {
  std::vector<Record> all;
  for (int i = 0; i < count(); ++i) all.push_back(Get(i));
  return all;
}

int ParallelLists::Find(std::string_view key) const {
  for (int i = 0; i < count(); ++i) {
    if (sys::EqualsNoCase((*lists_.front())[i], key)) return i;
  }
  return -1;
}

void ParallelLists::Set(int index, const Record& record) {
  if (!Has(index)) return;
  Level();
  for (size_t i = 0; i < lists_.size(); ++i) (*lists_[i])[index] = record.at(i);
}

void ParallelLists::Erase(int index) {
  if (!Has(index)) return;
  Level();
  for (StringList* list : lists_) list->erase(list->begin() + index);
}

void ParallelLists::Exchange(int a, int b) {
  if (!Has(a) || !Has(b)) return;
  Level();
  for (StringList* list : lists_) std::swap((*list)[a], (*list)[b]);
}

void ParallelLists::Insert(int index, const Record& record) {
  Level();
  index = std::clamp(index, 0, count());
  for (size_t i = 0; i < lists_.size(); ++i) {
    lists_[i]->insert(lists_[i]->begin() + index, record.at(i));
  }
}

void ParallelLists::Replace(const std::vector<Record>& records) {
  for (StringList* list : lists_) list->clear();
  for (const Record& record : records) Append(record);
}

void ParallelLists::Level() {
  for (StringList* list : lists_) list->resize(count());
}

}  // namespace halvorn
