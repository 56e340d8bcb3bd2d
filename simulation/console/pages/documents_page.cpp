#include "simulation/console/pages/documents_page.h"

namespace halvorn {
namespace {

using namespace forms;

class TFormID2033 : public RecordDialog {
 public:
  TFormID2033() : RecordDialog("Add Default Document") {
    SetContent(Entry("&Default Document Name:"), ButtonRow(Help::None));
    RequireAll();
  }
};

}  // namespace

TFormID2032::TFormID2032(FileDialogs& files) : TBasePageForm("Documents") {
  SetContent(
      Group(
          "Default Documents", documentsOn_,
          Indent(documentsPanel_.With(Row(Column(up_, down_), documents_, Column(add_, remove_))))),
      Group("Footer", footerOn_, Indent(Row(footer_, browse_))));
  footer_.SetName("Document footer");
  Bind(documentsOn_, &ContentFields::EnableDefaultDocument);
  Bind(documents_, &ContentFields::Documents);
  Bind(footerOn_, &ContentFields::EnableDocumentFooter);
  Bind(footer_, &ContentFields::DocumentFooter);

  EnableWhen(Ticked(documentsOn_), documentsPanel_);
  EnableWhen(Selected(documents_), remove_);
  AddRule([this] {
    const int index = documents_.index();
    up_.SetEnabled(index > 0);
    down_.SetEnabled(index >= 0 && index + 1 < documents_.count());
  });
  EnableWhen(Ticked(footerOn_), footer_, browse_);

  On(add_.onClick, [this] { AddDocument(); });
  On(remove_.onClick, [this] { RemoveDocument(); });
  On(up_.onClick, [this] { MoveDocument(MoveButton::kUp); });
  On(down_.onClick, [this] { MoveDocument(MoveButton::kDown); });
  On(browse_.onClick, [this, &files] { BrowseForFooter(files.open); });
}

void TFormID2032::AddDocument() {
  if (const auto name = TFormID2033().Ask()) documents_.Add(name->front());
}

void TFormID2032::RemoveDocument() {
  const int index = documents_.index();
  documents_.Delete(index);
  documents_.SetIndex(index);
}

void TFormID2032::MoveDocument(int step) {
  const int from = documents_.index();
  const std::string moved = documents_.text();
  documents_.SetItem(from, documents_.item(from + step));
  documents_.SetItem(from + step, moved);
  documents_.SetIndex(from + step);
}

void TFormID2032::BrowseForFooter(TBrowseFileFrm& open) {
  open.SetFileTypes({{LoadString(Text::HtmFiles), LoadString(Text::HtmMask)},
                     {LoadString(Text::HtmlFiles), LoadString(Text::HtmlMask)},
                     {LoadString(Text::AllFiles), LoadString(Text::AllMask)}});
  if (open.ShowModal() == ModalResult::Ok) footer_.SetText(open.GetChosenPath());
}

}  // namespace halvorn
