// The About box.
#pragma once

#include "simulation/controls/w95frm.h"

namespace halvorn {

class TAboutBox : public TWin95Form {
 public:
  TAboutBox();
};

}  // namespace halvorn
