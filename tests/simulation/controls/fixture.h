// A user, and a window to put controls in.
#pragma once

#include <gmock/gmock.h>

#include "resources/simulation/simulation_resources.h"
#include "simulation/controls/w95frm.h"
#include "tests/support/forms/form_user.h"

namespace halvorn {

using gui::Key;
using gui::Point;

struct ControlTest : testing::Test {
  ControlTest() {
    // The members are constructed before this body runs, so the resources serve what happens after
    // the form's construction.
    sys::SetResources(sys::ResourceModule(SimulationResources()));
    form.SetPadding(0);
    // Left, top, right and bottom: a form of 500 by 350.
    form.SetBounds({100, 100, 600, 450});
  }

  test::FormUser user;
  TWin95Form form{"Console", forms::BorderStyle::Sizeable};
};

inline Point Middle(const gui::Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

}  // namespace halvorn
