// What all of the launcher's dialogs have in common.
#pragma once

#include <string>
#include <string_view>

#include "engine/dialogs/ermsg.h"
#include "launcher/model/centre.h"
#include "launcher/model/messages.h"
#include "platform/gui/controls.h"

namespace brelvak {

// What the dialogs share. Each dialog reads all of it and changes only what it is handed: a
// `Service` to change whom the launcher serves, or the choices and settings that it edits.
struct Launcher : Centre {
  Launcher(std::string_view directory, krv::Dialogs& dialogs)
      : Centre(directory), dialogs(dialogs) {}

  krv::Dialogs& dialogs;
  std::string languageCode;
  TestTable tests;
};

// A dialog procedure as an object. It centres itself and answers its Help button; unless told
// otherwise, OK and Cancel end it with their ids.
class Dialog {
 public:
  Dialog(const Launcher& launcher, std::string_view name, HelpTopic help)
      : launcher_(launcher), help_(help), name_(name) {}
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  virtual ~Dialog();

  // Whether it ended with OK.
  bool RunModal(gui::Window owner);
  // With a template of the caller's, and outside the count of nested dialogs.
  bool RunModal(gui::Window owner, const sys::DialogTemplate& layout);
  // Modeless, and not yet shown. The window ends with this object.
  gui::Window Create(gui::Window owner = {});

 protected:
  virtual gui::Reply OnMessage(gui::Msg& message);
  virtual void OnInit() {}
  virtual void OnClick(int control);
  // Of an edit's text or a list's selection.
  virtual void OnChange(int /*control*/) {}
  virtual void OnDoubleClick() {}

  gui::Window Item(int control) const { return window_.Item(control); }
  std::string TextOf(int control) const { return Item(control).Text(); }
  bool IsFilled(int control) const;
  bool IsChecked(int control) const { return gui::Toggle(Item(control)).IsChecked(); }
  void Check(int control, bool checked) const { gui::Toggle(Item(control)).SetChecked(checked); }
  void SetUpEdit(int control, int limit, std::string_view text = {}) const;
  void End(int result) const { gui::EndDialog(window_, result); }

  const Launcher& launcher_;
  gui::Window window_;
  HelpTopic help_;

 private:
  void OnCommand(const gui::Command& command);

  std::string_view name_;
  bool modeless_ = false;
};

// The three edits of a person's name.
struct NameEdits {
  void SetUp(gui::Window dialog, const PersonName& name) const;
  // Without trailing blanks.
  PersonName Read(gui::Window dialog) const;
  bool AreFilled(gui::Window dialog) const;

  int first;
  int initial;
  int last;
};

}  // namespace brelvak
