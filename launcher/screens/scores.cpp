// The list of the candidate's latest scores, and the history of one test.
#include <map>

#include "launcher/model/results.h"
#include "launcher/screens/screens.h"
#include "launcher/screens/test_list.h"

namespace brelvak {
namespace {

using Records = std::vector<ResultsRecord>;

std::string ScoreColumns(const TestEntry& test, const ResultsRecord& record) {
  return '\t' + ScoreText(record) + (test.hidePassFail ? "" : '\t' + LoadGradeText(record.grade));
}

class SCOREHISTORYDLG : public Dialog {
 public:
  SCOREHISTORYDLG(const Launcher& launcher, const TestEntry& test, const Records& records)
      : Dialog(launcher, "ScoreHistoryDlg", HelpTopic::History), test_(test), records_(records) {}

 private:
  void OnInit() override {
    Item(id::kHistoryTitle).SetText(test_.title);
    const gui::ListBox list(Item(id::kHistoryList));
    const auto columnOf = [&](int label) { return Item(label).Bounds().left - list.Bounds().left; };
    list.SetTabStops(std::vector{columnOf(id::kScoreLabel), columnOf(id::kGradeLabel)});
    const std::string picture = ShortDatePicture();
    for (const ResultsRecord& record : records_) {
      list.Add(FormatShortDate(picture, record) + ScoreColumns(test_, record));
    }
  }

  const TestEntry& test_;
  const Records& records_;
};

class SCORESDLG : public Dialog {
 public:
  explicit SCORESDLG(const Launcher& launcher) : Dialog(launcher, "ScoresDlg", HelpTopic::Scores) {}

 private:
  void OnInit() override {
    list_ = TestList(launcher_, Item(id::kScoreList), [this](const TestEntry& test) {
      return test.hideScore ? "" : ScoreColumns(test, Latest(test));
    });
    list_.FillTestList();
    UpdateScoresButtons();
  }

  const Records& RecordsOf(const TestEntry& test) {
    const auto [known, isNew] = records_.try_emplace(&test);
    if (isNew) known->second = ReadResults(BuildResultsPath(launcher_.userDirectory, test));
    return known->second;
  }
  ResultsRecord Latest(const TestEntry& test) {
    return RecordsOf(test).empty() ? ResultsRecord() : RecordsOf(test).back();
  }
  // Whatever the list shows can be cleared, also a record that the driver graded "Taken".
  bool HasResult(const TestEntry& test) { return !test.IsList() && !RecordsOf(test).empty(); }

  void UpdateScoresButtons() {
    const TestEntry* entry = list_.Selected();
    list_.UpdateListButton(Item(id::kHistory), Text::History);
    if (entry && !entry->IsList()) {
      Item(id::kHistory).Enable(!entry->hideScore && !RecordsOf(*entry).empty());
    }
    Item(id::kClear).Enable(entry && HasResult(*entry));
    Item(id::kClearAll).Enable(entry && std::ranges::any_of(launcher_.tests, [this](auto& test) {
                                 return HasResult(test);
                               }));
  }

  void OnChange(int) override { UpdateScoresButtons(); }
  void OnDoubleClick() override {
    if (Item(id::kHistory).IsEnabled()) OnClick(id::kHistory);
  }

  void OnClick(int control) override {
    const TestEntry* entry = list_.Selected();
    if (control == id::kHistory && entry && entry->IsList()) {
      list_.ToggleTestList();
      UpdateScoresButtons();
    } else if (control == id::kHistory && entry) {
      SCOREHISTORYDLG(launcher_, *entry, RecordsOf(*entry)).RunModal(window_);
    } else if (control == id::kClear && entry && Confirms(Text::AskClear)) {
      Clear({entry, 1});
    } else if (control == id::kClearAll && Confirms(Text::AskClearAll)) {
      Clear(launcher_.tests);
    } else {
      Dialog::OnClick(control);
    }
  }

  void Clear(std::span<const TestEntry> tests) {
    for (const TestEntry& test : tests) {
      if (!test.IsList()) ClearTestResults(launcher_.userDirectory, test);
    }
    records_.clear();
    list_.Refresh();
    Item(id::kCancel).SetFocus();
    UpdateScoresButtons();
  }

  TestList list_;
  std::map<const TestEntry*, Records> records_;
};

}  // namespace

void ShowScores(const Launcher& launcher, gui::Window owner) {
  SCORESDLG(launcher).RunModal(owner);
}

}  // namespace brelvak
