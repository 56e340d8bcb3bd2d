/*
 * Chooses an item name from an information table by ability, content category and chance. DrawItem
 * picks the category furthest behind its share and sends a TableWalk over the table for it; if
 * that finds nothing, the category is dropped and the next is tried. Both the table and the
 * categories are changed on the way: used names are blanked, and use counts and adjusted values
 * are overwritten.
 */
#include "engine/run/item_draw.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "engine/common/alert.h"
#include "engine/model/item_lookup.h"
#include "platform/system/random.h"

namespace krv {
namespace {

// A random number up to this accepts a name. A probability of 1 comes to 0, which accepts all.
int AcceptanceThreshold(float probability) {
  // The mask turns a product of kRandomMax + 1 into 0, which DrawUnusedCandidate reads as
  // accepting without a draw.
  return static_cast<int>(std::lround(std::trunc(probability * (sys::kRandomMax + 1.0))) &
                          sys::kRandomMax);
}

// Of the `open` categories, the one that is furthest behind its share.
int SelectAdaptiveItem(std::span<ContentCategory> categories, std::span<const int> open,
                       int delivered) {
  // Nothing delivered means no shares to compare, and the division below would be by zero.
  if (delivered == 0) return open[sys::Random() % open.size()];
  float largest = -1;
  std::vector<int> leaders;
  for (const int index : open) {
    ContentCategory& category = categories[index];
    // With 10 delivered, a target of 0.5 used 4 times gives 0.1 and a target of 0.3 used once
    // gives 0.2, so the second leads. Equal leaders are settled by a random draw.
    category.adjustedValue =
        category.targetProportion - static_cast<float>(category.useCount) / delivered;
    if (category.adjustedValue > largest) {
      largest = category.adjustedValue;
      leaders = {index};
    } else if (category.adjustedValue == largest && !leaders.empty()) {
      leaders.push_back(index);
    }
  }
  // Happens when no value is above -1, as for a target of 0 whose use count equals the number
  // delivered.
  if (leaders.empty()) return open.front();
  return leaders.size() == 1 ? leaders.front() : leaders[sys::Random() % leaders.size()];
}

// One walk over the table, for one category.
class TableWalk {
 public:
  TableWalk(const TestData& test, const DrawRequest& request, int category)
      : test_(test), request_(request), category_(category) {}

  // Empty when the table has nothing left.
  std::string Draw(InfoTable& table) {
    const int rowCount = static_cast<int>(table.rows.size());
    // Stops at the first row whose lower bound is not above the ability, or at the last row.
    // Bounds 1, 0, -1 and an ability of 0.3 give row 1.
    int start = 0;
    while (start + 1 < rowCount && table.rows[start].lowerBound > request_.ability) ++start;
    const int preferred =
        request_.preferredColumns > 0 ? request_.preferredColumns : table.columnCount;

    // Outwards: the start, the row after it, the row before it, and so on.
    for (int step = 1, row = start; step <= 2 * rowCount; row += step % 2 ? step : -step, ++step) {
      if (row < 0 || row >= rowCount) continue;
      const std::span<InfoTable::Entry> entries = table.rows[row].entries;
      for (const auto columns : {entries.first(preferred), entries.subspan(preferred)}) {
        if (InfoTable::Entry* entry = DrawUnusedCandidate(columns)) {
          // Blanking the entry keeps later walks from drawing this name from it again.
          return std::exchange(entry->item, {});
        }
      }
    }
    // The first eligible name met, hence from the nearest row that had one. Its entry is not
    // blanked here; IsEligible does that once the test contains the item.
    return firstSeen_;
  }

 private:
  // From a random column down to the first, and then up from there.
  InfoTable::Entry* DrawUnusedCandidate(std::span<InfoTable::Entry> entries) {
    if (entries.empty()) return nullptr;
    const size_t start = sys::Random() % entries.size();
    for (size_t step = 0; step < entries.size(); ++step) {
      // With 5 entries and start 2 the order is 2, 1, 0, 3, 4.
      InfoTable::Entry& entry = entries[step <= start ? start - step : step];
      if (!IsEligible(entry)) continue;
      if (firstSeen_.empty()) firstSeen_ = entry.item;
      if (threshold_ == 0 || sys::Random() <= threshold_) return &entry;
    }
    return nullptr;
  }

  bool IsEligible(InfoTable::Entry& entry) const {
    if (entry.item.empty() || (category_ != kNoCategory && entry.category != category_))
      return false;
    if (FindItemByName(test_, entry.item)) {
      entry.item.clear();
      return false;
    }
    // Checked last and without blanking, since the candidates belong to this request and a later
    // one may allow the name.
    return !request_.candidates || FindNamedNode(*request_.candidates, entry.item);
  }

  const TestData& test_;
  const DrawRequest& request_;
  int category_;
  // Initialized from request_, so it must stay declared after it.
  int threshold_ = AcceptanceThreshold(request_.acceptProbability);
  std::string firstSeen_;  // taken when no name wins its draw
};

}  // namespace

Result<DrawnItem> DrawItem(const TestData& test, InfoTable& table, const DrawRequest& request) {
  // TableWalk splits the rows at this column, and a span cannot be cut beyond its end.
  if (request.preferredColumns > table.columnCount) return FailFatally(Message::InternalError);
  std::vector<int> open(request.categories.size());
  std::iota(open.begin(), open.end(), 0);
  do {
    const int category = open.empty()
                             ? kNoCategory
                             : SelectAdaptiveItem(request.categories, open, request.delivered);
    std::string name = TableWalk(test, request, category).Draw(table);
    if (!name.empty()) return DrawnItem{std::move(name), category};
    // Makes the spent category look fully used, so that it ranks low in later draws as well;
    // erasing it from open only covers this one.
    if (category != kNoCategory) request.categories[category].useCount = request.delivered;
    std::erase(open, category);
  } while (!open.empty());
  return FailFatally(Message::InternalError);
}

const Member* FindNamedNode(const std::vector<Member>& candidates, std::string_view name) {
  const auto found = std::ranges::find(candidates, name, &Member::name);
  return found == candidates.end() ? nullptr : &*found;
}

}  // namespace krv
