/*
 * Lays out three dialogs that show times and one that lists sections to choose from, and holds the
 * face of a clock as an XPM picture. The time dialogs share control numbers for the values they
 * have in common, so the same code can fill a value in whichever of them is open. They go from a
 * short list of times to one with a list of sections.
 */
#include "resources/driver/time_resources.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace sys::control;
using namespace time_dialog;
using sys::Style;

// clang-format off
constexpr const char* kClockFace[] = {
    "15 15 4 1",
    "  c None",
    "# c #000080",
    ". c #FFFFFF",
    "+ c #808080",
    "     #####     ",
    "   ##..+..##   ",
    "  #.........#  ",
    " #...........# ",
    " #...........# ",
    "#.............#",
    "#.............#",
    "#+...........+#",
    "#.............#",
    "#.............#",
    " #...........# ",
    " #...........# ",
    "  #.........#  ",
    "   ##..+..##   ",
    "     #####     ",
};
// clang-format on

constexpr sys::ControlTemplate kCurrentTimeControls[] = {
    Label("Current Time:", {10, 10, 110, 9}),
    Label(kCurrentTime, "", {120, 10, 54, 9}, Style::AlignRight),
    Label("Time Remaining in Session:", {10, 24, 110, 9}),
    Label(kSessionRemaining, "", {120, 24, 54, 9}, Style::AlignRight),
    Label("Time Limit:", {10, 38, 110, 9}),
    Label(kLimit, "", {120, 38, 54, 9}, Style::AlignRight),
    Button(kOk, "OK", {42, 56, 44, 14}, Style::DefaultButton),
    Button(kHelpButton, "&Help", {98, 56, 44, 14}),
};

// Rows are 14 units apart, and each value column starts where its label ends: 10 + 130 = 140. The
// section row makes this dialog 14 units taller than the one above, 92 against 78.
constexpr sys::ControlTemplate kTimeLimitsControls[] = {
    Label("Current Time:", {10, 10, 130, 9}),
    Label(kCurrentTime, "", {140, 10, 54, 9}, Style::AlignRight),
    Label("Time Remaining in Current Section:", {10, 24, 130, 9}),
    Label(kSectionRemaining, "", {140, 24, 54, 9}, Style::AlignRight),
    Label("Time Remaining in Session:", {10, 38, 130, 9}),
    Label(kSessionRemaining, "", {140, 38, 54, 9}, Style::AlignRight),
    Label("Session Time Limit:", {10, 52, 130, 9}),
    Label(kLimit, "", {140, 52, 54, 9}, Style::AlignRight),
    Button(kOk, "OK", {52, 70, 44, 14}, Style::DefaultButton),
    Button(kHelpButton, "&Help", {108, 70, 44, 14}),
};

// The buttons come first here, which puts OK ahead of the section list in the tab order. The list
// is owner-drawn, so the two headings above it are plain labels. "Time Allotted" is right-aligned
// to end at 150 + 64 = 214, the list's own right edge.
constexpr sys::ControlTemplate kTimeRemainingControls[] = {
    Button(kOk, "OK", {62, 157, 44, 14}, Style::DefaultButton),
    Button(kHelpButton, "&Help", {118, 157, 44, 14}),
    Label("Current Time:", {10, 10, 140, 9}),
    Label(kCurrentTime, "", {160, 10, 54, 9}, Style::AlignRight),
    Label("Time Remaining in Session:", {10, 24, 140, 9}),
    Label(kSessionRemaining, "", {160, 24, 54, 9}, Style::AlignRight),
    Label("Time Remaining in Current Section:", {10, 38, 140, 9}),
    Label(kSectionRemaining, "", {160, 38, 54, 9}, Style::AlignRight),
    Label("Section", {17, 56, 100, 9}),
    Label("Time Allotted", {150, 56, 64, 9}, Style::AlignRight),
    ListBox(kSections, {10, 66, 204, 72}, {Style::VerticalScroll, Style::OwnerDraw}),
    Label(kFootnote, "(* Section is complete)", {10, 141, 204, 9}),
};

// The names are written out with chooser_dialog because time_dialog is open in this file too. A
// bare kOk or kSections would mean the number from there. The label stays just before the list, so
// that Alt+S leads to the list.
constexpr sys::ControlTemplate kChooserControls[] = {
    Label("&Section Titles:", {10, 9, 80, 9}),
    ListBox(chooser_dialog::kSections, {10, 20, 220, 98}),
    Label(chooser_dialog::kTimeText, "", {110, 9, 120, 9}, Style::AlignRight),
    Button(chooser_dialog::kOk, "OK", {42, 127, 44, 14}, Style::DefaultButton),
    Button(chooser_dialog::kEnd, "&End", {98, 127, 44, 14}),
    Button(kHelpButton, "&Help", {154, 127, 44, 14}),
};

// The three time dialogs have the same caption, so only their names tell them apart. Each box ends
// 8 units below its buttons, as in 56 + 14 + 8 = 78, and must grow when a row is added.
constexpr sys::DialogTemplate kDialogs[] = {
    {.name = kCurrentTimeName,
     .caption = "Time Remaining",
     .box = {0, 0, 184, 78},
     .controls = kCurrentTimeControls},
    {.name = kTimeLimitsName,
     .caption = "Time Remaining",
     .box = {0, 0, 204, 92},
     .controls = kTimeLimitsControls},
    {.name = kTimeRemainingName,
     .caption = "Time Remaining",
     .box = {0, 0, 224, 179},
     .controls = kTimeRemainingControls},
    {.name = chooser_dialog::kName,
     .caption = "Choose Section for Comment",
     .box = {0, 0, 240, 149},
     .controls = kChooserControls},
};

// The face has ticks at the four quarters but no hands.
constexpr sys::PictureResource kPictures[] = {{kClockPicture, kClockFace}};

}  // namespace

constexpr sys::ResourceTable kTimeResources = {.dialogs = kDialogs, .pictures = kPictures};

}  // namespace krv
