// The picture that shows while the program starts.
#pragma once

#include "platform/forms/form.h"

namespace halvorn {

// It closes itself after a while, or when it is clicked.
class TSplashScreen : public forms::Form {
 public:
  TSplashScreen();

 private:
  forms::Image picture_;
  forms::Timer timer_;
};

}  // namespace halvorn
