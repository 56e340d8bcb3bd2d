/*
 * Lays out the screen that lists the items for review, and holds a small red and white XPM picture
 * under a name of its own. The dialog and the picture go out in one table, though they do not
 * refer to each other.
 */
#include "resources/driver/review_dialog.h"

#include "resources/common/common_resources.h"

namespace krv {
namespace {

using namespace review_dialog;
using namespace sys::control;
using sys::Style;

// The list is multi-column with a horizontal scroll bar, so items run down and then across. As it
// is owner-drawn, its window's code has to paint each entry, and the clock button too. The number
// field stands right beside Review Item, the default button: 296 + 72 = 368, and the field starts
// at 374.
constexpr sys::ControlTemplate kControls[] = {
    Label(kItemCount, "%d Items", {8, 11, 120, 9}),
    Label(kTime, "Time Remaining: %s", {200, 11, 188, 9}, Style::AlignRight),
    Button(kClock, "&T", {392, 9, 12, 12}, {Style::OwnerDraw, Style::NeverDefault}),
    ListBox(kList, {8, 28, 396, 182},
            {Style::OwnerDraw, Style::MultiColumn, Style::HorizontalScroll}),
    Label(kMarkedLegend, " = Marked Items", {8, 216, 150, 9}),
    Label(kIncompleteLegend, " = Incomplete Items", {8, 228, 150, 9}),
    Button(kReviewItem, "&Review Item", {296, 217, 72, 15}, Style::DefaultButton),
    Edit(kNumber, {374, 218, 30, 13}),
    Button(kReviewMarked, "Review &Marked", {8, 245, 80, 15}),
    Button(kReviewIncomplete, "Review &Incomplete", {122, 245, 80, 15}),
    Button(kEnd, "&End", {238, 245, 66, 15}),
    Button(kHelpButton, "&Help", {338, 245, 66, 15}),
};

constexpr sys::DialogTemplate kDialogs[] = {
    {.name = kName, .caption = "Item Review", .box = {0, 0, 412, 267}, .controls = kControls},
};

// clang-format off
constexpr const char* kReticlePicture[] = {
    "15 15 3 1",
    "  c None",
    "# c #FF0000",
    ". c #FFFFFF",
    "       #       ",
    "     #####     ",
    "   ##..#..##   ",
    "  #....#....#  ",
    "  #....#....#  ",
    " #...........# ",
    " #...........# ",
    "#####..#..#####",
    " #...........# ",
    " #...........# ",
    "  #....#....#  ",
    "  #....#....#  ",
    "   ##..#..##   ",
    "     #####     ",
    "       #       ",
};
// clang-format on

constexpr sys::PictureResource kPictures[] = {{kReticle, kReticlePicture}};

}  // namespace

constexpr sys::ResourceTable kReviewResources = {.dialogs = kDialogs, .pictures = kPictures};

}  // namespace krv
