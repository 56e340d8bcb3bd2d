// The bases of the dialogs that have OK and Cancel, and what dialogs and pages have in common.
#pragma once

#include <optional>

#include "simulation/console/dialogs/bindings.h"
#include "simulation/console/model/parallel_lists.h"
#include "simulation/controls/w95frm.h"

namespace halvorn {

// Widths in pixels.
inline constexpr int kNumberWidth = 64;
inline constexpr int kFieldWidth = 220;

// What the name of another computer, or a path on one, begins with.
inline constexpr std::string_view kNetworkPrefix = R"(\\)";

void ShowNotAvailable();
void ShowWarning(Text message, Text caption);
// Whether the user answers Yes.
bool Confirm(Text question, Text caption);
// A button that says that its function is not simulated.
forms::Item UnavailableButton(std::string_view caption);

// False, after telling the user so, unless the text is a positive integer.
bool CheckPort(std::string_view text, Text caption);
void FillAddressCombo(TConsoleNode& node, forms::ComboBox& combo);
// An address that the combo does not offer is shown as no address.
void SelectAddress(forms::ComboBox& combo, std::string_view address);
// The selected record of a grid, counted from 0; negative when there is none.
int SelectedRecord(const forms::StringGrid& grid);

// A label for data, which keeps its width whatever it shows.
class ValueLabel : public forms::Label {
 public:
  explicit ValueLabel(int width = kFieldWidth) { SetWidth(width); }
};

// One of the two arrows that reorder a list.
class MoveButton : public forms::Button {
 public:
  enum Direction { kUp = -1, kDown = 1 };
  explicit MoveButton(Direction direction);
};

class Dialog : public TWin95Form, protected Bindings {
 public:
  // Whether it was closed with OK.
  bool Run();

 protected:
  enum class Help { None, Disabled, Unavailable };

  explicit Dialog(std::string_view caption);

  // The row of OK, Cancel and Help.
  forms::Item ButtonRow(Help help, std::string_view helpCaption = "&Help");
  // Asked at OK; false keeps the dialog open.
  virtual bool Accept() { return true; }

  forms::Button ok_{"OK", forms::ModalResult::Ok};
};

// Edits the fields that are bound to its controls.
class NodeDialog : public Dialog {
 public:
  // Writes them into the node on OK.
  bool RunOn(TConsoleNode& node);

 protected:
  using Dialog::Dialog;

  TConsoleNode* Node = nullptr;
};

// Asks for a few texts, one labelled edit for each.
class RecordDialog : public Dialog {
 public:
  // Nothing when the user cancels.
  std::optional<Record> Ask(const Record& proposal = {});

 protected:
  using Dialog::Dialog;

  // A row for the next text of the record.
  forms::Item Entry(std::string_view label);
  // Keeps OK disabled while a text is empty.
  void RequireAll();

 private:
  std::vector<forms::Edit*> edits_;
};

}  // namespace halvorn
