/*
 * Drives a wizard through its steps and collects the answers common to the wizards. Derived
 * classes add steps, whose pages and conditions are kept in two parallel lists. Next and Back move
 * through Turn, which passes over steps that are not needed, and rules update the buttons as
 * answers change. RunWizard calls Prepare before the first page and Finish only after the dialog
 * has ended with OK.
 */
#include "simulation/console/wizards/wizard_form.h"

#include "simulation/console/dialogs/user_pickers.h"

namespace halvorn {
namespace {

using namespace forms;

constexpr int kGap = 12;

// A condition that was left out counts as true, so a step states only what restricts it.
bool Holds(const Condition& condition) {
  return !condition || condition();
}

}  // namespace

WizardForm::WizardForm(std::string_view caption, FileDialogs& files)
    : TWin95Form(caption), files_(files) {
  SetContent(Row(Own<Panel>(Bevel::Lowered).With(Picture("Wizard")), pages_).Spacing(kGap), Rule(),
             Buttons(back_, next_, finish_, Space(4), NewButton("Cancel", ModalResult::Cancel)));
  next_.SetDefault(true);
  back_.onClick = [this] { Turn(-1); };
  next_.onClick = [this] {
    // The step stays open when its check fails. This check runs only at the click, unlike the one
    // that enables the button.
    if (Holds(steps_[pages_.index()].accepted)) Turn(+1);
  };
  AddRule([this] { UpdateButtons(); });
  // The conditions of the steps read these fields, so typing in them must run the rules again.
  for (Edit* edit : {&nodeName_, &path_, &userName_}) Watch(*edit);
}

void WizardForm::RunWizard(TConsoleNode& node) {
  Node = &node;
  Prepare();
  GoTo(0);
  if (ShowModal() == ModalResult::Ok) Finish();
}

void WizardForm::AddStep(Item content, Step step) {
  pages_.AddPage(std::move(content));
  // Must grow together with the pages, as one index serves both.
  steps_.push_back(std::move(step));
}

void WizardForm::AddNameStep(std::string_view introduction, std::string_view label) {
  AddStep(Column(Paragraph(introduction, kTextWidth), Space(kGap), label, nodeName_),
          {.complete = Filled(nodeName_)});
}

void WizardForm::AddPathSteps(std::string_view label, Item options) {
  AddStep(Column(Paragraph(label, kTextWidth),
                 Row(path_, NewButton("B&rowse...", [this] { BrowseForPath(); })), Space(kGap),
                 std::move(options)),
          {.complete = Filled(path_)});
  // Passed over unless the path has the network prefix.
  AddStep(Column(Paragraph("Enter the account that will be used to reach this network directory.",
                           kTextWidth),
                 Space(kGap),
                 Table(Row("&Username:", userName_,
                           NewButton("B&rowse...", [this] { BrowseForUser(*Node, userName_); })),
                       Row("&Password:", password_, Space(0)))),
          {.complete = Filled(userName_), .needed = [this] { return IsNetworkPath(); }});
}

void WizardForm::AddAccessStep(std::string_view question, Item ticks) {
  AddStep(Column(Paragraph(question, kTextWidth), Space(kGap), Indent(std::move(ticks))));
}

void WizardForm::TakeAnswers(TBaseGXRNode& node) const {
  node.SetName(nodeName_.text());
  node.ReadAccess = read_.checked();
  node.WriteAccess = write_.checked();
  if (IsNetworkPath()) {
    node.ConnectionType = kNetworkShare;
    node.NetworkShare = path_.text();
  } else {
    node.LocalPath = path_.text();
  }
  node.ConnectionUsername = userName_.text();
  node.ConnectionPassword = password_.text();
}

void WizardForm::CopyChosenFolder(TConsoleNode& node) const {
  if (chosenFolder_) CopyChildren(*chosenFolder_, node);
}

void WizardForm::BrowseForPath() {
  // Cancel keeps the earlier path and folder.
  if (files_.browse.ShowModal() != ModalResult::Ok) return;
  path_.SetText(files_.browse.SelectedPath());
  chosenFolder_ = files_.browse.SelectedNode();
}

void WizardForm::Turn(int direction) {
  // With a local path at step 1 and the credentials at step 2, Next goes from 1 to 3 and Back from
  // 3 to 1. The first and last steps must always be needed, or the search would leave the list and
  // throw.
  int index = pages_.index() + direction;
  while (!Holds(steps_.at(index).needed)) index += direction;
  GoTo(index);
}

void WizardForm::GoTo(int index) {
  pages_.SetIndex(index);
  // No control has changed, so the rules are run by hand to fit the buttons to the new page before
  // it takes the focus.
  ApplyRules();
  pages_.FocusPage();
}

void WizardForm::UpdateButtons() {
  const int index = pages_.index();
  // With four pages, index 3 is the last: Finish then takes the place of Next and becomes the
  // default button.
  const bool isLast = index + 1 == pages_.count();
  back_.SetEnabled(index > 0);
  next_.SetEnabled(Holds(steps_[index].complete));
  next_.SetVisible(!isLast);
  next_.SetDefault(!isLast);
  finish_.SetVisible(isLast);
  finish_.SetDefault(isLast);
}

}  // namespace halvorn
