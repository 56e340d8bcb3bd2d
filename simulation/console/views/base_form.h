// The base of forms that are embedded in other forms.
#pragma once

#include "platform/forms/form.h"

namespace halvorn {

class TBaseForm : public forms::Form {
 public:
  TBaseForm() : Form({}, forms::BorderStyle::None) { SetPadding(0); }
};

}  // namespace halvorn
