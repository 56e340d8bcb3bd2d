// Dialogs as constant data, and the styles that windows and controls can have.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/system/flags.h"

namespace sys {

enum class Style : uint64_t {
  // Any window.
  Child = 1ULL << 0,
  Visible = 1ULL << 1,  // shown as soon as it is made
  Disabled = 1ULL << 2,
  Border = 1ULL << 3,
  TabStop = 1ULL << 4,
  Group = 1ULL << 5,  // the first of the controls among which the arrow keys move
  VerticalScroll = 1ULL << 6,
  HorizontalScroll = 1ULL << 7,
  // Top-level windows.
  Caption = 1ULL << 8,
  SystemMenu = 1ULL << 9,  // the caption has a close button
  MinimizeBox = 1ULL << 10,
  MaximizeBox = 1ULL << 11,
  DialogFrame = 1ULL << 12,
  Sizable = 1ULL << 13,
  TopMost = 1ULL << 14,
  // Buttons.
  DefaultButton = 1ULL << 16,
  NeverDefault = 1ULL << 17,  // not even while it has the focus
  OwnerDraw = 1ULL << 18,     // lists too
  // Labels and edits.
  AlignCenter = 1ULL << 20,
  AlignRight = 1ULL << 21,
  NoPrefix = 1ULL << 22,  // '&' is an ordinary character
  NoWrap = 1ULL << 23,
  // Edits.
  MultiLine = 1ULL << 24,
  AutoHorizontalScroll = 1ULL << 25,  // without these two, an edit takes only what fits in it
  AutoVerticalScroll = 1ULL << 26,
  UpperCase = 1ULL << 27,
  LowerCase = 1ULL << 28,
  Password = 1ULL << 29,
  ReadOnly = 1ULL << 30,
  WantReturn = 1ULL << 31,  // Enter makes a new line and does not press the default button
  // Lists and combos.
  Sorted = 1ULL << 32,
  MultiColumn = 1ULL << 33,
  MultipleSelection = 1ULL << 34,
  UseTabStops = 1ULL << 35,
  Editable = 1ULL << 36,  // a combo that can be typed in
};
using Styles = Flags<Style>;

// The classes of the standard controls.
inline constexpr std::string_view kButtonClass = "button";
inline constexpr std::string_view kCheckBoxClass = "checkbox";
inline constexpr std::string_view kRadioButtonClass = "radiobutton";
inline constexpr std::string_view kGroupBoxClass = "groupbox";
inline constexpr std::string_view kLabelClass = "static";
inline constexpr std::string_view kIconClass = "icon";  // its text names a picture resource
inline constexpr std::string_view kEditClass = "edit";
inline constexpr std::string_view kListBoxClass = "listbox";
inline constexpr std::string_view kComboBoxClass = "combobox";

// In dialog units: a quarter of the dialog font's average width, an eighth of its height.
struct DialogBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

inline constexpr int kNoControlId = -1;

// Controls are visible children, and their order is the tab order.
struct ControlTemplate {
  std::string_view className;
  int id = kNoControlId;
  std::string_view text;
  DialogBox box;
  Styles styles;
};

struct DialogTemplate {
  std::string_view name;
  std::string_view caption;
  DialogBox box;  // of the client area
  std::span<const ControlTemplate> controls;
  Styles styles = {Style::Caption, Style::DialogFrame};
  std::string_view fontFace = "MS Sans Serif";
  int fontPoints = 8;
  std::string_view className;  // what other programs find the window by
};

// Each kind of control with the styles that it nearly always has.
namespace control {

constexpr ControlTemplate Button(int id, std::string_view text, DialogBox box, Styles more = {}) {
  return {kButtonClass, id, text, box, more | Style::TabStop};
}
constexpr ControlTemplate CheckBox(int id, std::string_view text, DialogBox box, Styles more = {}) {
  return {kCheckBoxClass, id, text, box, more | Style::TabStop};
}
constexpr ControlTemplate Radio(int id, std::string_view text, DialogBox box, Styles more = {}) {
  return {kRadioButtonClass, id, text, box, more};
}
constexpr ControlTemplate GroupBox(int id, std::string_view text, DialogBox box) {
  return {kGroupBoxClass, id, text, box, Style::Group};
}
constexpr ControlTemplate Label(int id, std::string_view text, DialogBox box, Styles more = {}) {
  return {kLabelClass, id, text, box, more | Style::Group};
}
constexpr ControlTemplate Label(std::string_view text, DialogBox box, Styles more = {}) {
  return Label(kNoControlId, text, box, more);
}
constexpr ControlTemplate Icon(int id, std::string_view picture, DialogBox box) {
  return {kIconClass, id, picture, box, {}};
}
constexpr ControlTemplate Edit(int id, DialogBox box, Styles more = Style::AutoHorizontalScroll) {
  return {kEditClass, id, {}, box, more | Style::TabStop | Style::Border};
}
constexpr ControlTemplate ListBox(int id, DialogBox box, Styles more = Style::VerticalScroll) {
  return {kListBoxClass, id, {}, box, more | Style::TabStop | Style::Border};
}
// The box is that of the closed combo.
constexpr ControlTemplate ComboBox(int id, DialogBox box, Styles more = {}) {
  return {kComboBoxClass, id, {}, box, more | Style::TabStop};
}
constexpr ControlTemplate Custom(std::string_view className, int id, DialogBox box, Styles styles) {
  return {className, id, {}, box, styles};
}

}  // namespace control
}  // namespace sys
