// The Custom Errors page.
#pragma once

#include "simulation/console/pages/base_page.h"

namespace halvorn {

class TFormID2007 : public TBasePageForm {
 public:
  TFormID2007();

 private:
  ParallelLists Errors() const;
  void EditError();

  forms::StringGrid grid_;
  forms::Button edit_{"&Edit Properties...", [this] { EditError(); }};
};

}  // namespace halvorn
