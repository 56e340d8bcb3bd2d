/*
 * Lays out the resizable dialog with the item display in the middle, the marking and time controls
 * above it and the row of buttons below. The control numbers come from the dialog's own header,
 * apart from that of the Help button, which the dialogs share.
 */
#include "resources/driver/item_dialog.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using namespace item_dialog;
using sys::Style;

// Fits 640 x 480 with its frame. The display takes whatever more the screen has.
constexpr sys::ControlTemplate kControls[] = {
    CheckBox(kMark, "&Mark", {6, 6, 60, 12}),
    Label(kTimeText, "Time Remaining: %s", {230, 8, 156, 8}, Style::AlignRight),
    Button(kClock, "&T", {392, 1, 24, 22}, {Style::OwnerDraw, Style::NeverDefault}),
    Custom("ItemDisplayWClass", kDisplay, {4, 24, 412, 202},
           {Style::Border, Style::TabStop, Style::Group}),
    Label(kAnswerKey, "Correct Answer", {6, 228, 408, 8}, {Style::NoPrefix, Style::NoWrap}),
    Label(kInstruction, "Select the best answer.", {6, 239, 408, 17}, Style::NoPrefix),
    Button(kNext, "&Next", {6, 258, 54, 14}, Style::DefaultButton),
    Button(kPrevious, "&Previous", {76, 258, 54, 14}),
    Button(kExhibit, "&Exhibit", {147, 258, 54, 14}),
    Button(kItemReview, "&Item Review", {218, 258, 54, 14}),
    Button(kComment, "&Comment", {289, 258, 54, 14}),
    Button(kHelpButton, "&Help", {360, 258, 54, 14}),
};

// The caption holds two %d placeholders and is not finished text. The box leaves 4 units under the
// button row, which ends at 258 + 14 = 272 of 276.
constexpr sys::DialogTemplate kDialogs[] = {
    {.name = kName,
     .caption = "Item <curItem%d> of <nitems%d>",
     .box = {0, 0, 420, 276},
     .controls = kControls,
     .styles = {Style::Caption, Style::Sizable}},
};

}  // namespace

constexpr sys::ResourceTable kItemDialogResources = {.dialogs = kDialogs};

}  // namespace krv
