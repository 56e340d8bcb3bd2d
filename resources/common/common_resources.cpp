/*
 * Turns an included list of strings and two dialog layouts into one constant table. The layouts
 * place controls by number inside a box, and the table at the end refers to the arrays above it.
 */
#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using sys::Style;

constexpr sys::StringResource kStrings[] = {
#define STRING(name, number, text) {number, text},
#include "resources/strings/common.def"
#undef STRING
};

// All the answer buttons sit in one row and none is marked as default. The text has NoPrefix, so
// an ampersand in a message shows as itself instead of underlining the next letter.
constexpr sys::ControlTemplate kAlertControls[] = {
    Icon(alert_dialog::kIcon, "", {9, 13, 18, 18}),
    Label(alert_dialog::kText, "", {34, 9, 143, 25}, Style::NoPrefix),
    Button(alert_dialog::kOk, "OK", {7, 42, 28, 14}),
    Button(alert_dialog::kYes, "&Yes", {41, 42, 28, 14}),
    Button(alert_dialog::kNo, "&No", {75, 42, 28, 14}),
    Button(alert_dialog::kCancel, "Cancel", {109, 42, 31, 14}),
    Button(kHelpButton, "&Help", {146, 42, 28, 14}),
};

constexpr sys::ControlTemplate kErrorStackControls[] = {
    ListBox(error_stack_dialog::kList, {6, 10, 168, 141}),
    Button(error_stack_dialog::kOk, "OK", {78, 158, 24, 14}, Style::DefaultButton),
};

constexpr sys::DialogTemplate kDialogs[] = {
    {.name = alert_dialog::kName,
     .caption = "Warning",
     .box = {0, 0, 181, 59},
     .controls = kAlertControls},
    {.name = error_stack_dialog::kName,
     .caption = "EX Stack",
     .box = {0, 0, 181, 175},
     .controls = kErrorStackControls,
     .fontFace = "Courier",
     .fontPoints = 10},
};

}  // namespace

constexpr sys::ResourceTable kCommonResources = {.strings = kStrings, .dialogs = kDialogs};

}  // namespace krv
