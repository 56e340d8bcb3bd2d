// Collects the alerts and fatal errors of code that runs without a display.
#pragma once

#include <string>
#include <vector>

#include "engine/common/alert.h"

namespace test {

struct RecordedAlerts : krv::AlertPresenter {
  krv::AlertAnswer Present(const krv::AlertRequest& request) override {
    texts.push_back(request.text);
    return answer;
  }
  void EndWithError(const std::string& text) override { fatalText = text; }

  krv::AlertAnswer answer = krv::AlertAnswer::Ok;
  std::vector<std::string> texts;
  std::string fatalText;
};

}  // namespace test
