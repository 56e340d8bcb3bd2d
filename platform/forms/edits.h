// Controls for typing. Unlike other events, onChange also tells of the program's own changes.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace forms {

// Takes up to 255 characters, unless told otherwise.
class Edit : public Control {
 public:
  explicit Edit(std::string_view text = {});

  std::string text() const;
  void SetText(std::string_view text);
  bool empty() const { return text().empty(); }
  void SetMaxLength(int length);
  void SetReadOnly(bool readOnly);
  // A plain black border, and no stop for Tab: for editing in place.
  void SetFlat();

  // In characters. With nothing selected both are at the caret.
  struct Selection {
    int start = 0;
    int end = 0;
  };
  Selection selection() const;
  void Select(Selection selection);
  void SelectAll();

  Event onChange;

 protected:
  virtual void Change() { Fire(onChange); }
};

// Shows a '*' for each character.
class PasswordEdit : public Edit {
 public:
  PasswordEdit();
};

// The mask is "pattern;1;blank", where '#' in the pattern takes a digit or sign and other
// characters stand as they are. The text holds those characters, and a space for each place not
// filled.
class MaskEdit : public Control {
 public:
  explicit MaskEdit(std::string_view mask);

  std::string text() const;
  void SetText(std::string_view text);

  Event onChange;
};

class SpinEdit : public Control {
 public:
  SpinEdit(int minimum, int maximum);

  int value() const;
  // Brought into the range.
  void SetValue(int value);

  Event onChange;
};

class Memo : public Control {
 public:
  Memo();

  // Lines are separated by CR LF.
  std::string text() const;
  void SetText(std::string_view text);
  // None for an empty text; a final line break starts no line.
  std::vector<std::string> lines() const;
  void SetLines(const std::vector<std::string>& lines);

  Event onChange;
};

}  // namespace forms
