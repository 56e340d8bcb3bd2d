// Chooses the next item from an information table.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/model/member_list.h"
#include "engine/model/test_data.h"
#include "engine/scoring/tdadapt.h"

namespace krv {

inline constexpr int kNoCategory = -1;

struct DrawRequest {
  double ability = 0;
  int preferredColumns = 0;     // tried first in each row; 0 for all
  float acceptProbability = 0;  // 0 accepts the first name met
  int delivered = 0;            // against which the categories' use is measured
  std::span<ContentCategory> categories;
  const std::vector<Member>* candidates = nullptr;  // when only these may be drawn
};

struct DrawnItem {
  std::string name;
  int category = kNoCategory;
};

// One that the test has not used, from the row nearest to the ability that has one. Fails fatally.
Result<DrawnItem> DrawItem(const TestData& test, InfoTable& table, const DrawRequest& request);

const Member* FindNamedNode(const std::vector<Member>& candidates, std::string_view name);

}  // namespace krv
