#include "simulation/console/pages/errors_page.h"

namespace halvorn {
namespace {

using namespace forms;

enum ErrorColumn { kCode, kKind, kContents };
enum ErrorKind { kDefaultText, kFile, kUrl };

constexpr int kCodeWidth = 70;
constexpr int kKindWidth = 55;
constexpr int kContentsWidth = 270;
constexpr int kDefaultTextWidth = 320;
constexpr int kContentsRowHeight = 25;

class TErrMapFrm : public Dialog {
 public:
  explicit TErrMapFrm(std::string defaultText)
      : Dialog("Error Mapping Properties"), defaultText_(std::move(defaultText)) {
    auto& shownDefault = Own<ValueLabel>(kDefaultTextWidth);
    shownDefault.SetText(defaultText_);
    // It keeps the row's room while its controls are hidden.
    auto& contentsRow = Own<Panel>();
    contentsRow.SetHeight(kContentsRowHeight);
    contentsLabel_.SetHeight(kContentsRowHeight);
    SetContent(Table(Row("Error Coed:", code_), Row("Default Text:", shownDefault), Rule(),
                     Row("&Message Type:", kind_),
                     Row(contentsLabel_, contentsRow.With(Row(contents_, browse_)))),
               ButtonRow(Help::Disabled));
    browse_.SetEnabled(false);
    contents_.onChange = [this] { ok_.SetEnabled(!contents_.empty()); };
    kind_.onChange = [this] {
      ShowKind();
      contents_.SetText(kind_.index() == kDefaultText ? defaultText_ : "");
      ok_.SetEnabled(!contents_.empty());
    };
  }

  std::optional<Record> Ask(const Record& error) {
    code_.SetText(error[kCode]);
    kind_.SetIndex(kind_.IndexOf(error[kKind]));
    contents_.SetText(error[kContents]);
    ok_.SetEnabled(!HasContents() || !contents_.empty());
    ShowKind();
    if (!Run()) return std::nullopt;
    return Record{error[kCode], kind_.text(), contents_.text()};
  }

 private:
  bool HasContents() const { return kind_.index() == kFile || kind_.index() == kUrl; }

  void ShowKind() {
    if (HasContents()) {
      contentsLabel_.SetCaption(LoadString(kind_.index() == kFile ? Text::File : Text::Url));
    }
    ShowIf(HasContents(), contentsLabel_, contents_);
    browse_.SetVisible(kind_.index() == kFile);
  }

  const std::string defaultText_;
  ValueLabel code_;
  ComboBox kind_{LoadString(Text::ErrorKindDefault), LoadString(Text::ErrorKindFile),
                 LoadString(Text::ErrorKindUrl)};
  Label contentsLabel_{"Fi&le:"};
  Edit contents_;
  Button browse_{"&Browse..."};
};

std::string DefaultErrorText(TConsoleNode& node, int index) {
  const auto* snapin = FindAncestorOfClass<TGXRNode>(&node);
  return snapin && index < std::ssize(snapin->ErrorTexts) ? snapin->ErrorTexts[index] : "";
}

}  // namespace

TFormID2007::TFormID2007()
    : TBasePageForm("Custom Errors"),
      grid_{{LoadString(Text::HttpErrorColumn), kCodeWidth},
            {LoadString(Text::ErrorTypeColumn), kKindWidth},
            {LoadString(Text::ContentsColumn), kContentsWidth}} {
  SetContent(Group("Error Messages for HTTP Errors", grid_,
                   Buttons(edit_, DisabledButton("&Set to Default"))));
  Transfer<ContentFields>([this](ContentFields&) { grid_.SetRows(Errors().records()); });
  Watch(grid_);
  EnableWhen([this] { return Errors().Has(SelectedRecord(grid_)); }, edit_);
  grid_.onDoubleClick = [this] { EditError(); };
}

ParallelLists TFormID2007::Errors() const {
  auto& node = NodeAs<ContentFields>();
  return {&node.ErrorCodes, &node.ErrorKinds, &node.ErrorContents};
}

void TFormID2007::EditError() {
  ParallelLists errors = Errors();
  const int index = SelectedRecord(grid_);
  if (!errors.Has(index)) return;
  if (const auto error = TErrMapFrm(DefaultErrorText(*Node, index)).Ask(errors.Get(index))) {
    errors.Set(index, *error);
    grid_.SetRows(errors.records());
  }
}

}  // namespace halvorn
