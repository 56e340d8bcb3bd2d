// The named fields about the candidate that the launcher hands to the driver.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/common/failure.h"

namespace krv {

struct CandidateField {
  std::string name;
  std::string value;  // every line end is one CR
};

class CandidateData {
 public:
  void AddCandidateField(std::string_view name, std::string_view value);
  // In any case; of several, the one added last. Null when there is none.
  const CandidateField* FindCandidateField(std::string_view name) const;
  // The one added last comes first.
  const std::deque<CandidateField>& fields() const { return fields_; }

 private:
  std::deque<CandidateField> fields_;
};

// Fails fatally.
Result<CandidateData> ReadCandidateData(std::string_view path);

}  // namespace krv
