// The frame that the wizards share: a picture, a notebook of steps and the buttons that turn it.
#pragma once

#include "simulation/console/dialogs/dialog.h"
#include "simulation/console/dialogs/file_dialogs.h"
#include "simulation/console/model/server_nodes.h"

namespace halvorn {

class WizardForm : public TWin95Form, protected Bindings {
 public:
  // What the wizard makes becomes a child of the node.
  void RunWizard(TConsoleNode& node);

 protected:
  static constexpr int kTextWidth = 320;

  struct Step {
    Condition complete;  // enables Next
    Condition accepted;  // asked at Next; tells the user what is wrong
    Condition needed;    // else the step is passed over
  };

  WizardForm(std::string_view caption, FileDialogs& files);

  // A condition that is left out holds.
  void AddStep(forms::Item content, Step step = {});
  void AddNameStep(std::string_view introduction, std::string_view label);
  // With the step for the credentials, which only a network path needs.
  void AddPathSteps(std::string_view label, forms::Item options = forms::Column());
  void AddAccessStep(std::string_view question, forms::Item ticks);

  virtual void Prepare() {}
  // Builds the node and puts it into the tree; nothing when there is none to take defaults from.
  virtual void Finish() = 0;

  // A node with the defaults, and over them what all wizards ask for.
  template <class Class>
  std::unique_ptr<Class> Build(const TConsoleNode& defaults) const {
    auto node = std::make_unique<Class>();
    node->Assign(defaults);
    TakeAnswers(*node);
    return node;
  }
  // Gives the node the content of the folder that was chosen with Browse, if one was.
  void CopyChosenFolder(TConsoleNode& node) const;

  TConsoleNode* Node = nullptr;
  forms::Edit path_;
  forms::CheckBox read_{"Allow &Read Access"};
  forms::CheckBox write_{"Allow &Write Access"};

 private:
  bool IsNetworkPath() const { return path_.text().starts_with(kNetworkPrefix); }
  void TakeAnswers(TBaseGXRNode& node) const;
  void BrowseForPath();
  void Turn(int direction);
  void GoTo(int index);
  void UpdateButtons();

  FileDialogs& files_;
  NodeRef chosenFolder_;
  std::vector<Step> steps_;

  forms::Notebook pages_;
  forms::Edit nodeName_;
  forms::Edit userName_;
  forms::PasswordEdit password_;
  forms::Button back_{"< &Back"};
  forms::Button next_{"Ne&xt >"};
  forms::Button finish_{"Finish", forms::ModalResult::Ok};
};

}  // namespace halvorn
