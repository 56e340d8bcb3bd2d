// A dialog of tabbed pages, which edits a clone of a node and copies it back on OK or Apply.
#pragma once

#include <memory>

#include "simulation/console/pages/base_page.h"

namespace halvorn {

class Sheet : public TWin95Form {
 public:
  struct Tab {
    Text caption;
    std::function<std::unique_ptr<TBasePageForm>()> create;
  };

  // Makes it ready for ShowModal, on its first tab. The clone takes `parent` for its own, so that
  // pages find what is above the node.
  void Setup(std::string_view caption, std::vector<Tab> tabs, TConsoleNode& node,
             TConsoleNode* parent);

 protected:
  enum class TabChange { Unchecked, Validated };

  // The page size is the least; it keeps the sheet from changing its size with the tab.
  Sheet(gui::Size pageSize, TabChange tabChange);

 private:
  void OpenPage();
  bool Apply();

  NodeRef Node;
  std::unique_ptr<TConsoleNode> Clone;
  std::vector<Tab> tabs_;

  forms::TabSet tabSet_;
  forms::Panel client_;
  forms::Button ok_{"OK"};
  std::unique_ptr<TBasePageForm> Page;
};

// The tab of a page whose constructor takes these arguments, which must outlive the tab.
template <class Page, class... Arguments>
Sheet::Tab TabOf(Text caption, Arguments&... arguments) {
  return {caption, [&arguments...] { return std::make_unique<Page>(arguments...); }};
}

}  // namespace halvorn
