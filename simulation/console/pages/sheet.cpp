/*
 * Runs a tabbed dialog on a detached clone of a node. Setup makes the clone, OpenPage loads a page
 * from it, and leaving a tab saves that page into it before the next one is created. Apply copies
 * the clone to the real node, so Cancel drops whatever was not yet applied.
 */
#include "simulation/console/pages/sheet.h"

namespace halvorn {

using namespace forms;

Sheet::Sheet(gui::Size pageSize, TabChange tabChange) {
  SetContent(tabSet_.With(AtLeast(pageSize, client_)),
             Buttons(ok_, NewButton("Cancel", ModalResult::Cancel),
                     NewButton("&Apply", [this] { Apply(); }), UnavailableButton("Help")));
  ok_.SetDefault(true);
  ok_.onClick = [this] {
    if (Apply()) SetModalResult(ModalResult::Ok);
  };
  tabSet_.onChanging = [this, tabChange](int) {
    if (tabChange == TabChange::Validated && !Page->ValidatePage()) return false;
    Page->SavePage();
    return true;
  };
  tabSet_.onChange = [this] { OpenPage(); };
  onClose = [this] { Page.reset(); };
}

void Sheet::Setup(std::string_view caption, std::vector<Tab> tabs, TConsoleNode& node,
                  TConsoleNode* parent) {
  // The old page goes first, because it was loaded from the clone that is replaced below.
  Page.reset();
  Node = &node;
  Clone = CreateNode(node.TypeId());
  Clone->SetLive(false);
  Clone->Assign(node);
  Clone->BorrowParent(parent);

  SetCaption(caption);
  tabs_ = std::move(tabs);
  StringList captions;
  for (const Tab& tab : tabs_) captions.push_back(LoadString(tab.caption));
  tabSet_.SetTabs(std::move(captions));
  OpenPage();
}

void Sheet::OpenPage() {
  if (tabs_.empty()) throw SimError(LoadString(Text::UnknownPageSet));
  Page = tabs_.at(tabSet_.index()).create();
  if (!Page) throw SimError(LoadString(Text::CannotCreatePage));
  Page->LoadPage(*Clone);
  client_.SetContent(*Page);
  Page->Show();
}

bool Sheet::Apply() {
  if (!Page->ValidatePage()) return false;
  Page->SavePage();
  // The reference is empty if the node was destroyed meanwhile; there is then nothing to copy to.
  if (Node) Node->Assign(*Clone);
  return true;
}

}  // namespace halvorn
