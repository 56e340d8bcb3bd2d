// The File Types dialog, which edits a MIME map.
#pragma once

#include "simulation/console/dialogs/dialog.h"

namespace halvorn {

// The lists are edited in place, so changes stay even when it is cancelled.
class TFileTypesFrm : public Dialog {
 public:
  TFileTypesFrm(StringList& extensions, StringList& contentTypes);

 private:
  void ShowTypes(int selected);
  void ShowDetails();
  void RemoveType();
  // Of the pair at an index, or of a new one for -1.
  void AskForType(int edited);
  int ReplaceType(int equal, const Record& type, int edited);
  int InsertType(const Record& type, int edited);

  ParallelLists types_;
  forms::ListBox list_;
  forms::Button new_{"&New Type..."};
  forms::Button remove_{"&Remove"};
  forms::Button edit_{"&Edit..."};
  ValueLabel extension_;
  ValueLabel contentType_;
};

}  // namespace halvorn
