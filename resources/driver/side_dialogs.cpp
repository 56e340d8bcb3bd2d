/*
 * Lays out the dialogs for exhibits, feedback and comments as constant data. Content that may be
 * larger than its window goes in a scrolling box, which one helper makes for both the exhibit and
 * the feedback dialog. The three dialogs with large content can be resized; the list of exhibits
 * can't be by its listed styles.
 */
#include "resources/driver/side_dialogs.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using sys::Style;

constexpr sys::Styles kSizable{Style::Caption, Style::SystemMenu, Style::Sizable};

// Both scroll bars are asked for, and the tab stop lets the keyboard reach the box.
constexpr sys::ControlTemplate ScrollBox(int id, sys::DialogBox box) {
  return Custom("scrollDispClass", id, box,
                {Style::Border, Style::TabStop, Style::VerticalScroll, Style::HorizontalScroll});
}

// The five buttons spread over the width of the box: (282 - 5 * 44) / 4 leaves gaps of 15.5, so
// they start at 4, 63, 123, 182 and 242 with halves dropped.
constexpr sys::ControlTemplate kExhibitControls[] = {
    ScrollBox(exhibit_dialog::kBox, {4, 4, 282, 140}),
    Button(exhibit_dialog::kClose, "Close", {4, 150, 44, 14}, Style::DefaultButton),
    Button(exhibit_dialog::kTile, "&Tile", {63, 150, 44, 14}),
    Button(exhibit_dialog::kExhibit, "&Exhibit", {123, 150, 44, 14}),
    Button(exhibit_dialog::kComment, "&Comment", {182, 150, 44, 14}),
    Button(kHelpButton, "&Help", {242, 150, 44, 14}),
};

// The label must stay just before the list. Its mnemonic, Alt+S, moves to the next control that
// takes the focus.
constexpr sys::ControlTemplate kExhibitListControls[] = {
    Label("&Select an Exhibit to Display:", {7, 6, 186, 9}),
    ListBox(exhibit_list_dialog::kList, {7, 17, 186, 74}),
    Button(exhibit_list_dialog::kOk, "OK", {7, 98, 50, 14}, Style::DefaultButton),
    Button(exhibit_list_dialog::kCancel, "Cancel", {75, 98, 50, 14}),
    Button(kHelpButton, "&Help", {143, 98, 50, 14}),
};

constexpr sys::ControlTemplate kFeedbackControls[] = {
    ScrollBox(feedback_dialog::kBox, {4, 4, 262, 100}),
    Button(feedback_dialog::kOk, "OK", {4, 110, 44, 14}, Style::DefaultButton),
    Button(feedback_dialog::kComment, "&Comment", {113, 110, 44, 14}),
    Button(kHelpButton, "&Help", {222, 110, 44, 14}),
};

// WantReturn makes Enter start a new line in the text instead of pressing OK, the default button.
// AutoVerticalScroll lets the text run on past the bottom of the field.
constexpr sys::ControlTemplate kCommentControls[] = {
    Edit(comment_dialog::kText, {4, 4, 262, 110},
         {Style::MultiLine, Style::AutoVerticalScroll, Style::VerticalScroll, Style::WantReturn}),
    Button(comment_dialog::kOk, "OK", {4, 120, 44, 14}, Style::DefaultButton),
    Button(comment_dialog::kCancel, "Cancel", {113, 120, 44, 14}),
    Button(kHelpButton, "&Help", {222, 120, 44, 14}),
};

constexpr sys::DialogTemplate kDialogs[] = {
    {.name = exhibit_dialog::kName,
     .caption = "Exhibit",
     .box = {0, 0, 290, 169},
     .controls = kExhibitControls,
     .styles = kSizable},
    {.name = exhibit_list_dialog::kName,
     .caption = "Exhibit List",
     .box = {0, 0, 200, 118},
     .controls = kExhibitListControls},
    {.name = feedback_dialog::kName,
     .caption = "Feedback",
     .box = {0, 0, 270, 129},
     .controls = kFeedbackControls,
     .styles = kSizable},
    {.name = comment_dialog::kName,
     .caption = "Comment",
     .box = {0, 0, 270, 139},
     .controls = kCommentControls,
     .styles = kSizable},
};

}  // namespace

constexpr sys::ResourceTable kSideDialogResources = {.dialogs = kDialogs};

}  // namespace krv
