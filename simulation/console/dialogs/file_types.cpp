/*
 * Edits two parallel string lists, extensions and content types, through one list box. Each change
 * goes straight into the lists through types_, and ShowTypes then rebuilds the box, so a row
 * number is also the index of a pair. AskForType serves both New and Edit: it either merges the
 * answer into a pair that already has the extension or inserts it in alphabetical order, and then
 * works out which row to select.
 */
#include "simulation/console/dialogs/file_types.h"

#include "platform/system/ascii.h"

namespace halvorn {
namespace {

using namespace forms;

enum TypeColumn { kExtension, kContentType };

constexpr int kNone = -1;
constexpr gui::Size kListSize{260, 160};

class TFormID133 : public RecordDialog {
 public:
  TFormID133() : RecordDialog("File Type") {
    // Two separate statements fix the order of the Entry calls, and with it the columns of
    // TypeColumn. As arguments of one call they could be evaluated in either order.
    const Item extension = Entry("&Associated Extension:");
    const Item contentType = Entry("&Content Type (MIME):");
    SetContent(Table(extension, contentType), ButtonRow(Help::None));
    RequireAll();
  }
};

}  // namespace

TFileTypesFrm::TFileTypesFrm(StringList& extensions, StringList& contentTypes)
    : Dialog("File Types"), types_{&extensions, &contentTypes} {
  SetContent(
      "Registered file &types:", Row(AtLeast(kListSize, list_), Column(new_, remove_, edit_)),
      Group("File type details",
            Table(Row("Extention:", extension_), Row("Content Type (MIME):", contentType_))),
      ButtonRow(Help::None));
  Watch(list_);
  EnableWhen(Selected(list_), remove_, edit_);
  AddRule([this] { ShowDetails(); });
  On(new_.onClick, [this] { AskForType(kNone); });
  On(edit_.onClick, [this] { AskForType(list_.index()); });
  On(remove_.onClick, [this] { RemoveType(); });
  list_.onDoubleClick = [this] { edit_.Click(); };
  ShowTypes(kNone);
}

void TFileTypesFrm::ShowTypes(int selected) {
  list_.Clear();
  for (const Record& type : types_.records())
    list_.Add(type[kExtension] + "  " + type[kContentType]);
  list_.SetIndex(selected);
}

void TFileTypesFrm::ShowDetails() {
  const Record type = types_.Get(list_.index());
  extension_.SetText(type[kExtension]);
  contentType_.SetText(type[kContentType]);
}

void TFileTypesFrm::RemoveType() {
  if (!Confirm(Text::ConfirmRemoveFileType, Text::WwwConfiguration)) return;
  types_.Erase(list_.index());
  // The index is read before ShowTypes clears the box, so the selection moves to the pair that
  // followed the removed one.
  ShowTypes(list_.index());
}

void TFileTypesFrm::AskForType(int edited) {
  const std::optional<Record> type = TFormID133().Ask(types_.Get(edited));
  if (!type) return;
  const int equal = types_.Find((*type)[kExtension]);
  if (equal != kNone && !Confirm(Text::ConfirmReplaceFileType, Text::WwwConfiguration)) return;

  int selected = list_.index();
  // A pair that already has the extension is overwritten, so an extension does not get a second
  // entry here.
  const int place = equal != kNone ? ReplaceType(equal, *type, edited) : InsertType(*type, edited);
  if (edited != kNone) {
    selected = place;
  } else if (equal == kNone && selected >= place) {
    // A new pair at or above the selected row pushes that row down: with row 2 selected and the
    // pair put at 1, row 3 is selected next. When a pair is replaced nothing moves, and with no
    // selection -1 is below any place.
    ++selected;
  }
  ShowTypes(selected);
}

// Returns the place of the pair, whose extension keeps its spelling.
int TFileTypesFrm::ReplaceType(int equal, const Record& type, int edited) {
  types_.Set(equal, {types_.Get(equal)[kExtension], type[kContentType]});
  if (edited == kNone || edited == equal) return equal;
  types_.Erase(edited);
  // Erasing a pair above the target shifts the target up by one: with edited 1 and equal 4 the
  // result is 3, while with edited 4 and equal 1 it stays 1.
  return edited < equal ? equal - 1 : equal;
}

// Returns the place of the pair.
int TFileTypesFrm::InsertType(const Record& type, int edited) {
  // The edited pair goes first, so the search runs over the list without it and the place found
  // needs no correction.
  types_.Erase(edited);
  int place = 0;
  while (types_.Has(place) &&
         sys::CompareNoCase(types_.Get(place)[kExtension], type[kExtension]) < 0) {
    ++place;
  }
  types_.Insert(place, type);
  return place;
}

}  // namespace halvorn
