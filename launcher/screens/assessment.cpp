// The main window of assessment mode, and the candidate's options.
#include "engine/dialogs/button_row.h"
#include "launcher/screens/main_dialog.h"
#include "launcher/screens/screens.h"
#include "launcher/screens/test_list.h"
#include "platform/gui/application.h"

namespace brelvak {
namespace {

// What a user of assessment mode changes of their own; all of it is kept in the user file.
struct OwnChoices {
  PersonName& name;
  bool& FeedbackOn;
  bool& PrintReport;
};

class OPTIONSDLG : public Dialog {
 public:
  OPTIONSDLG(const Launcher& launcher, OwnChoices own)
      : Dialog(launcher, "OptionsDlg", HelpTopic::Options), own_(own) {}

 private:
  static constexpr NameEdits kName{id::kOptionsFirst, id::kOptionsInitial, id::kOptionsLast};

  void OnInit() override {
    kName.SetUp(window_, own_.name);
    Check(id::kPrint, own_.PrintReport);
    OnChange(kName.first);
  }
  void OnChange(int) override { Item(id::kOk).Enable(kName.AreFilled(window_)); }
  void OnClick(int control) override {
    if (control == id::kOk) Save();
    Dialog::OnClick(control);
  }

  void Save() {
    const PersonName& name = own_.name = kName.Read(window_);
    own_.PrintReport = IsChecked(id::kPrint);
    SaveSettings(launcher_.userFile,
                 {{kUserInfo, "firstnam", name.first},
                  {kUserInfo, "lastname", name.last},
                  {kUserInfo, "Initial", name.initial},
                  {kProgramInfo, "PrintReport", BooleanText(own_.PrintReport)}});
  }

  OwnChoices own_;
};

class SELECTTESTDLG : public MainDialog {
 public:
  SELECTTESTDLG(const Launcher& launcher, Service service, OwnChoices own)
      : MainDialog(launcher, "SelectTestDlg", HelpTopic::MainWindow),
        service_(service),
        own_(own) {}

 private:
  void OnInit() override {
    const LauncherSettings& settings = launcher_.settings;
    krv::ButtonRow buttons = krv::ButtonRow::MeasureButtonRow(
        window_, {id::kOk, id::kExit, id::kScores, id::kOptions, id::kAbout, id::kHelp});
    buttons.Show(id::kScores, !settings.RemoveScoresButton);
    buttons.Show(id::kOptions, !settings.RemoveOptionsButton);
    buttons.LayoutButtonRow();
    if (!settings.ChangeFeedback) RemoveFeedbackBox();
    list_ = TestList(launcher_, Item(id::kTests));
  }

  void RemoveFeedbackBox() const {
    gui::Rect description = Item(id::kDescription).Bounds();
    description.bottom = Item(id::kFeedback).Bounds().bottom;
    Item(id::kDescription).Move(description);
    Item(id::kFeedback).Enable(false);
    Item(id::kFeedback).Hide();
  }

  bool Begin() override { return SelectUser(); }

  bool SelectUser() {
    if (launcher_.settings.MultiUser && !ShowUserList(launcher_, service_, window_)) return false;
    const gui::WaitCursor hourglass;
    service_.ReadUserChoices();
    Check(id::kFeedback, own_.FeedbackOn);
    list_.FillTestList();
    OnChange(id::kTests);
    Item(id::kTests).SetFocus();
    return true;
  }

  void OnChange(int control) override {
    if (control != id::kTests) return;
    list_.UpdateListButton(Item(id::kOk), Text::Start);
    if (const TestEntry* entry = list_.Selected())
      Item(id::kDescription).SetText(entry->description);
  }

  void OnDoubleClick() override { OnClick(id::kOk); }
  void OnDriverEnded() override { Item(id::kTests).SetFocus(); }

  void OnClick(int control) override {
    switch (control) {
      case id::kOk: return Start();
      case id::kScores: return ShowScores(launcher_, window_);
      case id::kOptions: OPTIONSDLG(launcher_, own_).RunModal(window_); return;
      case id::kFeedback:
        own_.FeedbackOn = IsChecked(id::kFeedback);
        WriteProfileBoolean(launcher_.userFile, "FeedbackOn", own_.FeedbackOn);
        return;
      case id::kExit:
        if (launcher_.settings.MultiUser && SwitchUser()) return;
        [[fallthrough]];
      default: return MainDialog::OnClick(control);
    }
  }

  void Start() {
    const TestEntry* entry = list_.Selected();
    if (entry && entry->IsList()) {
      list_.ToggleTestList();
      OnChange(id::kTests);
    } else if (entry) {
      StartDriver(*entry);
    }
  }

  bool SwitchUser() {
    service_.StopServing();
    window_.Hide();
    if (!SelectUser()) return false;
    window_.Show();
    return true;
  }

  Service service_;
  OwnChoices own_;
  TestList list_;
};

}  // namespace

int RunAssessmentMode(Launcher& launcher) {
  const OwnChoices own{launcher.name, launcher.FeedbackOn, launcher.PrintReport};
  return SELECTTESTDLG(launcher, Service(launcher), own).RunMessageLoop();
}

}  // namespace brelvak
