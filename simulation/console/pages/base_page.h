// The base of the property pages.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

// The width in pixels to which a page breaks its explanations.
inline constexpr int kPageTextWidth = 420;

// A page's constructor lays its controls out and binds them; the rest is done here.
class TBasePageForm : public forms::Form, protected Bindings {
 public:
  virtual void LoadPage(TConsoleNode& node) {
    Node = &node;
    LoadFields(node);
  }
  virtual void SavePage() { SaveFields(*Node); }
  // Tells the user what is wrong.
  virtual bool ValidatePage() { return true; }

 protected:
  explicit TBasePageForm(std::string_view caption = {}) : Form(caption, forms::BorderStyle::None) {}

  template <class Class>
  Class& NodeAs() const {
    return dynamic_cast<Class&>(*Node);
  }

  TConsoleNode* Node = nullptr;
};

}  // namespace halvorn
